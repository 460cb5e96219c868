#include "Tavro/Math/TFunction.h"

#include "Tavro/Runtime/CObjectsFactory.h"
#include "Tavro/Runtime/TObjectFactory.h"

namespace Tavro::Math {

namespace {

namespace FL = FunctionsLibrary;

// Registers one class under (GUID, GUID) and (GUID, IFunction::GUID), class first. The
// factories are function-local statics: one per pair, alive until process exit.
template <float (*Function)(float)>
bool RegisterFunctionClass()
{
    using C = TFunction<Function>;
    static Runtime::TObjectFactory<C, C> asClass;
    static Runtime::TObjectFactory<C, IFunction> asInterface;
    const bool classRegistered = Runtime::RegisterFactory(C::GUID, C::GUID, &asClass);
    const bool interfaceRegistered = Runtime::RegisterFactory(C::GUID, IFunction::GUID, &asInterface);
    return classRegistered && interfaceRegistered;
}

// Every library function of one variable must be creatable from a stored GUID, including
// TodB and FromdB, which nothing asks for as shared objects. Array elements are
// initialised in order, so this is also the registration order.
const bool s_registered[] = {
    RegisterFunctionClass<&FL::Identity>(), RegisterFunctionClass<&FL::Negate>(),
    RegisterFunctionClass<&FL::Square>(),   RegisterFunctionClass<&FL::SquareRoot>(),
    RegisterFunctionClass<&FL::Exp>(),      RegisterFunctionClass<&FL::Log>(),
    RegisterFunctionClass<&FL::NormExp>(),  RegisterFunctionClass<&FL::NormLog>(),
    RegisterFunctionClass<&FL::NormExp1>(), RegisterFunctionClass<&FL::NormLog1>(),
    RegisterFunctionClass<&FL::NormExp2>(), RegisterFunctionClass<&FL::NormLog2>(),
    RegisterFunctionClass<&FL::NormExp3>(), RegisterFunctionClass<&FL::NormLog3>(),
    RegisterFunctionClass<&FL::TodB>(),     RegisterFunctionClass<&FL::FromdB>(),
    RegisterFunctionClass<&FL::Not>(),      RegisterFunctionClass<&FL::Cos>(),
    RegisterFunctionClass<&FL::Sin>(),      RegisterFunctionClass<&FL::Tan>(),
    RegisterFunctionClass<&FL::Cosh>(),     RegisterFunctionClass<&FL::Sinh>(),
    RegisterFunctionClass<&FL::Tanh>(),     RegisterFunctionClass<&FL::Floor>(),
    RegisterFunctionClass<&FL::Ceil>(),     RegisterFunctionClass<&FL::Round>(),
    RegisterFunctionClass<&FL::Abs>(),
};

} // namespace

} // namespace Tavro::Math
