// After start-up the object registry holds exactly the classes of the fixed table, each
// creatable by its class GUID and, where it has one, through its interface; nothing else.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tavro/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Tavro/Audio/Plugin/CMIDICCSetting.h"
#include "Tavro/Audio/Plugin/GUI/CPluginSettingsDialog.h"
#include "Tavro/Math/CBinaryFunctionComposition.h"
#include "Tavro/Math/CBinaryFunctionProxy.h"
#include "Tavro/Math/CBinaryFunctionsCombination.h"
#include "Tavro/Math/CConstant.h"
#include "Tavro/Math/CConstantBinaryFunction.h"
#include "Tavro/Math/CConstantComposition.h"
#include "Tavro/Math/CConstantFunction.h"
#include "Tavro/Math/CConstantsCombination.h"
#include "Tavro/Math/CFunctionProxy.h"
#include "Tavro/Math/CFunctionsCombination.h"
#include "Tavro/Math/CFunctionsComposition.h"
#include "Tavro/Math/CSweptCurvesFunction.h"
#include "Tavro/Math/CSweptValues.h"
#include "Tavro/Math/TBinaryFunction.h"
#include "Tavro/Math/TFunction.h"
#include "Tavro/Math/TFunctionsOperation.h"
#include "Tavro/Runtime/CObjectsFactory.h"
#include "Tavro/Serialization/CDataBuffer.h"
#include "Tavro/Serialization/ITypeSerializable.h"

using namespace Tavro::Math;
using Tavro::Audio::Plugin::CMIDICCSetting;
using Tavro::Runtime::CObjectsFactory;
using Tavro::Runtime::CreateObject;
using Tavro::Serialization::CDataBuffer;
using Tavro::Serialization::ITypeSerializable;

namespace {

namespace FL = FunctionsLibrary;

// One class of the table: its GUID, its interface's GUID (null for the two classes
// registered as themselves only) and a check that creates it both ways and compares the
// results' type ids with the class GUID.
struct RegisteredClass
{
    // Class GUID of the row; the census test puts every one into a set, so two rows sharing a GUID
    // would shrink the count below the table size.
    const char* guid;
    // Decides how the census counts the row: two registrations (class and interface) when set, one
    // when null.
    const char* interfaceGuid;
    // Number of objects created and found of the right class (0, 1 or 2).
    int (*createBothWays)();
};

// Row for a class registered under its own GUID and under interface I. It creates one object per
// way and owns each through a unique_ptr so both are freed before returning. Each creation adds 1
// only if it is non-null and its type id string equals C::GUID, so a full success returns 2.
template <class C, class I>
RegisteredClass Entry()
{
    return {C::GUID, I::GUID, []() {
                // The raw result is cast to the class type and then held through its
                // ITypeSerializable base, which is what GetTypeId is called on below.
                std::unique_ptr<ITypeSerializable> byClass(static_cast<C*>(CreateObject(C::GUID, C::GUID)));
                std::unique_ptr<ITypeSerializable> byInterface(static_cast<I*>(CreateObject(C::GUID, I::GUID)));
                int good = 0;
                // The bool converts to 0 or 1; the comparison is on string content, so a type id
                // that is another pointer to equal text still counts.
                good += byClass != nullptr && std::string(C::GUID) == byClass->GetTypeId();
                good += byInterface != nullptr && std::string(C::GUID) == byInterface->GetTypeId();
                return good;
            }};
}

// Row for a class registered only under its own GUID. It counts a non-null creation and does not
// check the type id; the null interface makes the census count one registration.
template <class C>
RegisteredClass SelfOnly()
{
    return {C::GUID, nullptr, []() {
                std::unique_ptr<C> byClass(static_cast<C*>(CreateObject(C::GUID, C::GUID)));
                return byClass != nullptr ? 1 : 0;
            }};
}

// Wraps TBinaryFunction<F> so a table row names only the library function; the instance is
// registered under IBinaryFunction.
template <float (*F)(float, float)>
RegisteredClass Binary()
{
    return Entry<TBinaryFunction<F>, IBinaryFunction>();
}

// Wraps TFunction<F>, registered under IFunction.
template <float (*F)(float)>
RegisteredClass Unary()
{
    return Entry<TFunction<F>, IFunction>();
}

// TFunctionsOperation takes a two-argument library function yet is registered under IFunction.
// Difference, Product, Division and Sum appear here and in Binary<>, and the census requires the
// two template instances to have distinct GUIDs.
template <float (*F)(float, float)>
RegisteredClass Operation()
{
    return Entry<TFunctionsOperation<F>, IFunction>();
}

// In the order of the source files that register them.
const std::vector<RegisteredClass>& Table()
{
    // Built once on first use and shared by both tests. The census checks its size: 66 rows, 64
    // two-way and 2 self-only (CDataBuffer, CMIDICCSetting), giving 64 × 2 + 2 = 130
    // registrations.
    static const std::vector<RegisteredClass> table = {
        Entry<CBinaryFunctionComposition, IBinaryFunction>(),
        Binary<&FL::Average>(),
        Binary<&FL::Max>(),
        Binary<&FL::Min>(),
        Binary<&FL::Sum>(),
        Binary<&FL::Difference>(),
        Binary<&FL::Product>(),
        Binary<&FL::Power>(),
        Binary<&FL::Division>(),
        Binary<&FL::Module>(),
        Binary<&FL::Distance>(),
        Binary<&FL::Equality>(),
        Binary<&FL::NotEqual>(),
        Binary<&FL::LowerThan>(),
        Binary<&FL::LowerThanEqual>(),
        Binary<&FL::GreaterThan>(),
        Binary<&FL::GreaterThanEqual>(),
        Binary<&FL::And>(),
        Binary<&FL::Or>(),
        Binary<&FL::X>(),
        Binary<&FL::Y>(),
        Entry<CBinaryFunctionProxy, IBinaryFunction>(),
        Entry<CBinaryFunctionsCombination, IBinaryFunction>(),
        Entry<CConstant, IConstant>(),
        Entry<CConstantBinaryFunction, IBinaryFunction>(),
        Entry<CConstantComposition, IConstant>(),
        Entry<CConstantFunction, IFunction>(),
        Entry<CConstantsCombination, IConstant>(),
        SelfOnly<CDataBuffer>(),
        Unary<&FL::Identity>(),
        Unary<&FL::Negate>(),
        Unary<&FL::Square>(),
        Unary<&FL::SquareRoot>(),
        Unary<&FL::Exp>(),
        Unary<&FL::Log>(),
        Unary<&FL::NormExp>(),
        Unary<&FL::NormLog>(),
        Unary<&FL::NormExp1>(),
        Unary<&FL::NormLog1>(),
        Unary<&FL::NormExp2>(),
        Unary<&FL::NormLog2>(),
        Unary<&FL::NormExp3>(),
        Unary<&FL::NormLog3>(),
        Unary<&FL::TodB>(),
        Unary<&FL::FromdB>(),
        Unary<&FL::Not>(),
        Unary<&FL::Cos>(),
        Unary<&FL::Sin>(),
        Unary<&FL::Tan>(),
        Unary<&FL::Cosh>(),
        Unary<&FL::Sinh>(),
        Unary<&FL::Tanh>(),
        Unary<&FL::Floor>(),
        Unary<&FL::Ceil>(),
        Unary<&FL::Round>(),
        Unary<&FL::Abs>(),
        Entry<CFunctionProxy, IFunction>(),
        Entry<CFunctionsCombination, IFunction>(),
        Entry<CFunctionsComposition, IFunction>(),
        Operation<&FL::Difference>(),
        Operation<&FL::Product>(),
        Operation<&FL::Division>(),
        Operation<&FL::Sum>(),
        SelfOnly<CMIDICCSetting>(),
        Entry<CSweptCurvesFunction, IBinaryFunction>(),
        Entry<CSweptValues, IFunction>(),
    };
    return table;
}

// Every interface the table uses; the creation test tries each class against all three.
const char* const kInterfaces[] = {IFunction::GUID, IBinaryFunction::GUID, IConstant::GUID};

// The live factory count must equal the total derived from the table. Any registration absent from
// the table, or missing from the factory, changes 130 on one side only.
TEST(RegistryCensus, HoldsTheSixtySixClassesInOneHundredThirtyRegistrations)
{
    const std::vector<RegisteredClass>& table = Table();
    std::set<std::string> classes;
    int registrations = 0;
    for (const RegisteredClass& c : table)
    {
        classes.insert(c.guid);
        registrations += c.interfaceGuid != nullptr ? 2 : 1;
    }
    EXPECT_EQ(66u, table.size());
    EXPECT_EQ(66u, classes.size()) << "every class GUID is distinct";
    EXPECT_EQ(130, registrations);
    // Compares against the singleton factory as populated at start-up, before any test registers
    // anything.
    EXPECT_EQ(130, CObjectsFactory::Instance().GetCount());
}

TEST(RegistryCensus, EveryClassIsCreatableByClassAndThroughItsInterfaceOnly)
{
    for (const RegisteredClass& c : Table())
    {
        // Tags every failure inside this iteration with the class GUID.
        SCOPED_TRACE(c.guid);
        // Two-way rows must return 2 and self-only rows 1; a creation that yields the wrong type
        // id lowers the number.
        EXPECT_EQ(c.interfaceGuid != nullptr ? 2 : 1, c.createBothWays());
        for (const char* other : kInterfaces)
        {
            // Only the row's own interface is skipped, so self-only rows are tried against all
            // three interfaces and must get null from each.
            if (c.interfaceGuid != nullptr && std::string(other) == c.interfaceGuid)
                continue;
            // Nothing was registered under that pair, so nothing is created (or leaked).
            EXPECT_EQ(nullptr, CreateObject(c.guid, other)) << other;
        }
    }
}

// Creates by class GUID alone through the factory, not through CreateObject with an interface, and
// checks the object reports the fixed type id string.
TEST(RegistryCensus, TheMIDISettingIsRecreatedAsItself)
{
    std::unique_ptr<CMIDICCSetting> setting(
        static_cast<CMIDICCSetting*>(CObjectsFactory::Instance().CreateByClass(CMIDICCSetting::GUID)));
    ASSERT_NE(nullptr, setting);
    EXPECT_STREQ("{F6541269-6409-4db8-B203-22D1BA7AD106}", setting->GetTypeId());
}

// Reads static members directly, so this fails if their start-up initialization has not run; each
// page dimension is set 15 and 30 below the tab widget's.
TEST(StartUpConstants, PluginStaticsHoldTheirValues)
{
    EXPECT_STREQ("{E3E4C470-BBE8-4383-BC84-49C4C2313F9E}", Tavro::Audio::Plugin::CAudioPluginDefaultSettings::GUID);
    using Tavro::Audio::Plugin::CPluginSettingsDialog;
    EXPECT_EQ(680, CPluginSettingsDialog::s_tabWidgetSize.cx);
    EXPECT_EQ(540, CPluginSettingsDialog::s_tabWidgetSize.cy);
    EXPECT_EQ(665, CPluginSettingsDialog::s_pageSize.cx);
    EXPECT_EQ(510, CPluginSettingsDialog::s_pageSize.cy);
}

} // namespace
