/*
 * Tests the parameter description, which holds a type, three texts, a range, a default value and a
 * value formatter that is either owned or borrowed. Numeric setters are expected to fire only on a
 * real change and to leave a stored NaN alone. Text setters fire on every call. Copies and
 * assignments fire once, after every field is in place, and clone the source's formatter. A
 * formatter replaced while owned is destroyed, and a borrowed one never is. Helpers count live
 * formatter instances, flatten a description into one comparable string, and forward one
 * description's interface to another.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "DataModel/DataModelTestSupport.h"
#include "Support/RecordingListener.h"
#include "Tavro/Core/CStepGrowthStrategy.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/Core/TDynamicVector.h"
#include "Tavro/Core/TEqualOperatorCopier.h"
#include "Tavro/DataModel/Objects/CEnumToText.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/Objects/CParamValueToText.h"

using DataModelTest::Str;
using DataModelTest::Text;
using Tavro::DataModel::Objects::CEnumToText;
using Tavro::DataModel::Objects::CParamInfo;
using Tavro::DataModel::Objects::CParamValueToText;
using Tavro::DataModel::Objects::IConstParamInfo;
using Tavro::DataModel::Objects::IParamValueToText;
using Tavro::Tests::CRecordingListener;

namespace {

// A quiet NaN compares unequal to everything, itself included.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// A formatter that counts its live instances, to see who destroys what.
class CCountedFormatter : public IParamValueToText
{
public:
    // The counter rises here and falls in the destructor, so its change from a baseline equals the
    // number of instances alive. Clones pass through this constructor and are counted too.
    explicit CCountedFormatter(const char* text) : m_text(text) { ++s_alive; }
    ~CCountedFormatter() override { --s_alive; }
    // The value is ignored, and the stored text is always produced. The buffer is allocated with
    // new[] at size plus one. string::copy writes no terminator, so the terminator is added by
    // hand.
    void ToText(char** out, float) const override
    {
        *out = new char[m_text.size() + 1];
        m_text.copy(*out, m_text.size());
        (*out)[m_text.size()] = '\0';
    }
    // Each clone is a new heap instance that is counted in s_alive.
    IParamValueToText* Clone() const override { return new CCountedFormatter(m_text.c_str()); }

    static int s_alive;

private:
    std::string m_text;
};

// Tests compare against a baseline taken after any instance they keep alive, not against zero.
int CCountedFormatter::s_alive = 0;

// Everything a description holds, read through its interface, as one comparable text.
std::string Describe(const IConstParamInfo& info)
{
    // The fields appear in the order type, name, unit, comment, min, max, default, then the
    // formatter's text for 2.6. std::to_string prints floats with six decimals, so 0 appears as
    // "0.000000".
    return std::to_string(info.GetType()) + "|" + Str(info.GetName()) + "|" + Str(info.GetUnit()) + "|" +
           Str(info.GetComment()) + "|" + std::to_string(info.GetMinValue()) + "|" +
           std::to_string(info.GetMaxValue()) + "|" + std::to_string(info.GetDefaultValue()) + "|" +
           Text(info.GetValueToText(), 2.6f);
}

// An IConstParamInfo that forwards to another description, as proxies and capture objects
// hand out the description of their source.
class CForwardingInfo : public IConstParamInfo
{
public:
    // Only a reference is held, so the target must outlive this object. Because it is a distinct
    // object, it can hand a description its own fields without the description seeing its own
    // address.
    explicit CForwardingInfo(const IConstParamInfo& target) : m_target(target) {}
    const char* GetName() const override { return m_target.GetName(); }
    const char* GetComment() const override { return m_target.GetComment(); }
    Tavro::Core::IEventProvider& GetChangedEvent() const override { return m_target.GetChangedEvent(); }
    int GetType() const override { return m_target.GetType(); }
    const char* GetUnit() const override { return m_target.GetUnit(); }
    const IParamValueToText& GetValueToText() const override { return m_target.GetValueToText(); }
    float GetMinValue() const override { return m_target.GetMinValue(); }
    float GetDefaultValue() const override { return m_target.GetDefaultValue(); }
    float GetMaxValue() const override { return m_target.GetMaxValue(); }

private:
    const IConstParamInfo& m_target;
};

class ParamInfoFixture : public ::testing::Test
{
protected:
    ParamInfoFixture() { info.GetChangedEvent().AddListener(&listener); }
    ~ParamInfoFixture() override { info.GetChangedEvent().DetachListener(&listener); }

    // The arguments are type, name, unit, comment, formatter, ownership flag, min, max and
    // default. Passing a null formatter leaves the type's default formatter in place.
    CParamInfo info{2, "Gain", "dB", "Output gain", nullptr, true, 0.0f, 10.0f, 5.0f};
    CRecordingListener listener;
};

// One row of the table: a label, an action on the fixture's description, and the number of
// changed-event firings expected.
struct NotificationCase
{
    const char* name;
    std::function<void(CParamInfo&)> action;
    int expectedFirings;
};

TEST_F(ParamInfoFixture, NumericSettersFireOnlyOnChangeTextSettersAlways)
{
    const CParamInfo other(1, "Mode", "", "", nullptr, true, 0.0f, 3.0f, 1.0f);
    // Numeric setters fire only on a change. Negative zero equals zero and does not fire, and a
    // NaN request does not fire either. Text setters fire even with the same text. A null
    // formatter is refused without firing.
    const NotificationCase cases[] = {
        {"SetType same", [](CParamInfo& p) { p.SetType(2); }, 0},
        {"SetType other", [](CParamInfo& p) { p.SetType(1); }, 1},
        {"SetMinValue same", [](CParamInfo& p) { p.SetMinValue(0.0f); }, 0},
        {"SetMinValue negative zero", [](CParamInfo& p) { p.SetMinValue(-0.0f); }, 0},
        {"SetMinValue other", [](CParamInfo& p) { p.SetMinValue(-1.0f); }, 1},
        {"SetMinValue NaN", [](CParamInfo& p) { p.SetMinValue(kNaN); }, 0},
        {"SetMaxValue same", [](CParamInfo& p) { p.SetMaxValue(10.0f); }, 0},
        {"SetMaxValue other", [](CParamInfo& p) { p.SetMaxValue(11.0f); }, 1},
        {"SetMaxValue NaN", [](CParamInfo& p) { p.SetMaxValue(kNaN); }, 0},
        {"SetDefaultValue same", [](CParamInfo& p) { p.SetDefaultValue(5.0f); }, 0},
        {"SetDefaultValue other", [](CParamInfo& p) { p.SetDefaultValue(6.0f); }, 1},
        {"SetDefaultValue NaN", [](CParamInfo& p) { p.SetDefaultValue(kNaN); }, 0},
        {"SetName same", [](CParamInfo& p) { p.SetName("Gain"); }, 1},
        {"SetName null", [](CParamInfo& p) { p.SetName(nullptr); }, 1},
        {"SetUnit same", [](CParamInfo& p) { p.SetUnit("dB"); }, 1},
        {"SetComment same", [](CParamInfo& p) { p.SetComment("Output gain"); }, 1},
        {"SetValueToText",
         [](CParamInfo& p) { p.SetValueToText(new CParamValueToText("%.1f", false, "{value}"), true); }, 1},
        {"SetValueToText null is refused", [](CParamInfo& p) { p.SetValueToText(nullptr, true); }, 0},
        {"CopyFrom another", [&](CParamInfo& p) { p.CopyFrom(other); }, 1},
        {"CopyFrom an equal one", [](CParamInfo& p) { p.CopyFrom(CParamInfo(p)); }, 1},
        {"CopyFrom itself", [](CParamInfo& p) { p.CopyFrom(p); }, 1},
        {"assignment", [&](CParamInfo& p) { p = other; }, 1},
        {"SetName twice",
         [](CParamInfo& p) {
             p.SetName("a");
             p.SetName("a");
         },
         2},
    };
    // The cases share one description, so an earlier row, such as "SetType other", changes the
    // state the later rows start from.
    for (const NotificationCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        listener.ResetCount();
        c.action(info);
        EXPECT_EQ(c.expectedFirings, listener.GetCount());
    }
}

TEST(ParamInfo, StoredNaNIsNeverReplacedBySetters)
{
    // NaN is given for min, max and default.
    CParamInfo info(2, "", "", "", nullptr, true, kNaN, kNaN, kNaN);
    CRecordingListener listener;
    info.GetChangedEvent().AddListener(&listener);
    // All three setters try to replace the stored NaN with 1.0, which none of them should do.
    info.SetMinValue(1.0f);
    info.SetMaxValue(1.0f);
    info.SetDefaultValue(1.0f);
    // No setter fired, and the minimum is still NaN.
    EXPECT_EQ(0, listener.GetCount());
    EXPECT_TRUE(std::isnan(info.GetMinValue()));
    info.GetChangedEvent().DetachListener(&listener);
}

TEST(ParamInfo, DefaultFormatterFollowsTheTypeGivenAtConstruction)
{
    struct Case
    {
        int type;
        float value;
        const char* expected;
    };
    // Type 0 prints 1.0 as "1". Type 1 rounds 2.6 to "3". Type 3 rounds 0.6 to "1". Types 2, 7 and
    // -1 print two decimals.
    const Case cases[] = {
        {0, 1.0f, "1"}, {1, 2.6f, "3"}, {2, 1.234f, "1.23"}, {3, 0.6f, "1"}, {7, 1.234f, "1.23"}, {-1, 2.6f, "2.60"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        const CParamInfo info(c.type, "", "", "", nullptr, false, 0.0f, 1.0f, 0.0f);
        EXPECT_EQ(c.expected, Text(info.GetValueToText(), c.value));
    }

    // A blank description uses the two-decimal formatter.
    CParamInfo blank;
    // SetType does not replace the formatter chosen at construction, so 2.6 still prints as
    // "2.60".
    blank.SetType(1);
    EXPECT_EQ("2.60", Text(blank.GetValueToText(), 2.6f));
}

TEST(ParamInfo, BlankDescriptionAndNullTexts)
{
    const CParamInfo blank;
    // A blank description has type 2, empty texts, a zero range and the two-decimal formatter.
    EXPECT_EQ("2||||0.000000|0.000000|0.000000|2.60", Describe(blank));

    // Null texts are stored as null, and the copy below keeps them null.
    const CParamInfo nulls(1, nullptr, nullptr, nullptr, nullptr, true, 0.0f, 1.0f, 0.0f);
    EXPECT_EQ(nullptr, nulls.GetName());
    EXPECT_EQ(nullptr, nulls.GetUnit());
    EXPECT_EQ(nullptr, nulls.GetComment());
    const CParamInfo copy(nulls);
    EXPECT_EQ(nullptr, copy.GetName());

    // The constructor neither checks nor clamps: min above max, and a default outside the range,
    // are kept exactly as given.
    const CParamInfo reversed(2, "", "", "", nullptr, true, 10.0f, -10.0f, 20.0f);
    EXPECT_EQ(10.0f, reversed.GetMinValue());
    EXPECT_EQ(-10.0f, reversed.GetMaxValue());
    EXPECT_EQ(20.0f, reversed.GetDefaultValue());
}

TEST_F(ParamInfoFixture, CopyFromFiresOnceAfterEveryFieldIsInPlace)
{
    CEnumToText labels("a;b;c", 0);
    // The formatter is borrowed, because the flag is false. With labels "a;b;c", the value 2.0
    // prints as "c".
    const CParamInfo source(1, "Mode", "", "Wave shape", &labels, false, 0.0f, 2.0f, 1.0f);
    std::string seen;
    // The action runs while the event fires, so it records the fields visible at that moment.
    listener.SetAction([&] { seen = Describe(info); });

    info.CopyFrom(source);

    EXPECT_EQ(1, listener.GetCount());
    EXPECT_EQ(Describe(source), seen);
    EXPECT_EQ("c", Text(info.GetValueToText(), 2.0f));
    // The copy owns a clone, not the source's formatter.
    EXPECT_NE(static_cast<const IParamValueToText*>(&labels), &info.GetValueToText());
}

TEST(ParamInfo, CopyOwnsACloneOfTheSourceFormatter)
{
    // This formatter is owned by the source, because the flag below is true.
    CParamValueToText* formatter = new CParamValueToText("%.1f", false, "{value}");
    CParamInfo source(2, "", "", "", formatter, true, 0.0f, 1.0f, 0.0f);
    const CParamInfo constructed(source);
    CParamInfo assigned;
    assigned = source;

    // Changing the source's formatter after copying shows whether the copies share it.
    formatter->SetValueFormat("%.3f");

    EXPECT_EQ("0.500", Text(source.GetValueToText(), 0.5f));
    // Both the copy-constructed and the assigned description still print "0.5", so each made its
    // own clone.
    EXPECT_EQ("0.5", Text(constructed.GetValueToText(), 0.5f));
    EXPECT_EQ("0.5", Text(assigned.GetValueToText(), 0.5f));
}

TEST(ParamInfo, OwnedFormattersAreDestroyedWhenReplacedBorrowedOnesNever)
{
    // The borrowed instance is created before the baseline is taken, so it is already included in
    // the baseline.
    CCountedFormatter borrowed("borrowed");
    const int before = CCountedFormatter::s_alive;
    {
        // An owned formatter adds one live instance.
        CParamInfo info(1, "", "", "", new CCountedFormatter("owned"), true, 0.0f, 1.0f, 0.0f);
        EXPECT_EQ(before + 1, CCountedFormatter::s_alive);
        EXPECT_EQ("owned", Text(info.GetValueToText(), 0.0f));

        // Replacing an owned formatter destroys it, which returns the count to the baseline.
        info.SetValueToText(&borrowed, false);
        EXPECT_EQ(before, CCountedFormatter::s_alive);
        EXPECT_EQ("borrowed", Text(info.GetValueToText(), 0.0f));

        // Handing back the formatter already held keeps it.
        CCountedFormatter* again = new CCountedFormatter("again");
        info.SetValueToText(again, true);
        // Passing the pointer already held must not destroy it. The count stays one above the
        // baseline, and the text can still be read.
        info.SetValueToText(again, true);
        EXPECT_EQ(before + 1, CCountedFormatter::s_alive);
        EXPECT_EQ("again", Text(info.GetValueToText(), 0.0f));

        // A null formatter is refused, and the formatter already held stays.
        info.SetValueToText(nullptr, true);
        EXPECT_EQ("again", Text(info.GetValueToText(), 0.0f));
    }
    // Destroying the description deletes the owned formatter and leaves the borrowed one alive and
    // usable.
    EXPECT_EQ(before, CCountedFormatter::s_alive);
    EXPECT_EQ("borrowed", Text(borrowed, 0.0f));
}

// Copying a description into itself must not free its texts or formatter before reading
// them (a = a, or a forwarding face of the same description).
TEST_F(ParamInfoFixture, CopyIntoItselfKeepsEveryField)
{
    // The formatter is borrowed, so no copy may destroy it. The count is reset after setup, so
    // only the copies are counted.
    CEnumToText labels("off;on", 0);
    info.SetValueToText(&labels, false);
    const std::string before = Describe(info);
    listener.ResetCount();

    CParamInfo& same = info;
    info = same;
    info.CopyFrom(static_cast<const IConstParamInfo&>(info));
    EXPECT_EQ(before, Describe(info));
    // A self-copy keeps the borrowed pointer itself, while copying from another description would
    // produce a clone.
    EXPECT_EQ(&labels, &info.GetValueToText());
    // Assignment and CopyFrom fire once each.
    EXPECT_EQ(2, listener.GetCount());

    // The forwarding object has a different address, so CopyFrom reads every field from the
    // description it is overwriting.
    info.CopyFrom(CForwardingInfo(info));
    EXPECT_EQ(before, Describe(info));
    EXPECT_EQ(3, listener.GetCount());

    // Each setter receives its own stored pointer, so it must read that pointer before freeing it.
    info.SetName(info.GetName());
    info.SetUnit(info.GetUnit());
    info.SetComment(info.GetComment());
    EXPECT_EQ(before, Describe(info));
}

TEST(ParamInfo, GrowsAsAnElementOfADynamicCollection)
{
    using CParams = Tavro::Core::TDynamicVector<CParamInfo, Tavro::Core::CStepGrowthStrategy,
                                                Tavro::Core::TEqualOperatorCopier<CParamInfo>>;
    CParams params;
    // After each SetCount, the new last element is assigned from a freshly built description. Each
    // one has type 1, a name equal to its index and a maximum equal to its index.
    for (int i = 0; i < 5; ++i)
    {
        params.SetCount(i + 1);
        params[i] = CParamInfo(1, std::to_string(i).c_str(), "", "", nullptr, true, 0.0f, static_cast<float>(i), 0.0f);
    }
    // After all the growth, every element still has its own name and range, and its type-1
    // formatter rounds 2.6 to "3".
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(std::to_string(i), Str(params[i].GetName()));
        EXPECT_EQ(static_cast<float>(i), params[i].GetMaxValue());
        EXPECT_EQ("3", Text(params[i].GetValueToText(), 2.6f));
    }
}

TEST(ParamInfo, OffersItsInterfaceIdentifier)
{
    // The identifier is compared as one whole string, so any change to it is caught.
    EXPECT_STREQ("{DFBF1DCC-A091-49ea-A2A0-6A347FDEB201}", IConstParamInfo::GUID);
}

} // namespace
