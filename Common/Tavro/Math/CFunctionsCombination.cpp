/*
 * Builds and clones the one-variable combination and registers it with the object factory as
 * itself and as an IFunction. The default constructor only borrows shared instances, whereas Clone
 * and CreateDefaultFunction hand out fresh objects that the receiver owns.
 */
#include "Tavro/Math/CFunctionsCombination.h"

#include "Tavro/Math/TBinaryFunction.h"
#include "Tavro/Math/TFunction.h"
#include "Tavro/Runtime/CObjectsFactory.h"
#include "Tavro/Runtime/TObjectFactory.h"

namespace Tavro::Math {

namespace {

Runtime::TObjectFactory<CFunctionsCombination, CFunctionsCombination> s_factoryAsClass;
Runtime::TObjectFactory<CFunctionsCombination, IFunction> s_factoryAsInterface;

// Registered before the program runs, so a stored formula can rebuild its operators.
const bool s_registeredAsClass =
    Runtime::RegisterFactory(CFunctionsCombination::GUID, CFunctionsCombination::GUID, &s_factoryAsClass);
const bool s_registeredAsInterface =
    Runtime::RegisterFactory(CFunctionsCombination::GUID, IFunction::GUID, &s_factoryAsInterface);

} // namespace

// Borrowed (false) because these shared instances must outlive every combination; Evaluate(4) =
// Average(Identity(4), Identity(4)) = 4.
CFunctionsCombination::CFunctionsCombination()
    : TNFunctionsCombination<IFunction>(TFunction<&FunctionsLibrary::Identity>::GetInstance(),
                                        TFunction<&FunctionsLibrary::Identity>::GetInstance(),
                                        TBinaryFunction<&FunctionsLibrary::Average>::GetInstance(), false)
{
}

CFunctionsCombination::CFunctionsCombination(const IFunction* func1, const IFunction* func2,
                                             const IBinaryFunction* combineFunction, bool owned)
    : TNFunctionsCombination<IFunction>(func1, func2, combineFunction, owned)
{
}

CFunctionsCombination::~CFunctionsCombination()
{
}

IFunction* CFunctionsCombination::Clone() const
{
    // All three are cloned even if they are borrowed here, so the copy owns them.
    return new CFunctionsCombination(m_func1->Clone(), m_func2->Clone(), m_combineFunction->Clone(), true);
}

IFunction* CFunctionsCombination::CreateDefaultFunction() const
{
    // A clone rather than the shared instance, so the receiver may own and delete it.
    return TFunction<&FunctionsLibrary::Identity>::GetInstance()->Clone();
}

} // namespace Tavro::Math
