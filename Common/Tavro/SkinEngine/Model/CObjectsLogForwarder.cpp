/*
 * Passes each message to whatever log the objects dictionary holds at call time; while it holds
 * none, the message is dropped.
 */
#include "Tavro/SkinEngine/Model/CObjectsLogForwarder.h"

#include "Tavro/SkinEngine/Language/ISkinDynamicObjectsDictionary.h"

namespace Tavro::SkinEngine {

void CObjectsLogForwarder::Log(int32_t kind, const char* text, uint32_t level)
{
    if (Core::IMessageLog* log = m_objects.GetMessageLog())
        log->Log(kind, text, level);
}

} // namespace Tavro::SkinEngine
