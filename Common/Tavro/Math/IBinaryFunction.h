#pragma once

#include "Tavro/Serialization/ITypeSerializable.h"

namespace Tavro::Math {

// A function of two variables, f(x, y): a surface. Same conventions as IFunction, with
// registrations under (class GUID, IBinaryFunction::GUID).
class IBinaryFunction : public virtual Serialization::ITypeSerializable
{
public:
    // The interface id under which two-variable function classes are registered.
    static constexpr const char* GUID = "{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}";

    ~IBinaryFunction() override {}

    virtual float Evaluate(float x, float y) const = 0;

    // A new object of the same concrete class and state; the caller owns it.
    virtual IBinaryFunction* Clone() const = 0;
};

} // namespace Tavro::Math
