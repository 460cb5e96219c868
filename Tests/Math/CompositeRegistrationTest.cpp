/*
 * Checks that the object factory creates each composite function class from its class GUID, both
 * as that class and as the interface it implements, and refuses other interfaces and lower-cased
 * GUIDs. It also fixes the class GUIDs of the four list operations. It checks that a factory-made
 * operation starts empty and folds to 0.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Math/MathTestSupport.h"
#include "Tavro/Math/CBinaryFunctionComposition.h"
#include "Tavro/Math/CBinaryFunctionProxy.h"
#include "Tavro/Math/CBinaryFunctionsCombination.h"
#include "Tavro/Math/CConstantComposition.h"
#include "Tavro/Math/CConstantsCombination.h"
#include "Tavro/Math/CFunctionProxy.h"
#include "Tavro/Math/CFunctionsCombination.h"
#include "Tavro/Math/CFunctionsComposition.h"
#include "Tavro/Math/CSweptCurvesFunction.h"
#include "Tavro/Math/CSweptValues.h"
#include "Tavro/Math/TFunctionsOperation.h"
#include "Tavro/Runtime/CObjectsFactory.h"

using namespace Tavro::Math;
using Tavro::Runtime::CreateObject;
using Tavro::Serialization::ITypeSerializable;

namespace {

namespace FL = FunctionsLibrary;

// One factory entry: a class GUID, the interface it must be creatable as, and an interface it must
// refuse.
struct RegisteredClass
{
    const char* guid;
    const char* interfaceGuid;
    // The object made for (class, class) and (class, interface), seen as serialisable; null
    // when the factory made nothing.
    ITypeSerializable* (*byClass)();
    ITypeSerializable* (*byInterface)();
    // Another interface, under which the class must not be creatable.
    const char* otherInterfaceGuid;
};

// Each lambda first converts the factory result to the type it was requested as, C or I, and only
// then to ITypeSerializable*. The unique_ptr in the test then deletes it through that pointer.
template <class C, class I, class Other>
RegisteredClass Entry()
{
    return {C::GUID, I::GUID, []() -> ITypeSerializable* { return static_cast<C*>(CreateObject(C::GUID, C::GUID)); },
            []() -> ITypeSerializable* { return static_cast<I*>(CreateObject(C::GUID, I::GUID)); }, Other::GUID};
}

// One entry per class, each paired with an interface it does not implement.
const RegisteredClass kClasses[] = {
    Entry<CFunctionProxy, IFunction, IBinaryFunction>(),
    Entry<CBinaryFunctionProxy, IBinaryFunction, IFunction>(),
    Entry<CBinaryFunctionComposition, IBinaryFunction, IFunction>(),
    Entry<CConstantComposition, IConstant, IFunction>(),
    Entry<CFunctionsCombination, IFunction, IConstant>(),
    Entry<CBinaryFunctionsCombination, IBinaryFunction, IConstant>(),
    Entry<CConstantsCombination, IConstant, IFunction>(),
    Entry<CFunctionsComposition, IFunction, IBinaryFunction>(),
    Entry<TFunctionsOperation<&FL::Difference>, IFunction, IBinaryFunction>(),
    Entry<TFunctionsOperation<&FL::Product>, IFunction, IBinaryFunction>(),
    Entry<TFunctionsOperation<&FL::Division>, IFunction, IBinaryFunction>(),
    Entry<TFunctionsOperation<&FL::Sum>, IFunction, IBinaryFunction>(),
    Entry<CSweptCurvesFunction, IBinaryFunction, IFunction>(),
    Entry<CSweptValues, IFunction, IBinaryFunction>(),
};

} // namespace

TEST(CompositeRegistration, EveryClassIsCreatableByClassAndByItsInterfaceOnly)
{
    for (const RegisteredClass& c : kClasses)
    {
        SCOPED_TRACE(c.guid);
        std::unique_ptr<ITypeSerializable> byClass(c.byClass());
        std::unique_ptr<ITypeSerializable> byInterface(c.byInterface());
        // ASSERT ends the test here, so the calls below never run on a null object.
        ASSERT_NE(nullptr, byClass);
        ASSERT_NE(nullptr, byInterface);
        // Whichever type was requested, the object reports its class GUID.
        EXPECT_STREQ(c.guid, byClass->GetTypeId());
        EXPECT_STREQ(c.guid, byInterface->GetTypeId());

        EXPECT_EQ(nullptr, CreateObject(c.guid, c.otherInterfaceGuid));
        const std::string lower = MathTest::LowerCase(c.guid);
        // GUID lookup is case-sensitive: the lower-cased GUID creates nothing, whether asked for
        // as the interface or as the class.
        EXPECT_EQ(nullptr, CreateObject(lower.c_str(), c.interfaceGuid));
        EXPECT_EQ(nullptr, CreateObject(lower.c_str(), lower.c_str()));
    }
}

TEST(CompositeRegistration, OperationsHaveOneGUIDPerOperator)
{
    const std::string guids[] = {TFunctionsOperation<&FL::Sum>::GUID, TFunctionsOperation<&FL::Difference>::GUID,
                                 TFunctionsOperation<&FL::Product>::GUID, TFunctionsOperation<&FL::Division>::GUID};
    // Stored polymorphic members name their class by these GUIDs, so changing one makes earlier
    // stored data of that class unreadable.
    EXPECT_EQ("{B8280134-87FF-44ae-809E-1B645160B214}", guids[0]);
    EXPECT_EQ("{F95377FF-6828-4a2d-8CB9-2A63C47EA65D}", guids[1]);
    EXPECT_EQ("{3D5E106B-C306-476c-8817-24E755168A5C}", guids[2]);
    EXPECT_EQ("{41B8F3B2-540C-4c85-B874-FFA435C71129}", guids[3]);

    // A factory-made operation is empty and folds with its own operator once filled.
    std::unique_ptr<IFunction> made(static_cast<IFunction*>(CreateObject(guids[1].c_str(), IFunction::GUID)));
    ASSERT_NE(nullptr, made);
    // The factory-made difference has no entries, so it evaluates to 0.
    EXPECT_EQ(0.0f, made->Evaluate(3.0f));
    auto& difference = dynamic_cast<TFunctionsOperation<&FL::Difference>&>(*made);
    EXPECT_EQ(0, difference.GetCount());
}
