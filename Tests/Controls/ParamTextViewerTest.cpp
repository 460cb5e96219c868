/*
 * These tests cover two classes. One is a text control that reads typed text as a number, clamps
 * it into the parameter's range, writes it to the parameter and then shows the formatted value
 * again. The other is a text viewer that formats a parameter through its formatter and republishes
 * the parameter's value and capture events. Both fixtures use a 20..20000 Hz float parameter at
 * 440 whose description formats with "%.1f", so every expected text is an exact string that Hz can
 * build. Listeners are attached in the fixture constructors and detached in the destructors, and
 * they record what each event call saw, in order.
 */
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Controls/ControlsTestSupport.h"
#include "Support/RecordingListener.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/DataModel/Controls/CParamTextControl.h"
#include "Tavro/DataModel/Controls/CParamTextViewer.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/CEnumToText.h"
#include "Tavro/DataModel/Objects/CParamValueToText.h"

using Tavro::DataModel::Controls::CParamTextControl;
using Tavro::DataModel::Controls::CParamTextViewer;
using Tavro::DataModel::Objects::CCaptureParam;
using Tavro::DataModel::Objects::CEnumToText;
using Tavro::DataModel::Objects::CParamValueToText;
using Tavro::Tests::CCaseName;
using Tavro::Tests::CEventLog;
using Tavro::Tests::CRecordingListener;
using Tavro::Tests::Describe;
using Tavro::Tests::kBoolType;
using Tavro::Tests::kFloatType;
using Tavro::Tests::kIntType;

namespace {

// A parameter whose description formats its value with a known formatter ("%.1f", "{value}"),
// so that the default template "{text_value} {unit}" gives exact texts such as "440.0 Hz".
CCaptureParam& DescribeWithText(CCaptureParam& param, int type, float minValue, float maxValue, const char* unit,
                                float value)
{
    // Describe's fifth argument is the minimum here, and the requested value is written last, once
    // the unit and formatter are in place.
    Describe(param, type, minValue, maxValue, minValue);
    param.GetParamInfo().SetUnit(unit);
    // "%.1f" gives one decimal and "{value}" makes the description's text just that number, so the
    // viewer's "{text_value} {unit}" becomes "440.0 Hz".
    param.GetParamInfo().SetValueToText(new CParamValueToText("%.1f", false, "{value}"), true);
    param.SetValue(value);
    return param;
}

std::string Hz(float value)
{
    char text[64];
    // This uses the same one-decimal format as the parameter's formatter, so Hz(20000) gives
    // "20000.0 Hz", which fits in the 64 bytes.
    std::snprintf(text, sizeof text, "%.1f Hz", static_cast<double>(value));
    return text;
}

// A frequency 20..20000 Hz at 440 with a text control on it; the control's value event
// records the text each listener call sees.
class ParamTextControlTest : public ::testing::Test
{
protected:
    // m_param is declared before m_control, so it already exists when the initializer describes it
    // and hands it to the control.
    ParamTextControlTest() : m_control(DescribeWithText(m_param, kFloatType, 20, 20000, "Hz", 440))
    {
        // The listener records the control's text at the moment of each call, so tests can see
        // intermediate texts and not only the final one.
        m_changed.SetAction([this] { m_seen.push_back(m_control.GetValue()); });
        m_control.GetValueChangedEvent().AddListener(&m_changed);
    }

    // Members are destroyed in reverse order, so m_changed dies before m_control; detaching here
    // keeps the control from holding a listener that no longer exists.
    ~ParamTextControlTest() override { m_control.GetValueChangedEvent().DetachListener(&m_changed); }

    CCaptureParam m_param;
    CParamTextControl m_control;
    CRecordingListener m_changed;
    std::vector<std::string> m_seen;
};

// ---- reading typed text

struct ParseCase
{
    const char* name;
    const char* text;
    float expectedValue;
};

// With the range 20..20000: "2k" reads 2 and clamps to 20; "512abc!?" stops at the junk; "1e999",
// "inf" and "nan" give the maximum; "-inf" and "-1e6" give the minimum. Text with no number leaves
// the value at 440. This covers empty, null, blank and a lone sign.
const ParseCase kParseCases[] = {
    {"LeadingBlanksExponentAndUnit", "  1e3 Hz", 1000},
    {"PlainNumber", "250", 250},
    {"UnitRightAfterTheNumber", "300Hz", 300},
    {"SILetterDoesNotScale", "2k", 20},
    {"NumberThenJunk", "512abc!?", 512},
    {"DecimalAndSign", "+1234.5", 1234.5f},
    {"NoNumberLeavesTheValue", "abc", 440},
    {"AboveTheRangeTakesTheMaximum", "50000", 20000},
    {"BelowTheRangeTakesTheMinimum", "5", 20},
    {"NegativeTakesTheMinimum", "-1e6", 20},
    {"OverflowTakesTheMaximum", "1e999", 20000},
    {"BeyondTheFloatRangeTakesTheMaximum", "1e300", 20000},
    {"InfinityTakesTheMaximum", "inf", 20000},
    {"MinusInfinityTakesTheMinimum", "-inf", 20},
    {"NaNTakesTheMaximum", "nan", 20000},
    {"EmptyLeavesTheValue", "", 440},
    {"NullLeavesTheValue", nullptr, 440},
    {"BlanksOnlyLeaveTheValue", "   ", 440},
    {"SignAloneLeavesTheValue", "-", 440},
};

class ParamTextControlParseTest : public ParamTextControlTest, public ::testing::WithParamInterface<ParseCase>
{
};

TEST_P(ParamTextControlParseTest, SetsTheClampedNumberAndShowsTheFormattedValue)
{
    const ParseCase& c = GetParam();
    // Each case checks the parameter value and also that the control shows that value formatted,
    // not the typed text.
    m_control.SetValue(c.text);

    EXPECT_FLOAT_EQ(c.expectedValue, m_param.GetValue());
    EXPECT_EQ(Hz(c.expectedValue), m_control.GetValue());
}

INSTANTIATE_TEST_SUITE_P(Table, ParamTextControlParseTest, ::testing::ValuesIn(kParseCases), CCaseName());

// Texts of 10 000 characters are read to their end and no further.
TEST_F(ParamTextControlTest, LongTextsAreReadWithinThemselves)
{
    // "7" followed by 9999 letters reads as 7, which clamps to 20.
    std::string digitThenJunk = "7" + std::string(9999, 'x');
    m_control.SetValue(digitThenJunk.c_str());
    EXPECT_FLOAT_EQ(20.0f, m_param.GetValue());

    // 10000 nines overflow and take the maximum, 20000.
    const std::string manyDigits(10000, '9');
    m_control.SetValue(manyDigits.c_str());
    EXPECT_FLOAT_EQ(20000.0f, m_param.GetValue());

    // Blanks alone hold no number, so the value stays at the 20000 set just before.
    const std::string blanks(10000, ' ');
    m_control.SetValue(blanks.c_str());
    EXPECT_FLOAT_EQ(20000.0f, m_param.GetValue());
    EXPECT_EQ(Hz(20000), m_control.GetValue());
}

// The typed text is shown only to the first listener calls; by the return the text is the
// formatted value again.
TEST_F(ParamTextControlTest, TypedTextRevertsToTheFormattedValue)
{
    // "abc" changes nothing in the parameter, so the first call sees the typed text and the second
    // sees the reverted "440.0 Hz".
    m_control.SetValue("abc");
    EXPECT_EQ((std::vector<std::string>{"abc", "440.0 Hz"}), m_seen);

    m_seen.clear();
    // A real number changes the parameter, which already reformats the text before the first
    // listener call, so both calls see "1000.0 Hz".
    m_control.SetValue("1000");
    EXPECT_EQ((std::vector<std::string>{"1000.0 Hz", "1000.0 Hz"}), m_seen);

    // The value the parameter already has: no parameter change, one event.
    m_seen.clear();
    m_control.SetValue("1000.0 Hz");
    EXPECT_EQ((std::vector<std::string>{"1000.0 Hz"}), m_seen);
}

// The control's own text typed back: the text is read before the control replaces it.
TEST_F(ParamTextControlTest, OwnTextCanBeTypedBack)
{
    m_param.SetValue(1234.5f);
    // GetValue's own buffer is passed back as the input, so the control must finish reading it
    // before it overwrites it.
    m_control.SetValue(m_control.GetValue());
    EXPECT_FLOAT_EQ(1234.5f, m_param.GetValue());
    EXPECT_STREQ("1234.5 Hz", m_control.GetValue());
}

TEST_F(ParamTextControlTest, SetValueBeginsNoGestureAndCaptureReachesTheParameter)
{
    // Typing a value writes it without opening a capture gesture on the parameter; only
    // BeginCapture and EndCapture do that.
    m_control.SetValue("500");
    EXPECT_FALSE(m_param.IsCaptured());

    m_control.BeginCapture();
    EXPECT_TRUE(m_param.IsCaptured());
    EXPECT_TRUE(m_control.IsCaptured());
    m_control.EndCapture();
    EXPECT_FALSE(m_param.IsCaptured());
}

TEST_F(ParamTextControlTest, ConnectMovesTheWritesToTheNewParameter)
{
    CCaptureParam other;
    DescribeWithText(other, kFloatType, 0, 1, "V", 0.5f);
    // Connecting to another parameter reformats at once with that parameter's unit and range, 0..1
    // V.
    m_control.Connect(&other);
    EXPECT_STREQ("0.5 V", m_control.GetValue());
    EXPECT_EQ(&other, &m_control.GetParam());

    m_control.SetValue("0.25");
    EXPECT_FLOAT_EQ(0.25f, other.GetValue());
    // The old parameter keeps 440; writes go only to the connected one.
    EXPECT_FLOAT_EQ(440.0f, m_param.GetValue());

    // A null connection is ignored and the control stays on `other`.
    m_control.Connect(nullptr);
    EXPECT_EQ(&other, &m_control.GetParam());
    // `other` is a local that dies at the end of the test, while the fixture's control outlives
    // it, so the control is pointed back at m_param first.
    m_control.Connect(&m_param);
}

// An enumeration shows its labels and reads their numbers, not the labels.
TEST(ParamTextControlEnumTest, ReadsNumbersNotLabels)
{
    CCaptureParam param;
    Describe(param, kIntType, 0, 2, 0);
    param.GetParamInfo().SetValueToText(new CEnumToText("Sine;Square;Saw", 0), true);
    param.SetValue(1);
    CParamTextControl control(param);
    // The empty unit still leaves the template's space after the label, so the text is "Square ".
    EXPECT_STREQ("Square ", control.GetValue());

    // Labels are not read back: "Saw" holds no number, so the value stays 1, while "2" selects
    // Saw.
    control.SetValue("Saw");
    EXPECT_FLOAT_EQ(1.0f, param.GetValue());
    control.SetValue("2");
    EXPECT_FLOAT_EQ(2.0f, param.GetValue());
    EXPECT_STREQ("Saw ", control.GetValue());
}

// ---- formatting and its events

class ParamTextViewerTest : public ::testing::Test
{
protected:
    // The three listeners write their names into one shared log, so a test can check the order of
    // begin, changed and end.
    ParamTextViewerTest()
        : m_viewer(DescribeWithText(m_param, kFloatType, 20, 20000, "Hz", 440)),
          m_changed("changed", &m_log),
          m_begin("begin", &m_log),
          m_end("end", &m_log)
    {
        m_viewer.GetValueChangedEvent().AddListener(&m_changed);
        m_viewer.GetCaptureBeginEvent().AddListener(&m_begin);
        m_viewer.GetCaptureEndEvent().AddListener(&m_end);
    }

    ~ParamTextViewerTest() override
    {
        m_viewer.GetValueChangedEvent().DetachListener(&m_changed);
        m_viewer.GetCaptureBeginEvent().DetachListener(&m_begin);
        m_viewer.GetCaptureEndEvent().DetachListener(&m_end);
    }

    CCaptureParam m_param;
    CParamTextViewer m_viewer;
    CEventLog m_log;
    CRecordingListener m_changed;
    CRecordingListener m_begin;
    CRecordingListener m_end;
};

TEST_F(ParamTextViewerTest, DefaultTemplateIsTheDescriptionsTextAndUnit)
{
    EXPECT_STREQ("440.0 Hz", m_viewer.GetValue());
    EXPECT_STREQ("{text_value} {unit}", m_viewer.GetFormatter().GetContent());
    EXPECT_STREQ("%.1f", m_viewer.GetFormatter().GetValueFormat());
}

struct ChangeCase
{
    const char* name;
    float value;
    int expectedEvents;
    const char* expectedText;
};

// 440.01 still formats as "440.0", so the text is unchanged and no event fires. 440.06 rounds to
// "440.1" and fires once. 1e9 clamps to 20000 and fires once.
const ChangeCase kChangeCases[] = {
    {"TooSmallToAlterTheTextFiresNothing", 440.01f, 0, "440.0 Hz"},
    {"SameValueFiresNothing", 440.0f, 0, "440.0 Hz"},
    {"VisibleChangeFiresOnce", 440.06f, 1, "440.1 Hz"},
    {"ClampedChangeFiresOnce", 1e9f, 1, "20000.0 Hz"},
};

class ParamTextViewerChangeTest : public ParamTextViewerTest, public ::testing::WithParamInterface<ChangeCase>
{
};

TEST_P(ParamTextViewerChangeTest, FiresOnlyWhenTheTextChanges)
{
    const ChangeCase& c = GetParam();
    m_param.SetValue(c.value);
    EXPECT_EQ(c.expectedEvents, m_changed.GetCount());
    EXPECT_STREQ(c.expectedText, m_viewer.GetValue());
}

INSTANTIATE_TEST_SUITE_P(Table, ParamTextViewerChangeTest, ::testing::ValuesIn(kChangeCases), CCaseName());

TEST_F(ParamTextViewerTest, FormatterSettingsReformatOnce)
{
    // Every formatter setting reformats at once. A change of text fires once, and the same content
    // set again fires nothing.
    m_viewer.GetFormatter().SetContent("{value} of {max}");
    EXPECT_EQ(1, m_changed.GetCount());
    EXPECT_STREQ("440.0 of 20000.0", m_viewer.GetValue());

    m_viewer.GetFormatter().SetContent("{value} of {max}");
    EXPECT_EQ(1, m_changed.GetCount());

    // The value format applies to every number in the template, {max} included.
    m_viewer.GetFormatter().SetValueFormat("%.3f");
    EXPECT_EQ(2, m_changed.GetCount());
    EXPECT_STREQ("440.000 of 20000.000", m_viewer.GetValue());

    // A setting that leaves the text as it was fires nothing.
    m_viewer.GetFormatter().SetContent("{value} of {max} ");
    m_viewer.GetFormatter().SetContent("{value} of {max}");
    EXPECT_EQ(4, m_changed.GetCount());
}

TEST_F(ParamTextViewerTest, DescriptionChangesReformat)
{
    // Changes made to the description, like the unit here or the name below, reformat the viewer
    // without any call on it.
    m_param.GetParamInfo().SetUnit("kHz");
    EXPECT_STREQ("440.0 kHz", m_viewer.GetValue());
    EXPECT_EQ(1, m_changed.GetCount());

    m_viewer.GetFormatter().SetContent("{name}: {text_value}");
    m_param.GetParamInfo().SetName("Rate");
    EXPECT_STREQ("Rate: 440.0", m_viewer.GetValue());
}

TEST_F(ParamTextViewerTest, HostGestureIsRepublished)
{
    EXPECT_FALSE(m_viewer.IsCaptured());
    m_param.BeginCapture();
    EXPECT_TRUE(m_viewer.IsCaptured());
    m_param.SetValue(1000);
    m_param.EndCapture();
    EXPECT_FALSE(m_viewer.IsCaptured());
    // Begin and end come from the parameter's gesture, and the value change between them fires the
    // single "changed".
    EXPECT_EQ("begin changed end", m_log.Joined());
}

TEST_F(ParamTextViewerTest, ConnectShowsTheNewParameterOnly)
{
    CCaptureParam other;
    DescribeWithText(other, kFloatType, 0, 100, "%", 12.5f);
    // Connecting fires one changed event, for the new text.
    m_viewer.Connect(&other);
    EXPECT_STREQ("12.5 %", m_viewer.GetValue());
    EXPECT_EQ(1, m_changed.GetCount());
    EXPECT_EQ(&other, &m_viewer.GetParam());

    // Nothing of the old parameter reaches the viewer any more.
    m_param.SetValue(1000);
    m_param.GetParamInfo().SetUnit("kHz");
    m_param.BeginCapture();
    m_param.EndCapture();
    EXPECT_EQ("changed", m_log.Joined());
    EXPECT_FALSE(m_viewer.IsCaptured());

    other.SetValue(50);
    EXPECT_STREQ("50.0 %", m_viewer.GetValue());

    m_viewer.Connect(nullptr);
    EXPECT_EQ(&other, &m_viewer.GetParam());
    // `other` is destroyed before the fixture's viewer, so the viewer is pointed back at m_param.
    m_viewer.Connect(&m_param);
}

// The number format is chosen once, from the type of the parameter given at construction.
struct NumberFormatCase
{
    const char* name;
    int constructionType;
    int connectedType; // -1: not rebound
    float value;
    const char* expectedText;
};

// The last two cases build the viewer on one type and connect it to the other. The decimals stay
// those of the construction type: "3.0" for a float, "3" for an integer, even with 3.25.
const NumberFormatCase kNumberFormatCases[] = {
    {"IntegerUsesNoDecimals", kIntType, -1, 3, "3"},
    {"BooleanUsesNoDecimals", kBoolType, -1, 1, "1"},
    {"CodeOnlyBooleanUsesNoDecimals", Tavro::Tests::kCodeOnlyBoolType, -1, 1, "1"},
    {"FloatUsesOneDecimal", kFloatType, -1, 3, "3.0"},
    {"FloatKeepsOneDecimalOnAnInteger", kFloatType, kIntType, 3, "3.0"},
    {"IntegerKeepsNoDecimalsOnAFloat", kIntType, kFloatType, 3.25f, "3"},
};

class ParamTextViewerNumberFormatTest : public ::testing::TestWithParam<NumberFormatCase>
{
};

TEST_P(ParamTextViewerNumberFormatTest, ChosenAtConstruction)
{
    const NumberFormatCase& c = GetParam();
    CCaptureParam first;
    Describe(first, c.constructionType, 0, 10, 0);
    first.SetValue(c.value);
    CParamTextViewer viewer(first);

    CCaptureParam second;
    // A connectedType of -1 keeps the viewer on the parameter it was built with.
    if (c.connectedType >= 0)
    {
        Describe(second, c.connectedType, 0, 10, 0);
        second.SetValue(c.value);
        viewer.Connect(&second);
    }
    // With only "{value}" in the template, the expected text is the bare number with no unit.
    viewer.GetFormatter().SetContent("{value}");

    EXPECT_STREQ(c.expectedText, viewer.GetValue());
    // `second` is declared after the viewer and is destroyed before it, so the viewer is pointed
    // back at `first`.
    viewer.Connect(&first);
}

INSTANTIATE_TEST_SUITE_P(Table, ParamTextViewerNumberFormatTest, ::testing::ValuesIn(kNumberFormatCases), CCaseName());

} // namespace
