#pragma once

#include "Tavro/Core/TIArgEventProvider.h"
#include "Tavro/SkinEngine/Language/IDynamicObjectsDictionary.h"

namespace Tavro::Core {
class IMessageLog;
}

namespace Tavro::SkinEngine {

// The dictionary a skin model keeps its named objects in: the registry, an optional message
// log for duplicate identifiers, and events announcing additions and removals.
class ISkinDynamicObjectsDictionary : public Tavro::Runtime::IDynamicObjectsDictionary
{
public:
    // The argument of both events: the dictionary's own copy of the identifier (valid during
    // the notification only) and the object.
    struct Entry
    {
        const char* id;
        Tavro::Runtime::IDynamicObject* object;
    };

    // Replaces the log (null silences the dictionary) and returns the previous one. The log
    // is not owned and must outlive its use here.
    virtual Tavro::Core::IMessageLog* SetMessageLog(Tavro::Core::IMessageLog* log) = 0;
    virtual Tavro::Core::IMessageLog* GetMessageLog() const = 0;

    // Fired after an entry has been added. Listeners are not owned.
    virtual Tavro::Core::TIArgEventProvider<Entry&>& GetAddedEvent() = 0;
    // Fired by Detach and Remove while the entry is still in the dictionary, so a listener can
    // still find it; never by Clear.
    virtual Tavro::Core::TIArgEventProvider<Entry&>& GetRemovedEvent() = 0;
};

} // namespace Tavro::SkinEngine
