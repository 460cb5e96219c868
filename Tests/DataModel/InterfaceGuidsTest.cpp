/*
 * Pins the id strings of the interfaces and capture-object faces that dynamic objects are offered
 * under, comparing each to a fixed string letter for letter. It also checks that one of them can
 * already be read during static initialisation. The writable and read-only capture faces of the
 * same value type each have their own expected id.
 */
#include <string>

#include <gtest/gtest.h>

#include "Tavro/Core/IRefreshTime.h"
#include "Tavro/Core/IValueChangedEventProvider.h"
#include "Tavro/DataModel/ICollection.h"
#include "Tavro/DataModel/IConstCollection.h"
#include "Tavro/DataModel/Objects/IConstAction.h"
#include "Tavro/DataModel/Objects/IConstCurveInfo.h"
#include "Tavro/DataModel/Objects/IConstParamInfo.h"
#include "Tavro/DataModel/Objects/IConstStringInfo.h"
#include "Tavro/DataModel/Objects/IConstSurfaceInfo.h"
#include "Tavro/DataModel/TICaptureObject.h"
#include "Tavro/Math/IBinaryFunction.h"
#include "Tavro/Math/IFunction.h"
#include "Tavro/Runtime/CDynamicObject.h"

using namespace Tavro::DataModel;
using namespace Tavro::DataModel::Objects;
using Tavro::Math::IBinaryFunction;
using Tavro::Math::IFunction;

namespace {

// The ids under which the skin engine's dynamic objects offer their faces are part of the
// stored-data contract: they must read exactly so (letter case included).
TEST(InterfaceGuids, ReadExactlyAsStored)
{
    struct Entry
    {
        const char* name;
        const char* actual;
        const char* expected;
    };
    // Each entry names its face for the failure message; the capture-object ids are checked per
    // value type and info pair, so each instantiation is listed on its own.
    const Entry entries[] = {
        {"IRefreshTime", Tavro::Core::IRefreshTime::GUID, "{27D125AE-F5BF-49a3-BFC1-50C5E94910B9}"},
        {"IConstAction", IConstAction::GUID, "{4C631B07-8FDD-4987-9124-736B79C0F3E0}"},
        {"IConstParamInfo", IConstParamInfo::GUID, "{DFBF1DCC-A091-49ea-A2A0-6A347FDEB201}"},
        {"writable parameter", TICaptureObject<float, IConstParamInfo>::GUID, "{0EDF723E-2CF6-4a83-A57A-8BEA35A7C866}"},
        {"writable curve", TICaptureObject<const IFunction&, IConstCurveInfo>::GUID,
         "{AED469E0-03FF-49c1-B1C6-EE8EFB1A691B}"},
        {"writable surface", TICaptureObject<const IBinaryFunction&, IConstSurfaceInfo>::GUID,
         "{98B642F9-935C-4f63-94FD-66A23E6E11B2}"},
        {"writable string", TICaptureObject<const char*, IConstStringInfo>::GUID,
         "{1D41C51D-D802-4836-BFC9-14D33EDE6974}"},
        {"parameter", TIConstCaptureObject<float, IConstParamInfo>::GUID, "{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}"},
        {"curve", TIConstCaptureObject<const IFunction&, IConstCurveInfo>::GUID,
         "{AAFF14E1-90D5-4e7b-96A5-FB6FE8A42F04}"},
        {"surface", TIConstCaptureObject<const IBinaryFunction&, IConstSurfaceInfo>::GUID,
         "{72BCFC64-1048-4321-BA13-3A56808BD2F3}"},
        {"string", TIConstCaptureObject<const char*, IConstStringInfo>::GUID, "{30196F3F-B5D5-4571-930A-83D3F0E32D16}"},
        {"IValueChangedEventProvider", Tavro::Core::IValueChangedEventProvider::GUID,
         "{DC3A7CEB-F679-4717-9E05-43AA308C0208}"},
        {"IConstCollection", IConstCollection::GUID, "{678763D0-382C-4946-A1B9-5F13ACD72127}"},
        {"ICollection", ICollection::GUID, "{933F7F5A-E9E7-41f1-BD26-D139A3175F33}"},
        {"CDynamicObject", Tavro::Runtime::CDynamicObject::GUID, "{333790A5-1B99-4191-9302-B44A3503D4E4}"},
    };
    for (const Entry& e : entries)
    {
        // ASSERT ends the test at a null id, so the comparison below never reads a null pointer.
        ASSERT_NE(nullptr, e.actual) << e.name;
        // Compared as std::string, so the characters count, not the pointer.
        EXPECT_EQ(std::string(e.expected), e.actual) << e.name;
    }
}

// Read from a static initialiser of this file: the ids must already hold then, whichever
// file's initialisers run first.
const std::string g_readAtStartUp = TICaptureObject<float, IConstParamInfo>::GUID;

TEST(InterfaceGuids, HoldBeforeAnyInitialiserRuns)
{
    // This checks the copy taken during static initialisation; an empty or different copy means
    // the id did not yet hold when this file's initialisers ran.
    EXPECT_EQ("{0EDF723E-2CF6-4a83-A57A-8BEA35A7C866}", g_readAtStartUp);
}

} // namespace
