#pragma once

#include <unordered_map>

#include "Tavro/Core/CCharString.h"
#include "Tavro/Runtime/IDynamicObject.h"

namespace Tavro::Core {
class IVoid;
}

namespace Tavro::Runtime {

// A dynamic object whose faces are added one by one, each as a holder (a TOwnership of the
// face's interface, seen through IVoid) under the interface GUID. The map owns the holders;
// a holder deletes its face only when it owns it (the skin engine adds faces not owned).
// One thread at a time.
class CDynamicObject : public virtual IDynamicObject
{
public:
    static constexpr const char* GUID = "{333790A5-1B99-4191-9302-B44A3503D4E4}";

    CDynamicObject();
    // Deletes every holder (and so every face that a holder owns).
    ~CDynamicObject() override;

    CDynamicObject(const CDynamicObject&) = delete;
    CDynamicObject& operator=(const CDynamicObject&) = delete;

    // Name "CDynamicObject" and the class GUID.
    const IRTTypeInfo& GetTypeInfo() const override;
    // The face held under key, or null.
    void* GetObject(const char* key) override;
    const void* GetObject(const char* key) const override;

    // Takes the holder: true when stored; false when key is already present, and then the
    // holder is deleted at once (with its object if it owns it). A null holder or key is
    // refused with false.
    bool AddObject(Tavro::Core::IVoid* holder, const char* key);

private:
    std::unordered_map<Tavro::Core::CCharString, Tavro::Core::IVoid*, Tavro::Core::CCharStringHash,
                       Tavro::Core::CCharStringEquals>
        m_objects;
};

} // namespace Tavro::Runtime
