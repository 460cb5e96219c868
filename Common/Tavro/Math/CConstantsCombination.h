#pragma once

#include "Tavro/Math/IConstant.h"
#include "Tavro/Math/TNFunctionsCombination.h"

namespace Tavro::Math {

// Two constants joined by a function of two variables:
// value = combineFunction(func1, func2). Ownership and threading as TNFunctionsCombination.
class CConstantsCombination : public TNFunctionsCombination<IConstant>
{
public:
    static constexpr const char* GUID = "{5145420A-1DCF-449e-8AC4-0006CF96D0F2}";

    // The factory-made object: two new constants 0 and a new Average object, owned (its
    // value is 0).
    CConstantsCombination();
    // None may be null; owned applies to all three.
    CConstantsCombination(const IConstant* func1, const IConstant* func2, const IBinaryFunction* combineFunction,
                          bool owned);
    ~CConstantsCombination() override;

    const char* GetTypeId() const override { return GUID; }

    float GetValue() const override
    {
        const float first = m_func1->GetValue();
        const float second = m_func2->GetValue();
        return m_combineFunction->Evaluate(first, second);
    }

    // A new combination of clones of the three members, owned.
    IConstant* Clone() const override;

    // A new constant 0.
    IConstant* CreateDefaultFunction() const override;
};

} // namespace Tavro::Math
