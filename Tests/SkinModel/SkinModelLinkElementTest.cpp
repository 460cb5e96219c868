/*
 * Tests the link elements of model text. Each test parses a model that holds a fixed set of
 * parameters plus some link elements, then checks the values the links wrote at load time and
 * after edits. Parameter, multi, animated, string, parameter-to-string and curve links are
 * covered, along with connections that tie two parameters both ways. The tests also cover the log
 * messages of malformed links and the properties a named link exposes. A fresh
 * CModelFactoryFixture per case keeps the links of one case away from the next.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "SkinModelFactoryTestSupport.h"
#include "Support/MessageLogMatcher.h"
#include "Tavro/Math/IFunction.h"

namespace Tavro::Tests {
namespace {

using namespace SkinEngine::SkinModelTypes;

// Parameters every link row works on: a, b and the sources p1..p3 on 0 to 1, c on 0 to 10,
// w on 0 to 10 and the narrow n on 0 to 5.
const char* const kObjects = R"(
    <PARAM id="a" default="0.3" max="1"/>
    <PARAM id="b" max="1"/>
    <PARAM id="c" max="10"/>
    <PARAM id="p1" default="0.1" max="1"/>
    <PARAM id="p2" default="0.5" max="1"/>
    <PARAM id="p3" default="0.9" max="1"/>
    <PARAM id="m" max="1"/>
    <PARAM id="m2" max="1"/>
    <PARAM id="w" default="2" max="10"/>
    <PARAM id="n" max="5"/>
)";

// Wraps link elements in a MODEL element after the shared parameter declarations, so every case
// can refer to a, b, c, p1..p3, m, m2, w and n.
std::string Model(const std::string& links)
{
    return std::string("<MODEL>") + kObjects + links + "</MODEL>";
}

struct SValue
{
    const char* id;
    float value;
};

struct SLinkRow
{
    const char* name;
    const char* links;
    std::vector<SValue> afterLoad;
    // One edit, then the values expected after it.
    SValue edit;
    std::vector<SValue> afterEdit;
};

// The "<" mux writes 1 while its sources increase in listed order: 0.1, 0.5, 0.9 gives 1, and
// raising p2 to 0.95 breaks the order and gives 0. Listed as p3, p1, p2, the same values give 0
// until p3 drops to 0. min over p1 and p3 writes 0.1, then 0.7, to both destinations. -min would
// give -0.1, and c reads 0.0.
TEST(ModelLinkElements, LinksMapTheirSourcesIntoTheirDestinations)
{
    // Worked examples: reverse on 0..1 maps a=0.3 to b=0.7, and 0.9 to 0.1. normalized maps a=0.3
    // on 0..1 to c=3.0 on 0..10. x*x gives 0.09, then 0.25 for 0.5. The average of p1..p3 is
    // (0.1+0.5+0.9)/3=0.5, and (0.4+0.5+0.9)/3=0.6 after p1 moves. w=8 lies above n's maximum of
    // 5, so n clamps to 5; with constraint, w is set back to 5, and without it w keeps 8.
    const SLinkRow rows[] = {
        {"defaults: linear, enabled, destination set at link time",
         R"(<PARAM_LINK from="a" to="b"/>)",
         {{"b", 0.3f}},
         {"a", 0.6f},
         {{"b", 0.6f}}},
        {"modify leaves the destination until the source changes",
         R"(<PARAM_LINK from="a" to="b" trigger_condition="modify"/>)",
         {{"b", 0.0f}},
         {"a", 0.6f},
         {{"b", 0.6f}}},
        {"an unknown trigger condition is the default",
         R"(<PARAM_LINK from="a" to="b" trigger_condition="x"/>)",
         {{"b", 0.3f}},
         {"a", 0.4f},
         {{"b", 0.4f}}},
        {"reverse mirrors",
         R"(<PARAM_LINK from="a" to="b" reverse="true"/>)",
         {{"b", 0.7f}},
         {"a", 0.9f},
         {{"b", 0.1f}}},
        {"normalized follows proportionally",
         R"(<PARAM_LINK from="a" to="c" normalized="true"/>)",
         {{"c", 3.0f}},
         {"a", 0.5f},
         {{"c", 5.0f}}},
        {"raw values without normalized",
         R"(<PARAM_LINK from="a" to="c"/>)",
         {{"c", 0.3f}},
         {"a", 0.5f},
         {{"c", 0.5f}}},
        {"disabled writes nothing",
         R"(<PARAM_LINK from="a" to="b" enabled="false"/>)",
         {{"b", 0.0f}},
         {"a", 0.5f},
         {{"b", 0.0f}}},
        {"formula x*x", R"(<PARAM_LINK from="a" to="b" formula="x*x"/>)", {{"b", 0.09f}}, {"a", 0.5f}, {{"b", 0.25f}}},
        {"formula with its own variable",
         R"(<PARAM_LINK from="a" to="b" formula="v/2" variable="v"/>)",
         {{"b", 0.15f}},
         {"a", 0.8f},
         {{"b", 0.4f}}},
        {"square_root response",
         R"(<PARAM_LINK from="a" to="b" response_curve="square_root"/>)",
         {{"b", std::sqrt(0.3f)}},
         {"a", 0.25f},
         {{"b", 0.5f}}},
        {"an unknown response curve is linear",
         R"(<PARAM_LINK from="a" to="b" response_curve="bent"/>)",
         {{"b", 0.3f}},
         {"a", 0.25f},
         {{"b", 0.25f}}},
        {"mux absent averages",
         R"(<PARAM_MULTI_LINK from="p1;p2;p3" to="m"/>)",
         {{"m", 0.5f}},
         {"p3", 0.3f},
         {{"m", 0.3f}}},
        {"mux unknown averages",
         R"(<PARAM_MULTI_LINK from="p1;p2;p3" to="m" mux_function="median"/>)",
         {{"m", 0.5f}},
         {"p1", 0.4f},
         {{"m", 0.6f}}},
        {"mux < increasing",
         R"(<PARAM_MULTI_LINK from="p1;p2;p3" to="m" mux_function="&lt;"/>)",
         {{"m", 1.0f}},
         {"p2", 0.95f},
         {{"m", 0.0f}}},
        {"mux < in another order",
         R"(<PARAM_MULTI_LINK from="p3;p1;p2" to="m" mux_function="&lt;"/>)",
         {{"m", 0.0f}},
         {"p3", 0.0f},
         {{"m", 1.0f}}},
        {"mux max and -min",
         R"(<PARAM_MULTI_LINK from="p1;p2;p3" to="m" mux_function="max"/>
                              <PARAM_MULTI_LINK from="p1;p2;p3" to="c" mux_function="-min"/>)",
         {{"m", 0.9f}, {"c", 0.0f}},
         {"p1", 0.2f},
         {{"m", 0.9f}, {"c", 0.0f}}},
        {"two destinations",
         R"(<PARAM_MULTI_LINK from="p1;p3" to="m;m2" mux_function="min"/>)",
         {{"m", 0.1f}, {"m2", 0.1f}},
         {"p1", 0.7f},
         {{"m", 0.7f}, {"m2", 0.7f}}},
        // At link time the destination is written because it lies outside the trigger range.
        {"trigger_min ignores changes below it",
         R"(<PARAM_MULTI_LINK from="a" to="b" trigger_min="0.5"/>)",
         {{"b", 0.3f}},
         {"a", 0.4f},
         {{"b", 0.3f}}},
        {"one source listed many times",
         R"(<PARAM_MULTI_LINK from="a;a;a;a" to="b"/>)",
         {{"b", 0.3f}},
         {"a", 0.8f},
         {{"b", 0.8f}}},
        {"trigger_min above trigger_max settles",
         R"(<PARAM_MULTI_LINK from="a" to="b" trigger_min="0.9" trigger_max="0.1"/>)",
         {{"b", 0.3f}},
         {"a", 0.5f},
         {{"b", 0.3f}}},
        {"connection follows both ways",
         R"(<PARAM_CONNECTION id1="w" id2="n"/>)",
         {{"n", 2.0f}},
         {"n", 4.0f},
         {{"w", 4.0f}}},
        {"connection with constraint corrects the mover",
         R"(<PARAM_CONNECTION id1="w" id2="n"/>)",
         {{"n", 2.0f}},
         {"w", 8.0f},
         {{"n", 5.0f}, {"w", 5.0f}}},
        {"connection without constraint only clamps",
         R"(<PARAM_CONNECTION id1="w" id2="n" constraint="false"/>)",
         {{"n", 2.0f}},
         {"w", 8.0f},
         {{"n", 5.0f}, {"w", 8.0f}}},
        {"connection of one parameter with itself",
         R"(<PARAM_CONNECTION id1="w" id2="w"/>)",
         {{"w", 2.0f}},
         {"w", 7.0f},
         {{"w", 7.0f}}},
        {"a self link settles", R"(<PARAM_LINK from="a" to="a"/>)", {{"a", 0.3f}}, {"a", 0.6f}, {{"a", 0.6f}}},
        {"a cycle settles",
         R"(<PARAM_LINK from="a" to="b"/><PARAM_LINK from="b" to="a"/>)",
         {{"a", 0.3f}, {"b", 0.3f}},
         {"a", 0.6f},
         {{"a", 0.6f}, {"b", 0.6f}}},
        {"a reversed cycle settles",
         R"(<PARAM_LINK from="a" to="b"/><PARAM_LINK from="b" to="a" reverse="true"/>)",
         {},
         {"a", 0.6f},
         {}},
    };
    // Each row gets its own fixture, so links and values never carry over between rows.
    for (const SLinkRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        CModelFactoryFixture f;
        // DescribeMessages prints the log when a parse fails.
        ASSERT_TRUE(f.ParseAll(Model(row.links))) << DescribeMessages(f.log);
        for (const SValue& v : row.afterLoad)
            EXPECT_NEAR(v.value, f.Param(v.id)->GetValue(), 1e-5f) << v.id;
        // One SetValue on the source triggers every link and connection watching it before the
        // afterEdit checks run.
        f.Param(row.edit.id)->SetValue(row.edit.value);
        for (const SValue& v : row.afterEdit)
            EXPECT_NEAR(v.value, f.Param(v.id)->GetValue(), 1e-5f) << v.id;
        // Rows with no expected values, such as the reversed cycle, are checked only here: a, b,
        // c, m, w and n must all stay finite.
        for (const char* id : {"a", "b", "c", "m", "w", "n"})
            EXPECT_TRUE(std::isfinite(f.Param(id)->GetValue())) << id;
    }
}

TEST(ModelLinkElements, ThousandsOfSourcesStayBounded)
{
    // Builds "p1;p1;...;p1" with 3000 entries, placing the separator before all but the first.
    std::string from;
    for (int i = 0; i < 3000; ++i)
        from += i == 0 ? "p1" : ";p1";
    CModelFactoryFixture f;
    ASSERT_TRUE(f.ParseAll(Model("<PARAM_MULTI_LINK from=\"" + from + "\" to=\"m\"/>"))) << DescribeMessages(f.log);
    // The average of 3000 copies of p1 equals p1: 0.1 at load and 0.4 after the edit. The looser
    // 1e-4 tolerance leaves room for rounding over that many terms.
    EXPECT_NEAR(0.1f, f.Param("m")->GetValue(), 1e-5f);
    f.Param("p1")->SetValue(0.4f);
    EXPECT_NEAR(0.4f, f.Param("m")->GetValue(), 1e-4f);
}

TEST(ModelLinkElements, AnimatedLinkGlidesOverItsDuration)
{
    CModelFactoryFixture f;
    // w starts at 2, so c glides from 0 to 2 over 100 ms, refreshed every 10 ms. The other two
    // links have durations of 0 and -5.
    ASSERT_TRUE(f.ParseAll(Model(R"(<PARAM_ANIMATED_LINK from="w" to="c" duration_ms="100" refresh_time_ms="10"/>
                                    <PARAM_ANIMATED_LINK from="a" to="b" duration_ms="0"/>
                                    <PARAM_ANIMATED_LINK from="p1" to="m" duration_ms="-5"/>)")))
        << DescribeMessages(f.log);
    // Durations of 0 and below jump at the first tick; the glide runs on the wall clock: tick
    // until it arrived, for two seconds at most.
    f.timers.Tick();
    // After one tick, b and m already hold a's 0.3 and p1's 0.1.
    EXPECT_NEAR(0.3f, f.Param("b")->GetValue(), 1e-5f);
    EXPECT_NEAR(0.1f, f.Param("m")->GetValue(), 1e-5f);
    // The loop stops as soon as c reaches 2, or after 200 rounds of 10 ms sleep.
    for (int i = 0; i < 200 && f.Param("c")->GetValue() < 2.0f; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        f.timers.Tick();
    }
    EXPECT_NEAR(2.0f, f.Param("c")->GetValue(), 1e-5f);
    // Later ticks leave the destinations that jumped where they landed.
    EXPECT_NEAR(0.3f, f.Param("b")->GetValue(), 1e-5f);
    EXPECT_NEAR(0.1f, f.Param("m")->GetValue(), 1e-5f);
}

TEST(ModelLinkElements, StringAndCurveLinks)
{
    CModelFactoryFixture f;
    // f1(x)=2x and f2(x)=x+1, so at x=3 they give 6 and 4. prod uses the * mux for 24, copy
    // follows f2 for 4, and sum is pinned at 10.
    ASSERT_TRUE(f.ParseAll(Model(R"(
        <STRING id="s1" default="one"/><STRING id="s2" default="two"/><STRING id="t"/><STRING id="joined"/>
        <STRING id="shown"/><STRING id="fmt"/>
        <STRING_LINK from="s1" to="t"/>
        <STRING_MULTI_LINK from="s1;s2" to="joined" separator=", "/>
        <PARAM_TO_STRING_LINK from="a" to="shown"/>
        <PARAM_TO_STRING_LINK from="a" to="fmt" value_format=".3" content="{value}"/>
        <FORMULA_CURVE id="f1" formula="x*2"/><FORMULA_CURVE id="f2" formula="x+1"/>
        <CURVE id="prod"/><CURVE id="sum"/><CURVE id="copy"/>
        <CURVE_MULTI_LINK from="f1;f2" to="prod" mux_function="*"/>
        <CURVE_MULTI_LINK from="f1;f2" to="sum" mux_function="max"/>
        <CURVE_LINK from="f2" to="copy"/>)")))
        << DescribeMessages(f.log);
    auto text = [&](const char* id) {
        return std::string(SkinEngine::GetTypedObject<IConstStringObject>(f.model.GetObjects(), id, false)->GetValue());
    };
    auto curve = [&](const char* id, float x) {
        return SkinEngine::GetTypedObject<IConstCurveObject>(f.model.GetObjects(), id, false)->GetValue().Evaluate(x);
    };
    EXPECT_EQ("one", text("t"));
    EXPECT_EQ("one, two", text("joined"));
    // Only the start of the default text is fixed: it must begin with "0.3". The ".3" format gives
    // exactly three decimals, "0.300".
    EXPECT_EQ(0u, text("shown").find("0.3"));
    EXPECT_EQ("0.300", text("fmt"));
    EXPECT_FLOAT_EQ(6.0f * 4.0f, curve("prod", 3.0f));
    EXPECT_FLOAT_EQ(6.0f + 4.0f, curve("sum", 3.0f));
    EXPECT_FLOAT_EQ(4.0f, curve("copy", 3.0f));
    // Changing a source later rewrites joined and fmt straight away, with no tick needed.
    SkinEngine::GetTypedObject<IStringObject>(f.model.GetObjects(), "s2", false)->SetValue("three");
    EXPECT_EQ("one, three", text("joined"));
    f.Param("a")->SetValue(0.5f);
    EXPECT_EQ("0.500", text("fmt"));
}

// usePreParse is passed as Parse's second argument and parsed is the expected Parse result. kind,
// message and count describe the expected log entry and how many times it appears.
struct SMessageRow
{
    const char* name;
    const char* links;
    bool usePreParse;
    bool parsed;
    int kind;
    const char* message;
    int count;
};

TEST(ModelLinkElements, MessagesOfBadLinks)
{
    // With usePreParse on, a missing-attribute message is written twice, once per pass. An element
    // lacking both from and to reports only the missing to. Wrong object types fail the parse and
    // add the fatal line. A bad value_format logs a kind 1 entry, and the parse still succeeds.
    const SMessageRow rows[] = {
        {"missing from, both passes", R"(<PARAM_LINK to="b"/>)", true, false, 0,
         "PARAM_LINK: invalid link, missing from attribute.", 2},
        {"missing both names to", R"(<PARAM_LINK/>)", false, false, 0,
         "PARAM_LINK: invalid link, missing to attribute.", 1},
        {"multi-link missing to", R"(<CURVE_MULTI_LINK from="a"/>)", true, false, 0,
         "CURVE_MULTI_LINK: invalid link, missing to attribute.", 2},
        {"connection missing id1", R"(<PARAM_CONNECTION id2="b"/>)", true, false, 0,
         "PARAM_CONNECTION: invalid connection, missing id1 attribute.", 2},
        {"a string where a parameter is expected", R"(<STRING id="s"/><PARAM_LINK from="s" to="b"/>)", false, false, 0,
         "s: Unknown read only parameter identifier (wrong object type).", 1},
        {"the model failure is said", R"(<STRING id="s"/><PARAM_LINK from="s" to="b"/>)", false, false, 0,
         "Fatal error: model parsing failed", 1},
        {"a formula parameter as destination", R"(<FORMULA_PARAM id="f" formula="a*2"/><PARAM_LINK from="a" to="f"/>)",
         false, false, 0, "f: Unknown parameter identifier (wrong object type).", 1},
        {"a formula naming a model object", R"(<PARAM_LINK from="a" to="b" formula="c*x"/>)", false, false, 0,
         "Cannot create curve for link, invalid formula.", 1},
        {"an unsafe value format", R"(<STRING id="s"/><PARAM_TO_STRING_LINK from="a" to="s" value_format="abc"/>)",
         false, true, 1, "PARAM_TO_STRING_LINK, 'abc' : Invalid value format. Using default.", 1},
    };
    for (const SMessageRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        CModelFactoryFixture f;
        // Counts must match exactly, so a duplicated or missing message fails the row.
        EXPECT_EQ(row.parsed, f.factory.Parse(f.Write(Model(row.links)).c_str(), row.usePreParse));
        EXPECT_EQ(row.count, CountEntries(f.log, row.kind, row.message)) << DescribeMessages(f.log);
    }
}

TEST(ModelLinkElements, AFailedLinkLeavesTheOthersWorking)
{
    CModelFactoryFixture f;
    // The first link fails on a string source, yet the parse goes on: the second link still writes
    // a's 0.3 into c unscaled.
    EXPECT_FALSE(f.ParseAll(Model(R"(<STRING id="s"/><PARAM_LINK from="s" to="b"/><PARAM_LINK from="a" to="c"/>
                                     <PARAM_LINK from="a" to="m" formula="c*x"/>)")));
    EXPECT_NEAR(0.3f, f.Param("c")->GetValue(), 1e-5f);
    // The invalid formula leaves the identity response, and the link is still made.
    EXPECT_NEAR(0.3f, f.Param("m")->GetValue(), 1e-5f);
}

TEST(ModelLinkElements, ExposedPropertiesNeedAnIdAndSuccess)
{
    CModelFactoryFixture f;
    // Named links expose id.enabled, id.reverse and id.mode, and so does the connection k. The
    // link with the bad formula gets only enabled, and unnamed links get none.
    ASSERT_FALSE(f.ParseAll(Model(R"(<PARAM_LINK id="l" from="a" to="b" mode="diff"/>
                                     <PARAM_LINK from="a" to="c"/>
                                     <PARAM_LINK id="bad" from="a" to="m" formula="c*x"/>
                                     <PARAM_CONNECTION id="k" id1="w" id2="n"/>)")));
    for (const char* id : {"l.enabled", "l.reverse", "l.mode", "k.enabled", "k.reverse", "k.mode", "bad.enabled"})
        EXPECT_NE(nullptr, f.Param(id)) << id;
    EXPECT_EQ(nullptr, f.Param("bad.mode"));
    EXPECT_EQ(nullptr, f.Param(".enabled"));
    EXPECT_EQ(nullptr, f.Param(".mode"));
    // mode="diff" reads as 1.
    EXPECT_FLOAT_EQ(1.0f, f.Param("l.mode")->GetValue());

    // Disabling through the property stops the link.
    f.Param("k.enabled")->SetValue(0.0f);
    // With the connection disabled, moving w to 3 leaves n at its load value of 2.
    f.Param("w")->SetValue(3.0f);
    EXPECT_NEAR(2.0f, f.Param("n")->GetValue(), 1e-5f);
    // Reversing l at run time must still leave b finite.
    f.Param("l.reverse")->SetValue(1.0f);
    EXPECT_TRUE(std::isfinite(f.Param("b")->GetValue()));
}

} // namespace
} // namespace Tavro::Tests

namespace Tavro::Tests {
namespace {

// Links feeding each other through every kind settle within one change.
TEST(ModelLinkElements, TangledLinksSettle)
{
    // Every link kind is tied into cycles. a and b feed each other, s takes text from a, t and
    // itself, d multiplies itself by f1, and a connection joins a and c.
    CModelFactoryFixture f;
    // The parse result is not checked; only the finiteness of the values is.
    f.ParseAll(Model(R"(
        <STRING id="s"/><STRING id="t" default="x"/>
        <FORMULA_CURVE id="f1" formula="x*2"/><CURVE id="d"/>
        <PARAM_LINK id="l" from="a" to="b" formula="x*x" reverse="true" mode="diff"/>
        <PARAM_LINK from="b" to="a" trigger_condition="modify"/>
        <PARAM_TO_STRING_LINK from="a" to="s"/>
        <STRING_LINK from="t" to="s"/>
        <PARAM_MULTI_LINK from="a;b;a" to="c;b" mux_function="&lt;"/>
        <CURVE_MULTI_LINK from="f1;d" to="d" mux_function="*"/>
        <STRING_MULTI_LINK from="s;t" to="s" separator=", "/>
        <PARAM_CONNECTION id1="a" id2="c" normalized="true"/>)"));
    // 0, 0.5 and 1 cover both ends of a's range and its middle.
    for (float v : {0.0f, 0.5f, 1.0f})
    {
        f.Param("a")->SetValue(v);
        for (const char* id : {"a", "b", "c"})
            EXPECT_TRUE(std::isfinite(f.Param(id)->GetValue())) << id;
    }
    // Changing t pushes text through the string links, after which d must still evaluate to a
    // finite value.
    SkinEngine::GetTypedObject<IStringObject>(f.model.GetObjects(), "t", false)->SetValue("y");
    EXPECT_TRUE(std::isfinite(
        SkinEngine::GetTypedObject<IConstCurveObject>(f.model.GetObjects(), "d", false)->GetValue().Evaluate(1.0f)));
}

} // namespace
} // namespace Tavro::Tests
