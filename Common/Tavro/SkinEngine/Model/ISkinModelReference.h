#pragma once

namespace Tavro::SkinEngine {

class ISkinModel;

// A reference by id that a skin model keeps after its link phase (CSkinModelReferences): the
// connect command that bound it, able to let go of its object and to bind again.
class ISkinModelReference
{
public:
    virtual ~ISkinModelReference() = default;

    // The id looked up (null for a command made without one).
    virtual const char* GetId() const = 0;
    // Whether the target holds the object found under the id (not a placeholder, not nothing).
    virtual bool IsBound() const = 0;
    // Looks the id up again, without logging a failure; binds and answers true when an object
    // of the kind is found.
    virtual bool Rebind() = 0;
    // Lets go of the bound object: the target receives placeholders' placeholder of the kind,
    // or forgets the object when the kind has none. Nothing when not bound.
    virtual void Release(ISkinModel& placeholders) = 0;
};

} // namespace Tavro::SkinEngine
