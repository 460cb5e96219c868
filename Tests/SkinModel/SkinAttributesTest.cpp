/*
 * Checks the two attribute readers against a table of texts; each case is set under bare and
 * prefixed names beside an unrelated attribute, and every name must give the same expected value.
 */
#include <gtest/gtest.h>

#include <string>

#include "Tavro/Containers/CNamedAttributes.h"
#include "Tavro/SkinEngine/Model/SkinAttributes.h"

namespace Tavro::Tests {
namespace {

using SkinEngine::SkinAttributes::ReadParamType;
using SkinEngine::SkinAttributes::ReadResponseCurve;

// Each text is read under a bare name and behind a prefix: the prefix never matters.
TEST(SkinAttributes, KeywordsMatchOnlyExactlyAndEverythingElseGivesTheDefault)
{
    struct SCase
    {
        const char* text; // null: absent
        int type;
        int curve;
    };
    // Only exact keywords differ from the defaults 2 and 6; changed case, surrounding spaces,
    // truncation and unknown words such as "float" or "linear" all fall back, so "linear" giving 6
    // cannot be told apart from the default.
    const SCase cases[] = {
        {nullptr, 2, 6},        {"", 2, 6},         {"boolean", 0, 6},     {"integer", 1, 6},    {"enumeration", 1, 6},
        {"Boolean", 2, 6},      {" integer", 2, 6}, {"integer ", 2, 6},    {"float", 2, 6},      {"log3", 2, 0},
        {"log2", 2, 1},         {"log1", 2, 2},     {"square_root", 2, 4}, {"log", 2, 5},        {"exp", 2, 7},
        {"square", 2, 8},       {"exp1", 2, 10},    {"exp2", 2, 11},       {"exp3", 2, 12},      {"linear", 2, 6},
        {"log0", 2, 6},         {"exp0", 2, 6},     {"Log", 2, 6},         {"square_roo", 2, 6}, {"squareroot", 2, 6},
        {"square_root ", 2, 6}, {"EXP", 2, 6},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.text == nullptr ? "(absent)" : c.text);
        for (const char* name : {"type", "x_type", "response_curve", "z_response_curve"})
        {
            Containers::CNamedAttributes attributes;
            if (c.text != nullptr)
                attributes.SetAttribute(name, c.text);
            // Holds a keyword under another name, so a type reader that looked past its own
            // attribute would give 0 instead of 2.
            attributes.SetAttribute("other", "boolean");
            // Neither curve name contains "type", so this split sends exactly the two type names
            // to ReadParamType.
            const bool isType = std::string(name).find("type") != std::string::npos;
            if (isType)
                EXPECT_EQ(c.type, ReadParamType(attributes, name)) << name;
            else
                EXPECT_EQ(c.curve, ReadResponseCurve(attributes, name)) << name;
        }
    }
}

} // namespace
} // namespace Tavro::Tests
