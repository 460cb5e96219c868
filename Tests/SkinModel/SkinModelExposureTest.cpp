/*
 * Checks that CSkinModelExposure turns the ids and patterns passed to Expose into param, curve and
 * surface flags for a given id, and that declarations add up rather than replace each other. Each
 * table case builds a fresh exposure, declares its strings in order, then queries one id through
 * every getter. GetExposure and IsExposed are expected to follow only the lowest bit of the param
 * flags.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tavro/SkinEngine/Model/CSkinModelExposure.h"

namespace Tavro::Tests {
namespace {

using SkinEngine::CSkinModelExposure;

// One case: the strings to declare, the id to query, and the flag values the param, curve and
// surface getters should return.
struct SExposureCase
{
    std::vector<const char*> declared;
    const char* id;
    int param;
    int curve;
    int surface;
};

TEST(SkinModelExposure, FlagsFollowTheDeclaredIdsAndPatterns)
{
    const SExposureCase cases[] = {
        {{}, "gain", 0, 0, 0},
        {{"gain"}, "gain", 1, 1, 1},
        {{"gain", "gain.info", "gain.max"}, "gain", 19, 1, 1},
        {{"gain.default", "gain.min"}, "gain", 12, 0, 0},
        {{"band[*].gain"}, "band[0].gain", 1, 1, 1},
        {{"band[*].gain"}, "band[12].gain", 1, 1, 1},
        {{"band[*].gain"}, "Band[0].gain", 0, 0, 0},
        {{"band[*].gain"}, "band[0].gain.info", 0, 0, 0},
        {{"band[*].gain"}, "band[0]x.gain", 0, 0, 0},
        {{"*"}, "anything", 31, 3, 3},
        {{"gain*"}, "gain", 31, 3, 3},
        {{"Gain"}, "gain", 0, 0, 0},
        {{"c.y_info"}, "c", 0, 2, 2},
        {{"c.x_info"}, "c", 0, 2, 2},
        {{"s.z_info"}, "s", 0, 0, 2},
        {{"gain", "gain"}, "gain", 1, 1, 1},
        {{"a*b"}, "ab", 1, 1, 1},
        {{"a*b"}, "abc", 0, 0, 0},
        {{nullptr}, "", 1, 1, 1},
    };
    for (const SExposureCase& c : cases)
    {
        CSkinModelExposure exposure;
        for (const char* text : c.declared)
            exposure.Expose(text);
        SCOPED_TRACE(std::string("id ") + c.id);
        EXPECT_EQ(c.param, exposure.GetParamExposure(c.id));
        EXPECT_EQ(c.curve, exposure.GetCurveExposure(c.id));
        EXPECT_EQ(c.surface, exposure.GetSurfaceExposure(c.id));
        // For the row with gain.default and gain.min the param flags are 12, and 12 & 1 = 0, so
        // the id has param flags yet counts as not exposed.
        EXPECT_EQ(c.param & 1, exposure.GetExposure(c.id));
        EXPECT_EQ((c.param & 1) != 0, exposure.IsExposed(c.id));
    }
}

TEST(SkinModelExposure, PatternsAndIdsOnlyGrow)
{
    CSkinModelExposure exposure;
    exposure.Expose("gain*");
    exposure.Expose("gain*");
    exposure.Expose("level");
    EXPECT_TRUE(exposure.IsExposed("gain.info"));
    EXPECT_TRUE(exposure.IsExposed("level"));
    exposure.Expose("other");
    EXPECT_TRUE(exposure.IsExposed("gain.info"));
    EXPECT_TRUE(exposure.IsExposed("level"));
    // A null id reports not exposed even with the gain* pattern declared.
    EXPECT_FALSE(exposure.IsExposed(nullptr));
}

} // namespace
} // namespace Tavro::Tests
