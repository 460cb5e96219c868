/*
 * Builds and clones the composition of one-variable functions and registers it with the object
 * factory as itself and as an IFunction; entry storage comes from TNFunctionsAggregate.
 */
#include "Tavro/Math/CFunctionsComposition.h"

#include "Tavro/Runtime/CObjectsFactory.h"
#include "Tavro/Runtime/TObjectFactory.h"

namespace Tavro::Math {

namespace {

Runtime::TObjectFactory<CFunctionsComposition, CFunctionsComposition> s_factoryAsClass;
Runtime::TObjectFactory<CFunctionsComposition, IFunction> s_factoryAsInterface;

// Registered before the program runs, so a stored formula can rebuild its nested calls.
const bool s_registeredAsClass =
    Runtime::RegisterFactory(CFunctionsComposition::GUID, CFunctionsComposition::GUID, &s_factoryAsClass);
const bool s_registeredAsInterface =
    Runtime::RegisterFactory(CFunctionsComposition::GUID, IFunction::GUID, &s_factoryAsInterface);

} // namespace

CFunctionsComposition::CFunctionsComposition(int32_t count, bool owned) : TNFunctionsAggregate<IFunction>(count, owned)
{
}

CFunctionsComposition::~CFunctionsComposition()
{
}

CFunctionsComposition* CFunctionsComposition::Clone() const
{
    // Created owned and with this object's count of slots, so the entry copies that
    // CloneEntriesInto places there belong to the clone.
    CFunctionsComposition* clone = new CFunctionsComposition(GetCount(), true);
    CloneEntriesInto(*clone);
    return clone;
}

} // namespace Tavro::Math
