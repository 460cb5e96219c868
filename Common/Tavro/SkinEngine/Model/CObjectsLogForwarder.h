#pragma once

#include "Tavro/Core/IMessageLog.h"

namespace Tavro::SkinEngine {

class ISkinDynamicObjectsDictionary;

// A message log for objects that outlive a load (string links): forwards every message to the
// log that the objects dictionary has at that moment, which a model loader sets while it
// parses and takes away afterwards; nothing while it has none. The dictionary is not owned
// and must outlive the forwarder. One thread: the model's.
class CObjectsLogForwarder : public Core::IMessageLog
{
public:
    explicit CObjectsLogForwarder(ISkinDynamicObjectsDictionary& objects) : m_objects(objects) {}

    void Log(int32_t kind, const char* text, uint32_t level) override;

private:
    ISkinDynamicObjectsDictionary& m_objects;
};

} // namespace Tavro::SkinEngine
