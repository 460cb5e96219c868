#include "Tavro/System/CCommandThread.h"

namespace Tavro {
namespace System {

CCommandThread::CCommandThread(Core::ICommand* command, bool owned, bool startNow)
    : CThread(nullptr, nullptr, false),
      m_command(command, owned ? 1 : 0)
{
    // Bound only now: the base cannot start a thread that reaches a half-built object.
    SetCallback(&CCommandThread::RunCommand, this);
    if (startNow)
    {
        Start();
    }
}

void CCommandThread::RunCommand(void* self)
{
    Core::ICommand* command = static_cast<CCommandThread*>(self)->m_command.Get();
    if (command != nullptr)
    {
        command->Execute();
    }
}

} // namespace System
} // namespace Tavro
