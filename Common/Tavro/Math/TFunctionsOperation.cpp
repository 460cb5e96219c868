#include "Tavro/Math/TFunctionsOperation.h"

#include "Tavro/Runtime/CObjectsFactory.h"
#include "Tavro/Runtime/TObjectFactory.h"

namespace Tavro::Math {

namespace {

namespace FL = FunctionsLibrary;

// Registers one operation under (GUID, GUID) and (GUID, IFunction::GUID), class first. The
// factories are function-local statics: one per pair, alive until process exit.
template <float (*Operator)(float, float)>
bool RegisterOperationClass()
{
    using C = TFunctionsOperation<Operator>;
    static Runtime::TObjectFactory<C, C> asClass;
    static Runtime::TObjectFactory<C, IFunction> asInterface;
    const bool classRegistered = Runtime::RegisterFactory(C::GUID, C::GUID, &asClass);
    const bool interfaceRegistered = Runtime::RegisterFactory(C::GUID, IFunction::GUID, &asInterface);
    return classRegistered && interfaceRegistered;
}

// A stored model rebuilds its operations ("mux_function", multiple curve links) from these
// GUIDs. Array elements are initialised in order, so this is also the registration order.
const bool s_registered[] = {
    RegisterOperationClass<&FL::Difference>(),
    RegisterOperationClass<&FL::Product>(),
    RegisterOperationClass<&FL::Division>(),
    RegisterOperationClass<&FL::Sum>(),
};

} // namespace

} // namespace Tavro::Math
