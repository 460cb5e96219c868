#pragma once

#include "Tavro/Core/ICommand.h"
#include "Tavro/Core/TOwnership.h"
#include "Tavro/System/CThread.h"

namespace Tavro {
namespace System {

// A thread whose body is one command's Execute. With owned true the thread object deletes
// the command when it is destroyed (after the owner has joined the thread).
class CCommandThread : public CThread
{
public:
    CCommandThread(Core::ICommand* command, bool owned, bool startNow);

private:
    static void RunCommand(void* self);

    Core::TOwnership<Core::ICommand> m_command;
};

} // namespace System
} // namespace Tavro
