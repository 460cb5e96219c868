#pragma once

#include <cstdint>

#include "Tavro/Math/IFunction.h"
#include "Tavro/Math/TNFunctionsAggregate.h"

namespace Tavro::Math {

// Functions of one variable applied one after the other, first entry first: the entries
// [g, f] compute f(g(x)). Null entries are skipped; an empty list (or one of nulls) passes
// x through. The formula builders use it for nested function calls.
// Ownership and threading as TNFunctionsAggregate.
class CFunctionsComposition : public TNFunctionsAggregate<IFunction>
{
public:
    static constexpr const char* GUID = "{C6B18AB7-10C4-46c3-975E-91255060ECA9}";

    // count null entries with the given flag; the factory-made object is empty, not owned.
    explicit CFunctionsComposition(int32_t count = 0, bool owned = false);
    ~CFunctionsComposition() override;

    const char* GetTypeId() const override { return GUID; }

    float Evaluate(float x) const override
    {
        float value = x;
        const int32_t count = m_functions.GetCount();
        for (int32_t i = 0; i < count; ++i)
        {
            const IFunction* function = m_functions.GetAt(i);
            if (function != nullptr)
                value = function->Evaluate(value);
        }
        return value;
    }

    // A new composition of clones of the entries (null stays null), owned.
    CFunctionsComposition* Clone() const override;
};

} // namespace Tavro::Math
