/*
 * Checks three small services through the names other code uses: a dirty flag cleared and set
 * through IDirty, a 2D point moved by a point or a size, and an int written as decimal text.
 */
#include <gtest/gtest.h>

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/CDirty.h"
#include "Tavro/Serialization/IntToText.h"

namespace {

// The names under which the plug-in core, the layout and the skin code reach these services.

TEST(ServiceAliasesTest, ClearDirtyResetsTheFlag)
{
    Tavro::Core::CDirty dirty(true);
    Tavro::Core::IDirty& face = dirty;
    face.ClearDirty();
    EXPECT_FALSE(face.IsDirty());
    dirty.SetDirty();
    EXPECT_TRUE(face.IsDirty());
}

TEST(ServiceAliasesTest, OffsetByAPointAddsItsCoordinates)
{
    Tavro::Core::C2DPoint point(3, -4);
    point.Offset(Tavro::Core::C2DPoint(10, 20));
    // (3 + 10, -4 + 20) gives (13, 16), and the size (1, 1) then moves it to (14, 17).
    EXPECT_EQ(Tavro::Core::C2DPoint(13, 16), point);
    point.Offset(Tavro::Core::C2DSize(1, 1));
    EXPECT_EQ(Tavro::Core::C2DPoint(14, 17), point);
}

TEST(ServiceAliasesTest, ToStringWritesPlainDecimal)
{
    // Starting from "stale" shows that ToString replaces the whole text rather than appending to
    // it.
    Tavro::Core::CCharString text("stale");
    Tavro::Serialization::ToString(-1234567, text);
    EXPECT_STREQ("-1234567", text.GetString());
    Tavro::Serialization::ToString(0, text);
    EXPECT_STREQ("0", text.GetString());
}

} // namespace
