#pragma once

#include "Tavro/Serialization/ITypeSerializable.h"

namespace Tavro::Math {

// A value without argument, where a formula yields a number. Same conventions as
// IFunction, with registrations under (class GUID, IConstant::GUID).
class IConstant : public virtual Serialization::ITypeSerializable
{
public:
    // The interface id under which constant classes are registered.
    static constexpr const char* GUID = "{EAD44198-7EE3-4880-BC12-476597EF40AA}";

    ~IConstant() override {}

    virtual float GetValue() const = 0;

    // A new object of the same concrete class and state; the caller owns it.
    virtual IConstant* Clone() const = 0;
};

} // namespace Tavro::Math
