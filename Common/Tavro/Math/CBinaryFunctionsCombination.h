#pragma once

#include "Tavro/Math/IBinaryFunction.h"
#include "Tavro/Math/TNFunctionsCombination.h"

namespace Tavro::Math {

// Two functions of two variables joined by a third:
// f(x, y) = combineFunction(func1(x, y), func2(x, y)). Ownership and threading as
// TNFunctionsCombination.
class CBinaryFunctionsCombination : public TNFunctionsCombination<IBinaryFunction>
{
public:
    static constexpr const char* GUID = "{A8FBFEF4-0FFE-41a6-83AC-D8B94B84AABF}";

    // The factory-made object: all three members the shared Average object, none owned
    // (it evaluates to (x + y) / 2).
    CBinaryFunctionsCombination();
    // None may be null; owned applies to all three.
    CBinaryFunctionsCombination(const IBinaryFunction* func1, const IBinaryFunction* func2,
                                const IBinaryFunction* combineFunction, bool owned);
    ~CBinaryFunctionsCombination() override;

    const char* GetTypeId() const override { return GUID; }

    float Evaluate(float x, float y) const override
    {
        const float first = m_func1->Evaluate(x, y);
        const float second = m_func2->Evaluate(x, y);
        return m_combineFunction->Evaluate(first, second);
    }

    // A new combination of clones of the three members, owned.
    IBinaryFunction* Clone() const override;

    // A new clone of the shared Average object.
    IBinaryFunction* CreateDefaultFunction() const override;
};

} // namespace Tavro::Math
