/*
 * Parses model descriptions written as XML through CModelFactoryFixture and checks what the
 * factory registers in the model: parameter types and ranges, derived ids such as enumeration
 * label strings, the persistent and exposed lists, formula objects that follow their sources,
 * messages for refused elements, and enumerations with many or empty labels. Each test builds its
 * own fixture, so no state passes between tests. Objects are fetched by id after parsing. Changes
 * made afterwards, through SetValue on a source or on a label string, are checked through the
 * objects that were already built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SkinModelFactoryTestSupport.h"
#include "Support/FunctionCommand.h"
#include "Support/MessageLogMatcher.h"
#include "Tavro/DataModel/Objects/CCurveInfo.h"
#include "Tavro/DataModel/Objects/IConstSurfaceInfo.h"
#include "Tavro/Math/IBinaryFunction.h"
#include "Tavro/Math/IFunction.h"

namespace Tavro::Tests {
namespace {

using namespace SkinEngine::SkinModelTypes;

// Asks the description's value-to-text converter to allocate the label for value, copies it into a
// std::string and releases the buffer with delete[].
std::string Shown(const DataModel::Objects::IConstParamInfo& info, float value)
{
    char* text = nullptr;
    info.GetValueToText().ToText(&text, value);
    std::string shown(text);
    delete[] text;
    return shown;
}

// Typed lookup of id among the model's objects through GetTypedObject, with false as its last
// argument; callers check for null only where the rest of the test depends on the object.
template <class TKind>
TKind* Get(CModelFactoryFixture& f, const char* id)
{
    return SkinEngine::GetTypedObject<TKind>(f.model.GetObjects(), id, false);
}

// One element of each kind, linked by reference: f, fc and fs read a; cv and sv sample fc and fs
// at a (and bare); the histories follow a and fc; anim drives bare. Several attributes here are
// the worked inputs for the expectations below.
const char* const kModel = R"(<MODEL>
    <PARAM id="gain" type="enumeration" min="0" enum_values="a;b;c" persistent="true"/>
    <PARAM id="wide" type="enumeration" min="0" max="5" enum_values="a;b;c"/>
    <PARAM id="bare"/>
    <PARAM id="flag" type="boolean" default="1" exposed="true"/>
    <PARAM id="a" default="5" max="10" name="Amount" unit="dB" comment="how much"/>
    <PARAM id="odd" min="nan" max="inf" default="1e99"/>
    <PARAM id="upside" min="4" max="1" default="2"/>
    <FORMULA_PARAM id="f" formula="a*2" max="100"/>
    <CURVE id="c" y_type="enumeration" y_min="1" y_enum_values="lo;hi" y_default="2" x_max="3"/>
    <FORMULA_CURVE id="fc" variable="t" formula="t*a"/>
    <FORMULA_SURFACE id="fs" formula="x+y*a" z_max="9"/>
    <STRING id="s" default="hello" name="Label" persistent="true"/>
    <CURVE_VALUE_PARAM id="cv" curve_id="fc" x_param_id="a" persistent="true"/>
    <SURFACE_VALUE_PARAM id="sv" surface_id="fs" x_param_id="a" y_param_id="bare"/>
    <CURVE_FROM_PARAM_OVER_TIME id="hist" param_id="a" name="History" paused="true"/>
    <SURFACE_FROM_CURVE_OVER_TIME id="shist" curve_id="fc"/>
    <PARAM_ANIMATOR id="anim" param_id="bare" refresh_time_ms="20" enabled="false"/>
  </MODEL>)";

TEST(ModelObjectElements, AModelFileBuildsTheObjectsItDescribes)
{
    CModelFactoryFixture f;
    ASSERT_TRUE(f.ParseAll(kModel)) << DescribeMessages(f.log);

    // One expected parameter: type code (1 for enumeration, 0 for boolean, 2 for the rest of this
    // table), range, default and current value.
    struct SParam
    {
        const char* id;
        int type;
        float min;
        float max;
        float defaultValue;
        float value;
    };
    // "odd": non-finite numbers count as absent; "upside": a minimum above the maximum is kept
    // as written, and the value still lands on a finite number.
    const SParam params[] = {
        {"gain", 1, 0, 2, 0, 0}, {"wide", 1, 0, 2, 0, 0}, {"bare", 2, 0, 0, 0, 0},
        {"flag", 0, 0, 1, 1, 1}, {"a", 2, 0, 10, 5, 5},   {"odd", 2, 0, 0, 0, 0},
        {"f", 2, 0, 100, 0, 10}, {"cv", 2, 0, 0, 0, 25},  {"upside", 2, 4, 1, 2, 1},
    };
    // Worked rows: gain has three labels from min 0, so its max becomes 2; wide asks for max 5 yet
    // still ends at 2; f is a*2 with a at 5, giving 10; cv samples fc = t*a at t = a = 5, giving
    // 25; upside keeps min 4 and max 1, and its value ends at 1.
    for (const SParam& p : params)
    {
        SCOPED_TRACE(p.id);
        IConstParamObject* param = f.ConstParam(p.id);
        ASSERT_NE(nullptr, param);
        EXPECT_EQ(p.type, param->GetInfo().GetType());
        EXPECT_FLOAT_EQ(p.min, param->GetInfo().GetMinValue());
        EXPECT_FLOAT_EQ(p.max, param->GetInfo().GetMaxValue());
        EXPECT_FLOAT_EQ(p.defaultValue, param->GetInfo().GetDefaultValue());
        EXPECT_FLOAT_EQ(p.value, param->GetValue());
    }
    // Only "wide" gives a range that its labels contradict.
    EXPECT_EQ(1, CountEntries(f.log, 1,
                              "the number of values in the enumeration list is different from specified "
                              "min/max range"))
        << DescribeMessages(f.log);
    // Value 1 on gain, whose labels start at min 0, is the second label.
    EXPECT_EQ("b", Shown(f.ConstParam("gain")->GetInfo(), 1.0f));
    EXPECT_STREQ("Amount", f.ConstParam("a")->GetInfo().GetName());
    EXPECT_STREQ("dB", f.ConstParam("a")->GetInfo().GetUnit());
    EXPECT_STREQ("how much", f.ConstParam("a")->GetInfo().GetComment());
    ASSERT_NE(nullptr, f.ConstParam("sv"));
    // sv samples fs = x+y*a at x = a = 5 and y = bare = 0, so 5 + 0*5 = 5.
    EXPECT_FLOAT_EQ(5.0f, f.ConstParam("sv")->GetValue());

    // Derived ids, persistence and exposure.
    IConstStringObject* labels = Get<IConstStringObject>(f, "gain.enum_values");
    ASSERT_NE(nullptr, labels);
    EXPECT_STREQ("a;b;c", labels->GetValue());
    // The y-axis labels of curve c are registered under the derived id cy_.enum_values.
    EXPECT_NE(nullptr, Get<IConstStringObject>(f, "cy_.enum_values"));
    EXPECT_STREQ("hello", Get<IConstStringObject>(f, "s")->GetValue());
    // Both gain and s set persistent="true", so both are found in the persistent list.
    for (const char* id : {"gain", "s"})
        EXPECT_NE(nullptr, f.model.GetPersistentObjects().Find(id)) << id;
    // CURVE_VALUE_PARAM records neither attribute.
    EXPECT_EQ(nullptr, f.model.GetPersistentObjects().Find("cv"));
    // Only flag sets exposed="true" in the model text.
    EXPECT_NE(nullptr, f.model.GetExposedObjects().Find("flag"));

    // Formula objects follow their sources after the link phase.
    IParamObject* a = f.Param("a");
    int notified = 0;
    // Counts value-changed notifications from f while a changes; it is detached again before the
    // command leaves scope.
    Testing::CFunctionCommand count([&] { ++notified; });
    f.ConstParam("f")->GetValueChangedEvent().AttachListener(&count);
    // With a at 3, f = a*2 = 6, reached through exactly one notification.
    a->SetValue(3.0f);
    EXPECT_FLOAT_EQ(6.0f, f.ConstParam("f")->GetValue());
    EXPECT_EQ(1, notified);
    f.ConstParam("f")->GetValueChangedEvent().DetachListener(&count);
    // With a now 3: fc = t*a at t 0.5 gives 1.5, and fs = x+y*a at (1, 2) gives 1 + 2*3 = 7.
    EXPECT_FLOAT_EQ(1.5f, Get<IConstCurveObject>(f, "fc")->GetValue().Evaluate(0.5f));
    EXPECT_FLOAT_EQ(1.0f + 2.0f * 3.0f, Get<IConstSurfaceObject>(f, "fs")->GetValue().Evaluate(1.0f, 2.0f));
    EXPECT_FLOAT_EQ(9.0f, Get<IConstSurfaceObject>(f, "fs")->GetInfo().GetZInfo().GetMaxValue());

    // Curves: axes, default value, history objects.
    IConstCurveObject* c = Get<IConstCurveObject>(f, "c");
    ASSERT_NE(nullptr, c);
    EXPECT_FLOAT_EQ(3.0f, c->GetInfo().GetXInfo().GetMaxValue());
    // The y axis is an enumeration from min 1 with two labels, so its max is 2; y_default 2 makes
    // the curve evaluate to 2 at any x, here 0.7.
    EXPECT_FLOAT_EQ(2.0f, c->GetInfo().GetYInfo().GetMaxValue());
    EXPECT_FLOAT_EQ(2.0f, c->GetValue().Evaluate(0.7f));
    IConstCurveObject* history = Get<IConstCurveObject>(f, "hist");
    ASSERT_NE(nullptr, history);
    EXPECT_STREQ("History", history->GetInfo().GetName());
    EXPECT_NE(nullptr, Get<IConstSurfaceObject>(f, "shist"));
    IParamObject* anim = f.Param("anim");
    ASSERT_NE(nullptr, anim);

    // Exposed properties: paused, enabled and refresh time, with their current values.
    struct SProperty
    {
        const char* id;
        float value;
        float defaultValue;
    };
    // anim.refresh_time_ms reads the written 20 while its default stays 50; shist sets no paused
    // attribute, so it reads 0.
    const SProperty properties[] = {
        {"hist.paused", 1, 1}, {"anim.enabled", 0, 0}, {"anim.refresh_time_ms", 20, 50}, {"shist.paused", 0, 0}};
    for (const SProperty& p : properties)
    {
        SCOPED_TRACE(p.id);
        IParamObject* property = f.Param(p.id);
        ASSERT_NE(nullptr, property);
        EXPECT_FLOAT_EQ(p.value, property->GetValue());
        EXPECT_FLOAT_EQ(p.defaultValue, property->GetInfo().GetDefaultValue());
    }
}

TEST(ModelObjectElements, FormulaObjectsNamingThemselvesOrEachOtherSettle)
{
    CModelFactoryFixture f;
    ASSERT_TRUE(f.ParseAll(R"(<MODEL>
        <PARAM id="a" max="10" default="1"/>
        <FORMULA_PARAM id="self" formula="self+a"/>
        <FORMULA_PARAM id="p" formula="q+a"/>
        <FORMULA_PARAM id="q" formula="p*0.5"/>
      </MODEL>)"))
        << DescribeMessages(f.log);
    // Changing a makes the formulas re-evaluate: self refers to itself, and p and q to each other,
    // yet each must end on a finite value.
    f.Param("a")->SetValue(2.0f);
    for (const char* id : {"self", "p", "q"})
        EXPECT_TRUE(std::isfinite(f.ConstParam(id)->GetValue())) << id;
}

TEST(ModelObjectElements, ARefusedObjectTakesItsEnumerationStringAlong)
{
    // The string's builder would write into the description of the refused parameter.
    CModelFactoryFixture f;
    // STRING p takes the id p first, so PARAM p is refused; together with the second r this makes
    // ParseAll report failure.
    EXPECT_FALSE(f.ParseAll(R"(<MODEL>
        <STRING id="p"/>
        <PARAM id="p" type="enumeration" enum_values="a;b"/>
        <PARAM id="r" type="enumeration" enum_values="x;y"/>
        <PARAM id="r" type="enumeration" enum_values="u;v"/>
      </MODEL>)"));
    // The refused p leaves no label string behind.
    EXPECT_EQ(nullptr, f.model.GetObjects().Find("p.enum_values"));
    // The first "r" keeps its labels; the second could not register its string.
    IStringObject* labels = Get<IStringObject>(f, "r.enum_values");
    ASSERT_NE(nullptr, labels);
    EXPECT_STREQ("x;y", labels->GetValue());
    // Value 1 on r (min 0) shows the second label; after the string is rewritten to m;n, the same
    // value shows n, so the description reads its labels from the string object.
    EXPECT_EQ("y", Shown(f.ConstParam("r")->GetInfo(), 1.0f));
    labels->SetValue("m;n");
    EXPECT_EQ("n", Shown(f.ConstParam("r")->GetInfo(), 1.0f));
}

TEST(ModelObjectElements, ACurveAxisEnumerationFollowsItsStringAfterTheDescriptionWasCopied)
{
    CModelFactoryFixture f;
    ASSERT_TRUE(f.ParseAll(R"(<MODEL><CURVE id="c" y_type="enumeration" y_min="1" y_enum_values="lo;hi"/></MODEL>)"))
        << DescribeMessages(f.log);
    IConstCurveObject* c = Get<IConstCurveObject>(f, "c");
    ASSERT_NE(nullptr, c);
    // With y_min 1 and labels lo;hi, value 2 is the second label.
    EXPECT_EQ("hi", Shown(c->GetInfo().GetYInfo(), 2.0f));
    IStringObject* labels = Get<IStringObject>(f, "cy_.enum_values");
    ASSERT_NE(nullptr, labels);
    // Editing the label string changes what the curve's own description shows.
    labels->SetValue("down;up");
    EXPECT_EQ("up", Shown(c->GetInfo().GetYInfo(), 2.0f));
    // A copy of the description made after the edit shows down for value 1, so the copy reads the
    // same string.
    DataModel::Objects::CCurveInfo copy(c->GetInfo());
    EXPECT_EQ("down", Shown(copy.GetYInfo(), 1.0f));
}

TEST(ModelObjectElements, ThePrePassDeclaresOnlyWhatIsMarkedOrReferred)
{
    CModelFactoryFixture f;
    // f.Write stores the model in a file; Parse with true as its second argument runs the pass
    // this test checks, in which ids are declared rather than built.
    const std::string path = f.Write(R"(<MODEL>
        <PARAM id="lonely"/>
        <PARAM id="kept" persistent="true"/>
        <PARAM id="src"/>
        <PARAM id="unused"/>
        <FORMULA_CURVE id="fc" variable="t" formula="g(t)+t*src" exposed="true"/>
        <CURVE id="g"/>
        <CURVE_FROM_PARAM_OVER_TIME id="h" param_id="unused"/>
      </MODEL>)");
    ASSERT_TRUE(f.factory.Parse(path.c_str(), true)) << DescribeMessages(f.log);
    // A reference is declared whether or not its element is built: "unused" comes with "h".
    for (const char* id : {"kept", "src", "fc", "g", "unused"})
        EXPECT_NE(nullptr, f.model.GetObjects().Find(id)) << id;
    for (const char* id : {"lonely", "h"})
        EXPECT_EQ(nullptr, f.model.GetObjects().Find(id)) << id;
    // The pre-pass reads the formula with the variable x, so t is declared as a name (the
    // building pass still uses t as the variable: see the model file test).
    EXPECT_TRUE(f.model.GetExposure().IsExposed("t"));
    EXPECT_FALSE(f.model.GetExposure().IsExposed("x"));
}

TEST(ModelObjectElements, FailingElementsSayWhyAndKeepWhatTheyBuilt)
{
    struct SCase
    {
        const char* element;
        const char* message; // null: no message
        const char* kept;    // an id that stays registered, or null
    };
    // Each element is parsed alone in a fresh fixture; a kept id stays registered even though its
    // element failed on a missing reference.
    const SCase cases[] = {
        {R"(<PARAM/>)", "Cannot create parameter, id field is empty.", nullptr},
        {R"(<FORMULA_PARAM id="p" formula="1+"/>)", "Cannot create param, invalid formula.", nullptr},
        {R"(<FORMULA_PARAM formula="1"/>)", "Cannot create param, id field is empty.", nullptr},
        {R"(<FORMULA_CURVE id="c" formula="(x"/>)", "Cannot create curve, invalid formula.", nullptr},
        {R"(<FORMULA_SURFACE id="s" formula="x+"/>)", "Cannot create surface, invalid formula.", nullptr},
        {R"(<FORMULA_SURFACE formula="x"/>)", "Cannot create surface, id field is empty.", nullptr},
        {R"(<CURVE id=""/>)", "Cannot create curve, id field is empty.", nullptr},
        {R"(<STRING/>)", "Cannot create string, id field is empty.", nullptr},
        {R"(<CURVE_VALUE_PARAM id="cv" curve_id="c"/>)", "Cannot create curve, an id field is missing.", "cv"},
        {R"(<SURFACE_VALUE_PARAM id="sv" surface_id="s" x_param_id="x"/>)",
         "Cannot create surface, an id field is missing.", "sv"},
        {R"(<CURVE_FROM_PARAM_OVER_TIME/>)", "Cannot create curve, id field is empty.", nullptr},
        {R"(<SURFACE_FROM_CURVE_OVER_TIME curve_id="c"/>)", "Cannot create surface, id field is empty.", nullptr},
        {R"(<PARAM_ANIMATOR id="an" param_id=""/>)", "Cannot create parameter animator, id field is empty.", nullptr},
        {R"(<PARAM_ANIMATOR param_id="p"/>)", "Cannot create parameter animator, id field is empty.", nullptr},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.element);
        CModelFactoryFixture f;
        EXPECT_FALSE(f.ParseAll(std::string("<MODEL>") + c.element + "</MODEL>"));
        // Exactly one level-0 message with this text, whatever else the log holds.
        EXPECT_EQ(1, CountEntries(f.log, 0, c.message)) << DescribeMessages(f.log);
        if (c.kept != nullptr)
        {
            EXPECT_NE(nullptr, f.model.GetObjects().Find(c.kept));
        }
    }
}

TEST(ModelObjectElements, HistoriesWithoutASourceStayOverThePlaceholder)
{
    CModelFactoryFixture f;
    // No param_id or curve_id, with durations and refresh times that are negative, zero or the
    // largest int; parsing must still succeed.
    ASSERT_TRUE(f.ParseAll(R"(<MODEL>
        <CURVE_FROM_PARAM_OVER_TIME id="h" duration_ms="-5" refresh_time_ms="0"/>
        <SURFACE_FROM_CURVE_OVER_TIME id="s" duration_ms="2147483647" refresh_time_ms="-3"/>
        <PARAM id="target" max="1"/>
        <PARAM_ANIMATOR id="an" param_id="target" duration_ms="0" refresh_time_ms="0"/>
      </MODEL>)"))
        << DescribeMessages(f.log);
    EXPECT_NE(nullptr, Get<IConstCurveObject>(f, "h"));
    EXPECT_NE(nullptr, Get<IConstSurfaceObject>(f, "s"));
    // A few ticks run over the placeholders without a finding.
    f.timers.Tick(5);
}

TEST(ModelObjectElements, EnumerationsOfManyOrEmptyLabels)
{
    std::string many;
    // Builds 0;1;...;4999: a separator goes before every label but the first.
    for (int i = 0; i < 5000; ++i)
        many += (i == 0 ? "" : ";") + std::to_string(i);
    CModelFactoryFixture f;
    ASSERT_TRUE(f.ParseAll("<MODEL><PARAM id=\"m\" type=\"enumeration\" min=\"2\" enum_values=\"" + many +
                           "\"/><PARAM id=\"e\" type=\"enumeration\" enum_values=\";;\"/></MODEL>"))
        << DescribeMessages(f.log);
    // With min 2 and 5000 labels the max is 2 + 4999 = 5001; value 2 maps to the first label and
    // 5001 to the last.
    EXPECT_FLOAT_EQ(2.0f, f.ConstParam("m")->GetInfo().GetMinValue());
    EXPECT_FLOAT_EQ(5001.0f, f.ConstParam("m")->GetInfo().GetMaxValue());
    EXPECT_EQ("0", Shown(f.ConstParam("m")->GetInfo(), 2.0f));
    EXPECT_EQ("4999", Shown(f.ConstParam("m")->GetInfo(), 5001.0f));
    // ";;" gives three empty labels from min 0, so the max is 2 and value 1 shows an empty string.
    EXPECT_FLOAT_EQ(2.0f, f.ConstParam("e")->GetInfo().GetMaxValue());
    EXPECT_EQ("", Shown(f.ConstParam("e")->GetInfo(), 1.0f));
}

} // namespace
} // namespace Tavro::Tests
