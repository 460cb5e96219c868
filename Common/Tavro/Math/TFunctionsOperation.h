#pragma once

#include <cstdint>

#include "Tavro/Math/FunctionsLibrary.h"
#include "Tavro/Math/IFunction.h"
#include "Tavro/Math/TNFunctionsAggregate.h"

namespace Tavro::Math {

namespace Detail {

// The class GUID of the operation over each library operator it may fold with. A stored
// model names the object by this text. Only Sum, Difference, Product and Division have one.
template <float (*Operator)(float, float)>
struct TFunctionsOperationClassGUID;

template <>
struct TFunctionsOperationClassGUID<&FunctionsLibrary::Sum>
{
    static constexpr const char* GUID = "{B8280134-87FF-44ae-809E-1B645160B214}";
};
template <>
struct TFunctionsOperationClassGUID<&FunctionsLibrary::Difference>
{
    static constexpr const char* GUID = "{F95377FF-6828-4a2d-8CB9-2A63C47EA65D}";
};
template <>
struct TFunctionsOperationClassGUID<&FunctionsLibrary::Product>
{
    static constexpr const char* GUID = "{3D5E106B-C306-476c-8817-24E755168A5C}";
};
template <>
struct TFunctionsOperationClassGUID<&FunctionsLibrary::Division>
{
    static constexpr const char* GUID = "{41B8F3B2-540C-4c85-B874-FFA435C71129}";
};

} // namespace Detail

// The values of a list of functions of one variable folded with one library operator
// (Sum, Difference, Product or Division), left to right:
// op(op(f0(x), f1(x)), f2(x)) ... Null entries are skipped, except that a null first entry
// starts the fold at 0; an empty list gives 0. The multiple curve link sums its source
// curves with TFunctionsOperation<&FunctionsLibrary::Sum>.
// Ownership and threading as TNFunctionsAggregate.
template <float (*Operator)(float, float)>
class TFunctionsOperation : public TNFunctionsAggregate<IFunction>
{
public:
    static constexpr const char* GUID = Detail::TFunctionsOperationClassGUID<Operator>::GUID;

    // count null entries with the given flag; the factory-made object is empty, not owned.
    explicit TFunctionsOperation(int32_t count = 0, bool owned = false) : TNFunctionsAggregate<IFunction>(count, owned)
    {
    }
    ~TFunctionsOperation() override {}

    const char* GetTypeId() const override { return GUID; }

    float Evaluate(float x) const override
    {
        const int32_t count = m_functions.GetCount();
        if (count == 0)
            return 0.0f;
        const IFunction* first = m_functions.GetAt(0);
        float value = first != nullptr ? first->Evaluate(x) : 0.0f;
        for (int32_t i = 1; i < count; ++i)
        {
            const IFunction* function = m_functions.GetAt(i);
            if (function != nullptr)
                value = Operator(value, function->Evaluate(x));
        }
        return value;
    }

    // A new operation of clones of the entries (null stays null), owned.
    TFunctionsOperation* Clone() const override
    {
        TFunctionsOperation* clone = new TFunctionsOperation(GetCount(), true);
        CloneEntriesInto(*clone);
        return clone;
    }
};

} // namespace Tavro::Math
