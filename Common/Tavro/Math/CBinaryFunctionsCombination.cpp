/*
 * Supplies the two-variable form of the three-member combination (func1, func2 and
 * combineFunction, held by TNFunctionsCombination). Its factory is registered under its own GUID
 * and under the IBinaryFunction GUID. The factory-made object holds the shared Average object in
 * all three members, borrowed.
 */
#include "Tavro/Math/CBinaryFunctionsCombination.h"

#include "Tavro/Math/TBinaryFunction.h"
#include "Tavro/Runtime/CObjectsFactory.h"
#include "Tavro/Runtime/TObjectFactory.h"

namespace Tavro::Math {

namespace {

Runtime::TObjectFactory<CBinaryFunctionsCombination, CBinaryFunctionsCombination> s_factoryAsClass;
Runtime::TObjectFactory<CBinaryFunctionsCombination, IBinaryFunction> s_factoryAsInterface;

// Registered before the program runs, so a stored formula can rebuild its operators.
const bool s_registeredAsClass =
    Runtime::RegisterFactory(CBinaryFunctionsCombination::GUID, CBinaryFunctionsCombination::GUID, &s_factoryAsClass);
const bool s_registeredAsInterface =
    Runtime::RegisterFactory(CBinaryFunctionsCombination::GUID, IBinaryFunction::GUID, &s_factoryAsInterface);

const IBinaryFunction* SharedAverage()
{
    return TBinaryFunction<&FunctionsLibrary::Average>::GetInstance();
}

} // namespace

CBinaryFunctionsCombination::CBinaryFunctionsCombination()
    : TNFunctionsCombination<IBinaryFunction>(SharedAverage(), SharedAverage(), SharedAverage(), false)
{
}

CBinaryFunctionsCombination::CBinaryFunctionsCombination(const IBinaryFunction* func1, const IBinaryFunction* func2,
                                                         const IBinaryFunction* combineFunction, bool owned)
    : TNFunctionsCombination<IBinaryFunction>(func1, func2, combineFunction, owned)
{
}

CBinaryFunctionsCombination::~CBinaryFunctionsCombination()
{
}

IBinaryFunction* CBinaryFunctionsCombination::Clone() const
{
    // All three members are cloned and the new object owns them, even when this one borrows the
    // shared Average.
    return new CBinaryFunctionsCombination(m_func1->Clone(), m_func2->Clone(), m_combineFunction->Clone(), true);
}

IBinaryFunction* CBinaryFunctionsCombination::CreateDefaultFunction() const
{
    // A new object rather than the shared instance, so it can be held owned and deleted without
    // touching the shared Average.
    return SharedAverage()->Clone();
}

} // namespace Tavro::Math
