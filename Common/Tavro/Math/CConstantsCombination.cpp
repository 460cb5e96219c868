/*
 * Builds and clones the two-constant combination and registers it with the object factory as
 * itself and as an IConstant. Unlike the one-variable combination, the default constructor owns
 * all three members: two fresh constants 0 and a clone of the shared Average object, giving
 * Average(0, 0) = 0.
 */
#include "Tavro/Math/CConstantsCombination.h"

#include "Tavro/Math/CConstant.h"
#include "Tavro/Math/TBinaryFunction.h"
#include "Tavro/Runtime/CObjectsFactory.h"
#include "Tavro/Runtime/TObjectFactory.h"

namespace Tavro::Math {

namespace {

Runtime::TObjectFactory<CConstantsCombination, CConstantsCombination> s_factoryAsClass;
Runtime::TObjectFactory<CConstantsCombination, IConstant> s_factoryAsInterface;

// Registered before the program runs, so a stored formula can rebuild its operators.
const bool s_registeredAsClass =
    Runtime::RegisterFactory(CConstantsCombination::GUID, CConstantsCombination::GUID, &s_factoryAsClass);
const bool s_registeredAsInterface =
    Runtime::RegisterFactory(CConstantsCombination::GUID, IConstant::GUID, &s_factoryAsInterface);

} // namespace

CConstantsCombination::CConstantsCombination()
    : TNFunctionsCombination<IConstant>(new CConstant(0.0f), new CConstant(0.0f),
                                        TBinaryFunction<&FunctionsLibrary::Average>::GetInstance()->Clone(), true)
{
}

CConstantsCombination::CConstantsCombination(const IConstant* func1, const IConstant* func2,
                                             const IBinaryFunction* combineFunction, bool owned)
    : TNFunctionsCombination<IConstant>(func1, func2, combineFunction, owned)
{
}

CConstantsCombination::~CConstantsCombination()
{
}

IConstant* CConstantsCombination::Clone() const
{
    // Every member is cloned even if it is borrowed here, so the new object owns all three.
    return new CConstantsCombination(m_func1->Clone(), m_func2->Clone(), m_combineFunction->Clone(), true);
}

IConstant* CConstantsCombination::CreateDefaultFunction() const
{
    // A fresh object on each call, so the receiver can own and delete it.
    return new CConstant(0.0f);
}

} // namespace Tavro::Math
