#pragma once

#include "Tavro/Serialization/ITypeSerializable.h"

namespace Tavro::Math {

// A function of one variable, f(x): a curve. Evaluated, copied, stored as named values and
// rebuilt through the object factory from its class GUID (stored by its holder as a
// polymorphic member: "isNull", "type", "content").
//
// Conventions every implementation keeps:
// - GetTypeId returns the concrete class's GUID; the class is registered in the object
//   factory under (class GUID, class GUID) and (class GUID, IFunction::GUID), and a
//   factory-made object is in its default state.
// - Clone makes a deep copy owned by the caller, deleted through this interface.
// - Serialize writes only the object's own values, never its class.
// - No lock: Evaluate, GetTypeId, Serialize and Clone change nothing and may run on any
//   thread; DeSerialize and setters must not run while another thread uses the object.
class IFunction : public virtual Serialization::ITypeSerializable
{
public:
    // The interface id under which function classes are registered.
    static constexpr const char* GUID = "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}";

    ~IFunction() override {}

    virtual float Evaluate(float x) const = 0;

    // A new object of the same concrete class and state; the caller owns it.
    virtual IFunction* Clone() const = 0;
};

} // namespace Tavro::Math
