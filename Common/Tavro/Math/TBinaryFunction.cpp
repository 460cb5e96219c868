#include "Tavro/Math/TBinaryFunction.h"

#include "Tavro/Runtime/CObjectsFactory.h"
#include "Tavro/Runtime/TObjectFactory.h"

namespace Tavro::Math {

namespace {

namespace FL = FunctionsLibrary;

// Registers one class under (GUID, GUID) and (GUID, IBinaryFunction::GUID), class first.
// The factories are function-local statics: one per pair, alive until process exit.
template <float (*Function)(float, float)>
bool RegisterBinaryFunctionClass()
{
    using C = TBinaryFunction<Function>;
    static Runtime::TObjectFactory<C, C> asClass;
    static Runtime::TObjectFactory<C, IBinaryFunction> asInterface;
    const bool classRegistered = Runtime::RegisterFactory(C::GUID, C::GUID, &asClass);
    const bool interfaceRegistered = Runtime::RegisterFactory(C::GUID, IBinaryFunction::GUID, &asInterface);
    return classRegistered && interfaceRegistered;
}

// Every library function of two variables must be creatable from a stored GUID, including
// Module and Distance, which have no shared instance. Array elements are initialised in
// order, so this is also the registration order.
const bool s_registered[] = {
    RegisterBinaryFunctionClass<&FL::Average>(),     RegisterBinaryFunctionClass<&FL::Max>(),
    RegisterBinaryFunctionClass<&FL::Min>(),         RegisterBinaryFunctionClass<&FL::Sum>(),
    RegisterBinaryFunctionClass<&FL::Difference>(),  RegisterBinaryFunctionClass<&FL::Product>(),
    RegisterBinaryFunctionClass<&FL::Power>(),       RegisterBinaryFunctionClass<&FL::Division>(),
    RegisterBinaryFunctionClass<&FL::Module>(),      RegisterBinaryFunctionClass<&FL::Distance>(),
    RegisterBinaryFunctionClass<&FL::Equality>(),    RegisterBinaryFunctionClass<&FL::NotEqual>(),
    RegisterBinaryFunctionClass<&FL::LowerThan>(),   RegisterBinaryFunctionClass<&FL::LowerThanEqual>(),
    RegisterBinaryFunctionClass<&FL::GreaterThan>(), RegisterBinaryFunctionClass<&FL::GreaterThanEqual>(),
    RegisterBinaryFunctionClass<&FL::And>(),         RegisterBinaryFunctionClass<&FL::Or>(),
    RegisterBinaryFunctionClass<&FL::X>(),           RegisterBinaryFunctionClass<&FL::Y>(),
};

} // namespace

} // namespace Tavro::Math
