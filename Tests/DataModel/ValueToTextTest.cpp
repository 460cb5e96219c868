/*
 * Table-driven checks of the parameter value formatters, each case under a SCOPED_TRACE that names
 * it. CParamValueToText fills the "{value}" placeholder of a content template with the number
 * printed by a printf-style format, optionally rounded to significant digits and scaled to an SI
 * prefix. CParamDataToText adds placeholders taken from a CParamInfo description it copies in, and
 * CEnumToText maps a rounded value onto one of a semicolon-separated list of labels. Changed
 * events are observed by attaching a CRecordingListener before an action and detaching it before
 * the listener goes out of scope, and the Text helper renders a formatter for one value.
 */
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "DataModel/DataModelTestSupport.h"
#include "Support/RecordingListener.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/DataModel/Objects/CEnumToText.h"
#include "Tavro/DataModel/Objects/CParamDataToText.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/Objects/CParamValueToText.h"

using DataModelTest::Text;
using Tavro::DataModel::Objects::CEnumToText;
using Tavro::DataModel::Objects::CParamDataToText;
using Tavro::DataModel::Objects::CParamInfo;
using Tavro::DataModel::Objects::CParamValueToText;
using Tavro::DataModel::Objects::IParamValueToText;
using Tavro::Tests::CRecordingListener;

namespace {

// Non-finite inputs, used to show that formatting and label lookup reject them rather than scaling
// or indexing with them.
const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Only "{{" is an escape; a lone "}" or "}}" stays literal, and a brace with no closing partner is
// copied as it is.
TEST(ValueToText, TemplateExpansion)
{
    struct Case
    {
        const char* contentTemplate;
        const char* expected;
    };
    // Text between a "{" and the next "}" is one placeholder, so "{a{value}" is the unknown name
    // "a{value" and is kept whole. Names match case-sensitively, and "{unit}" is unknown to this
    // class.
    const Case cases[] = {
        {"{value}", "1.50"},
        {"{value} {unit}", "1.50 {unit}"},
        {"a{{b", "a{b"},
        {"x{y", "x{y"},
        {"{{value}}", "{value}}"},
        {"{a{value}", "{a{value}"},
        {"}{value}}", "}1.50}"},
        {"{Value}", "{Value}"},
        {"{value}{value}", "1.501.50"},
        {"Gain: {value} dB", "Gain: 1.50 dB"},
        {"{", "{"},
        {"{{", "{"},
        {"}", "}"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.contentTemplate);
        // Each case builds a fresh formatter, so no state carries over from the previous template.
        const CParamValueToText formatter("%.2f", false, c.contentTemplate);
        EXPECT_EQ(c.expected, Text(formatter, 1.5f));
    }
    // A null template renders as an empty string, just as the "" case does.
    EXPECT_EQ("", Text(CParamValueToText("%.2f", false, nullptr), 1.5f));
}

TEST(ValueToText, NumberFormatting)
{
    struct Case
    {
        const char* format;
        bool siSuffix;
        int digits;
        float value;
        const char* expected;
    };
    // The prefix comes from the decimal exponent truncated toward zero, in groups of three. For
    // example, 0.0005 has log10 of about -3.3, which truncates to -3, so it prints as 0.50 with
    // "m". For 0.05, -1.3 truncates to -1, giving no prefix. Values past the "T" range, and
    // negative values, print unscaled.
    const Case cases[] = {
        // SI prefixes: truncated decimal exponent, positive values only.
        {"%.2f", true, -1, 2500.0f, "2.50k"},
        {"%.2f", true, -1, 0.0005f, "0.50m"},
        {"%.2f", true, -1, 0.05f, "0.05"},
        {"%.2f", true, -1, -2500.0f, "-2500.00"},
        {"%.2f", true, -1, 999.0f, "999.00"},
        {"%.2f", true, -1, 1000.0f, "1.00k"},
        {"%.2f", true, -1, 1.0e6f, "1.00M"},
        {"%.2f", true, -1, 2.5e9f, "2.50G"},
        {"%.2f", true, -1, 3.0e12f, "3.00T"},
        {"%.0f", true, -1, 2251799813685248.0f, "2251799813685248"},
        {"%.2f", true, -1, 0.001f, "1.00m"},
        {"%.2f", true, -1, 1.0e-6f, "1.00\xB5"},
        {"%.2f", true, -1, 2.0e-7f, "0.20\xB5"},
        {"%.2f", true, -1, 3.0e-10f, "0.30p"},
        {"%.2f", true, -1, 1.0e-13f, "0.00"},
        {"%.2f", true, -1, 0.0f, "0.00"},
        {"%.2f", true, -1, kNaN, "nan"},
        {"%.2f", true, -1, kInf, "inf"},
        // Significant digits.
        {"%.6f", false, 3, 123.456f, "123.000000"},
        {"%.6f", false, 3, 0.0f, "0.000000"},
        {"%.0f", false, 2, -1234.0f, "-1200"},
        {"%.6f", false, 2, 0.05678f, "0.060000"},
        {"%.2f", true, 3, 123456.0f, "123.00k"},
        {"%.2f", false, 0, 1.234f, "1.23"},
        {"%.2f", false, 3, kInf, "inf"},
        {"%.2f", false, 400, 1.5f, "1.50"},
        // Formats: usable ones print as printf does, others fall back to "%.2f".
        {"%5.1f", false, -1, 1.5f, "  1.5"},
        {"%%%.1f%%", false, -1, 1.5f, "%1.5%"},
        {"%lf", false, -1, 1.5f, "1.500000"},
        {"%+.1e", false, -1, 1.5f, "+1.5e+00"},
        {"abc", false, -1, 1.5f, "abc"},
        {"", false, -1, 1.5f, ""},
        {"%s", false, -1, 1.5f, "1.50"},
        {"%d", false, -1, 1.5f, "1.50"},
        {"%.1f%.1f", false, -1, 1.5f, "1.50"},
        {"%*f", false, -1, 1.5f, "1.50"},
        {"%123f", false, -1, 1.5f, "1.50"},
        {"%.100f", false, -1, 1.5f, "1.50"},
        {"%Lf", false, -1, 1.5f, "1.50"},
        {"%", false, -1, 1.5f, "1.50"},
        {"%.1fs%n", false, -1, 1.5f, "1.50"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.value));
        // The template is only "{value}", so the expected text is the number formatting alone.
        CParamValueToText formatter(c.format, c.siSuffix, "{value}");
        // Rounding happens before the prefix: 123456 at 3 digits is 123000, which prints as
        // 123.00k. A value of -1 or 0 leaves the number unrounded, and the 400-digit case shows
        // that a huge count has no visible effect.
        formatter.SetSignificantDigits(c.digits);
        EXPECT_EQ(c.expected, Text(formatter, c.value));
    }
}

// A literal prefix far longer than the number must come through untouched, together with the
// padded conversion.
TEST(ValueToText, LongLiteralTextAroundTheNumberIsKeptWhole)
{
    const std::string prefix(300, 'x');
    const CParamValueToText formatter((prefix + "%99.2f").c_str(), false, "{value}");
    const std::string text = Text(formatter, 3.0e38f);
    // The whole 300-character prefix comes first, and exactly 99 characters follow it, so neither
    // part is cut short.
    EXPECT_EQ(prefix, text.substr(0, prefix.size()));
    // "%99.2f" pads the 42 characters of the number to 99.
    EXPECT_EQ(prefix.size() + 99, text.size());
    EXPECT_EQ("0272.00", text.substr(text.size() - 7));
}

TEST(ValueToText, SettersFireOnlyOnChange)
{
    struct Case
    {
        const char* name;
        std::function<void(CParamValueToText&)> action;
        int expectedFirings;
    };
    // Each setter compares the new setting with the stored one and fires only when they differ.
    const Case cases[] = {
        {"same format", [](CParamValueToText& f) { f.SetValueFormat("%.2f"); }, 0},
        {"same format twice after a change",
         [](CParamValueToText& f) {
             f.SetValueFormat("%.1f");
             f.SetValueFormat("%.1f");
         },
         1},
        {"same template", [](CParamValueToText& f) { f.SetContent("{value}"); }, 0},
        {"other template", [](CParamValueToText& f) { f.SetContent("{value} ms"); }, 1},
        {"null template over a text", [](CParamValueToText& f) { f.SetContent(nullptr); }, 1},
        {"null template after an empty one",
         [](CParamValueToText& f) {
             // Together with the next line this fires once: the empty template differs from
             // "{value}", but null then counts as equal to the empty text.
             f.SetContent("");
             f.SetContent(nullptr);
         },
         1},
        {"same suffix", [](CParamValueToText& f) { f.SetValueSuffix(false); }, 0},
        {"other suffix", [](CParamValueToText& f) { f.SetValueSuffix(true); }, 1},
        {"same digits", [](CParamValueToText& f) { f.SetSignificantDigits(-1); }, 0},
        {"other digits", [](CParamValueToText& f) { f.SetSignificantDigits(3); }, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh formatter per case starts from "%.2f", no suffix, "{value}" and digits -1, the
        // baseline that the "same" cases repeat.
        CParamValueToText formatter("%.2f", false, "{value}");
        CRecordingListener listener;
        formatter.GetChangedEvent().AddListener(&listener);
        c.action(formatter);
        EXPECT_EQ(c.expectedFirings, listener.GetCount());
        formatter.GetChangedEvent().DetachListener(&listener);
    }
}

TEST(ValueToText, CloneCopiesTheSettingsWithItsOwnEvent)
{
    CParamValueToText original("%.1f", true, "{value}Hz");
    // With 2 digits, 1234 becomes 1200, and the SI suffix with "%.1f" turns that into "1.2k"
    // before "Hz" is appended from the template.
    original.SetSignificantDigits(2);
    CRecordingListener listener;
    original.GetChangedEvent().AddListener(&listener);

    std::unique_ptr<IParamValueToText> clone(original.Clone());
    EXPECT_EQ("1.2kHz", Text(*clone, 1234.0f));

    // Clone returns the interface type, so the cast both checks the concrete type and gives access
    // to the setters.
    auto* typed = dynamic_cast<CParamValueToText*>(clone.get());
    ASSERT_NE(nullptr, typed);
    // The clone has its own event and its own settings, so the listener on the original stays
    // silent and the original still prints "1.2kHz".
    typed->SetValueFormat("%.3f");
    EXPECT_EQ(0, listener.GetCount());
    EXPECT_EQ("1.2kHz", Text(original, 1234.0f));
    original.GetChangedEvent().DetachListener(&listener);
}

TEST(ParamDataToText, ExpandsThePlaceholdersOfTheDescription)
{
    CParamDataToText formatter("%.0f", false, "{min}..{max} {unit}");
    // Before any description is set, {min} and {max} print as 0 and {unit} as empty.
    EXPECT_EQ("0..0 ", Text(formatter, 5.0f));

    CRecordingListener listener;
    formatter.GetChangedEvent().AddListener(&listener);
    const CParamInfo delay(2, "Delay", "ms", "Delay time", nullptr, true, 0.0f, 10.0f, 2.0f);
    // SetParamInfo does no change check: setting the same description twice fires twice.
    formatter.SetParamInfo(delay);
    formatter.SetParamInfo(delay);
    EXPECT_EQ(2, listener.GetCount());
    EXPECT_EQ("0..10 ms", Text(formatter, 5.0f));
    // The range placeholders ignore the value passed in, so a negative value gives the same text.
    EXPECT_EQ("0..10 ms", Text(formatter, -3.0f));

    formatter.SetContent("{name}|{comment}|{default}|{value}|{text_value}|{unit}|{other}");
    // {value} uses "%.0f" and gives 3, while {text_value} gives 3.25 when the description has no
    // formatter of its own. The unknown {other} is kept verbatim.
    EXPECT_EQ("Delay|Delay time|2|3|3.25|ms|{other}", Text(formatter, 3.25f));

    // Significant digits and SI prefixes apply to the range and default too.
    formatter.SetValueSuffix(true);
    formatter.SetValueFormat("%.1f");
    formatter.SetContent("{min}/{max}/{default}");
    formatter.SetParamInfo(CParamInfo(2, "", "", "", nullptr, true, 0.0005f, 20000.0f, 1500.0f));
    EXPECT_EQ("0.5m/20.0k/1.5k", Text(formatter, 0.0f));
    formatter.GetChangedEvent().DetachListener(&listener);
}

TEST(ParamDataToText, TextValueUsesTheParameterOwnFormatter)
{
    // The labels start at value 0, so 1.0 picks "Triangle" and 7.0 is past the end.
    CEnumToText labels("Sine;Triangle;Square", 0);
    const CParamInfo wave(1, "Wave", nullptr, nullptr, &labels, false, 0.0f, 2.0f, 0.0f);
    CParamDataToText formatter("%.1f", false, "{text_value} {unit}{comment}");
    formatter.SetParamInfo(wave);

    // A null unit and a null comment both expand to empty text.
    EXPECT_EQ("Triangle ", Text(formatter, 1.0f));
    EXPECT_EQ("Out Of Bounds ", Text(formatter, 7.0f));

    // The description holds a clone of the labels.
    labels.SetLabels("a;b;c", 0);
    EXPECT_EQ("Triangle ", Text(formatter, 1.0f));
}

TEST(ParamDataToText, CloneKeepsTheSettingsButNotTheDescription)
{
    CParamDataToText formatter("%.0f", false, "{min}..{max} {unit}");
    formatter.SetParamInfo(CParamInfo(2, "", "ms", "", nullptr, true, 0.0f, 10.0f, 0.0f));
    std::unique_ptr<IParamValueToText> clone(formatter.Clone());
    ASSERT_NE(nullptr, dynamic_cast<CParamDataToText*>(clone.get()));
    // The clone keeps the format and template but starts with an empty description, hence "0..0 ".
    EXPECT_EQ("0..0 ", Text(*clone, 1.0f));
    EXPECT_EQ("0..10 ms", Text(formatter, 1.0f));
}

TEST(ParamDataToText, SetParamInfoOfItsOwnDescriptionIsSafe)
{
    CParamDataToText formatter("%.0f", false, "{max} {unit}");
    formatter.SetParamInfo(CParamInfo(2, "", "ms", "", nullptr, true, 0.0f, 10.0f, 0.0f));
    // The argument aliases the formatter's own description, so the assignment must not lose the
    // data it is reading from.
    formatter.SetParamInfo(formatter.GetParamInfo());
    EXPECT_EQ("10 ms", Text(formatter, 1.0f));
}

TEST(EnumToText, LabelLookup)
{
    struct Case
    {
        const char* labels;
        int first;
        float value;
        const char* expected;
    };
    // The index is the value rounded half up, minus the first value. For example, with first value
    // -1, -0.5 rounds to 0 (index 1, "Zero"), -1.4 rounds to -1 ("Neg") and -1.6 rounds to -2,
    // which is out of range. NaN, infinities and huge magnitudes are always out of range.
    const Case cases[] = {
        {"Sine;Triangle", 0, 0.0f, "Sine"},
        {"Sine;Triangle", 0, 0.6f, "Triangle"},
        {"Sine;Triangle", 0, 0.49f, "Sine"},
        {"Sine;Triangle", 0, 2.0f, "Out Of Bounds"},
        {"Sine;Triangle", 0, -0.4f, "Sine"},
        {"Sine;Triangle", 0, -0.6f, "Out Of Bounds"},
        {"Sine;Triangle", 1, 1.0f, "Sine"},
        {"Sine;Triangle", 1, 0.0f, "Out Of Bounds"},
        // Negative values round to the nearest integer as positive ones do.
        {"Neg;Zero;Pos", -1, -1.0f, "Neg"},
        {"Neg;Zero;Pos", -1, -1.4f, "Neg"},
        {"Neg;Zero;Pos", -1, -0.6f, "Neg"},
        {"Neg;Zero;Pos", -1, -0.4f, "Zero"},
        {"Neg;Zero;Pos", -1, -0.5f, "Zero"},
        {"Neg;Zero;Pos", -1, -1.6f, "Out Of Bounds"},
        {"Neg;Zero;Pos", -1, 0.0f, "Zero"},
        {"Neg;Zero;Pos", -1, 1.0f, "Pos"},
        {"Neg;Zero;Pos", -1, kNaN, "Out Of Bounds"},
        {"Neg;Zero;Pos", -1, 1.0e30f, "Out Of Bounds"},
        {"Neg;Zero;Pos", -1, -1.0e30f, "Out Of Bounds"},
        {"Neg;Zero;Pos", -1, kInf, "Out Of Bounds"},
        // Empty pieces are labels; an empty text has none.
        {";a;", 0, 0.0f, ""},
        {";a;", 0, 1.0f, "a"},
        {";a;", 0, 2.0f, ""},
        {";a;", 0, 3.0f, "Out Of Bounds"},
        {"a;;b", 0, 1.0f, ""},
        {"a;;b", 0, 2.0f, "b"},
        {"", 0, 0.0f, "Out Of Bounds"},
        {nullptr, 0, 0.0f, "Out Of Bounds"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.labels != nullptr ? c.labels : "<null>") + " @ " + std::to_string(c.value));
        // A null label text behaves like an empty one: no labels, so every value is out of range.
        const CEnumToText formatter(c.labels, c.first);
        EXPECT_EQ(c.expected, Text(formatter, c.value));
    }
}

TEST(EnumToText, SetLabelsReplacesTheListAndCloneIsIndependent)
{
    CEnumToText formatter("a;b;c;d", 0);
    EXPECT_EQ(4, formatter.GetLabelsCount());
    std::unique_ptr<IParamValueToText> clone(formatter.Clone());

    // The new first value shifts the lookup: 6 maps to index 1 ("y"), and 2 lies below 5, so it is
    // out of range.
    formatter.SetLabels("x;y", 5);
    EXPECT_EQ(2, formatter.GetLabelsCount());
    EXPECT_EQ(5, formatter.GetFirstValue());
    EXPECT_EQ("y", Text(formatter, 6.0f));
    EXPECT_EQ("Out Of Bounds", Text(formatter, 2.0f));

    // The clone made before SetLabels still holds its own four labels.
    EXPECT_EQ("c", Text(*clone, 2.0f));
    EXPECT_EQ("d", Text(*clone, 3.0f));

    // A label of its own as the new text.
    formatter.SetLabels(formatter.GetLabel(0), 0);
    EXPECT_EQ(1, formatter.GetLabelsCount());
    EXPECT_EQ("x", Text(formatter, 0.0f));
}

} // namespace
