#pragma once

#include "Tavro/Math/IFunction.h"
#include "Tavro/Math/TNFunctionsCombination.h"

namespace Tavro::Math {

// Two functions of one variable joined by a function of two variables:
// f(x) = combineFunction(func1(x), func2(x)). Ownership and threading as
// TNFunctionsCombination.
class CFunctionsCombination : public TNFunctionsCombination<IFunction>
{
public:
    static constexpr const char* GUID = "{FA439331-DF20-4e00-8922-1FEEE83F9B39}";

    // The factory-made object: func1 and func2 the shared Identity object, combineFunction
    // the shared Average object, none owned (it evaluates to x).
    CFunctionsCombination();
    // None may be null; owned applies to all three.
    CFunctionsCombination(const IFunction* func1, const IFunction* func2, const IBinaryFunction* combineFunction,
                          bool owned);
    ~CFunctionsCombination() override;

    const char* GetTypeId() const override { return GUID; }

    float Evaluate(float x) const override
    {
        const float first = m_func1->Evaluate(x);
        const float second = m_func2->Evaluate(x);
        return m_combineFunction->Evaluate(first, second);
    }

    // A new combination of clones of the three members, owned.
    IFunction* Clone() const override;

    // A new clone of the shared Identity object.
    IFunction* CreateDefaultFunction() const override;
};

} // namespace Tavro::Math
