// What the start-up prepares for the GUI toolkit: its three selectors and its process-wide
// registries, all present and empty before anything else runs.
#include "Platform/Foundation/ObjCRuntime.h"
#include "Tavro/GUI/OSX/CRegisteredObjects.h"
#include "Tavro/GUI/OSX/CRuntimeClassRegistry.h"
#include "Tavro/GUI/OSX/CRuntimeSelectors.h"
#include "Tavro/GUI/OSX/CViewAdapterMap.h"

#include <gtest/gtest.h>

using namespace Tavro::GUI;

namespace {

TEST(ToolkitStatics, SelectorsAreInternedUnderTheirNames)
{
    EXPECT_STREQ("onAction:", sel_getName(CRuntimeSelectors::s_onAction));
    EXPECT_STREQ("menuItemSelected:", sel_getName(CRuntimeSelectors::s_menuItemSelected));
    EXPECT_STREQ("OnCallback", sel_getName(CRuntimeSelectors::s_onCallback));

    // One selector per name: a later registration gives the same one back.
    EXPECT_EQ(CRuntimeSelectors::s_onAction, sel_registerName("onAction:"));
    EXPECT_NE(CRuntimeSelectors::s_onAction, CRuntimeSelectors::s_onCallback);
    EXPECT_EQ(nullptr, sel_registerName(nullptr));
    EXPECT_EQ(nullptr, sel_getName(nullptr));
}

TEST(ToolkitStatics, RegistriesStartEmptyWithTheirBuckets)
{
    CRuntimeClassRegistry& registry = GetRuntimeClassRegistry();
    EXPECT_EQ(&registry, &GetRuntimeClassRegistry());
    EXPECT_TRUE(registry.GetClasses().empty());
    EXPECT_GE(registry.GetClasses().bucket_count(), 100u);

    CViewAdapterMap& adapters = GetViewAdapterMap();
    EXPECT_TRUE(adapters.GetAdapters().empty());
    EXPECT_GE(adapters.GetAdapters().bucket_count(), 100u);

    CRegisteredObjects& objects = GetRegisteredObjects();
    objects.GetLock().Lock();
    EXPECT_TRUE(objects.GetObjects().empty());
    objects.GetLock().Unlock();
}

} // namespace
