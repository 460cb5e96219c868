// The MIDI CC setting: its record (key order, curve names, version-free reading), change
// notification of setters and reads, the refusal of values a damaged file cannot be allowed
// to put in place, copies, and the item-wise copy between collections.
#include "Tavro/Audio/Plugin/CMIDICCSetting.h"
#include "Tavro/Audio/Plugin/CopyMIDICCSettings.h"
#include "Tavro/CoreUtilities/TDynamicCollection.h"
#include "Tavro/Runtime/CObjectsFactory.h"
#include "Tavro/Serialization/CMemDataObject.h"
#include "Tavro/Serialization/CXmlDataObject.h"
#include "Support/RecordingListener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

using Tavro::Audio::Plugin::CMIDICCSetting;
using Tavro::Audio::Plugin::CopyMIDICCSettings;
using Tavro::Audio::Plugin::IMIDICCSetting;
using Tavro::Serialization::CMemDataObject;
using Tavro::Serialization::CXmlDataObject;
using Tavro::Tests::CEventLog;
using Tavro::Tests::CRecordingListener;

namespace {

// Curve names indexed by curve number from 0 to 12. A new setting has curve 6, "Linear"; 5 is
// "Log" and 7 is "Exp".
const char* const kCurveNames[] = {"Log3", "Log2",   "Log1", "Log0", "Square Root", "Log", "Linear",
                                   "Exp",  "Square", "Exp0", "Exp1", "Exp2",        "Exp3"};

// Listens to both events of a setting and logs them as "E" (enabled changed) and "C".
class CSettingObserver
{
public:
    // The listeners are attached here and detached in the destructor, so an observer must be
    // destroyed before its setting. In these tests it is declared after the setting, which ensures
    // that.
    explicit CSettingObserver(CMIDICCSetting& setting) : m_setting(setting)
    {
        m_setting.GetEnabledChangedEvent().AddListener(&m_enabled);
        m_setting.GetChangedEvent().AddListener(&m_changed);
    }
    ~CSettingObserver()
    {
        m_setting.GetEnabledChangedEvent().DetachListener(&m_enabled);
        m_setting.GetChangedEvent().DetachListener(&m_changed);
    }
    std::string Log() const { return m_log.Joined(); }
    void Clear() { m_log.Clear(); }

private:
    CMIDICCSetting& m_setting;
    CEventLog m_log;
    // Both listeners write into one log, which keeps the order across the two events, as in "C E
    // C".
    CRecordingListener m_enabled{"E", &m_log};
    CRecordingListener m_changed{"C", &m_log};
};

// A complete record as a memory stream.
void WriteRecord(CMemDataObject& record, int channel, int number, bool enabled, const char* curve, float min, float max)
{
    // Keys are written in the same order a setting writes them. A null curve leaves the key out,
    // to model a record that lacks it.
    record.WriteInt("channel", channel);
    record.WriteInt("version", 1);
    record.WriteInt("number", number);
    record.WriteBool("enabled", enabled);
    if (curve != nullptr)
        record.WriteString("curve", curve);
    record.WriteFloat("min", min);
    record.WriteFloat("max", max);
}

void ExpectValues(const IMIDICCSetting& s, int channel, int number, bool enabled, int curve, float min, float max)
{
    EXPECT_EQ(channel, s.GetChannel());
    EXPECT_EQ(number, s.GetNumber());
    EXPECT_EQ(enabled, s.IsEnabled());
    EXPECT_EQ(curve, s.GetCurve());
    EXPECT_EQ(min, s.GetMin());
    EXPECT_EQ(max, s.GetMax());
}

TEST(MIDICCSetting, ANewSettingWritesItsRecordInTheFileOrder)
{
    CMIDICCSetting setting;
    // The defaults are channel 0, number 0, disabled, curve 6 and both limits at 0.
    ExpectValues(setting, 0, 0, false, 6, 0.0f, 0.0f);

    CXmlDataObject data("item0", 0);
    EXPECT_TRUE(setting.Serialize(data));
    char* text = nullptr;
    ASSERT_TRUE(data.SaveToMemory(text));
    const std::string xml(text);
    delete[] text;
    // find checks only the item element's text, ignoring whatever else SaveToMemory puts around
    // it.
    EXPECT_NE(std::string::npos, xml.find("<item0><channel>0</channel><version>1</version><number>0</number>"
                                          "<enabled>0</enabled><curve>Linear</curve><min>0</min><max>0</max>"
                                          "</item0>"))
        << xml;
}

TEST(MIDICCSetting, EveryCurveIsWrittenByNameAndReadBack)
{
    for (int curve = 0; curve < 13; ++curve)
    {
        SCOPED_TRACE(curve);
        CMIDICCSetting written;
        written.SetCurve(curve);
        // Channel 16 and number 127 are the top values that reading still accepts; 17 and 128 are
        // refused further down.
        written.SetChannel(16);
        written.SetNumber(127);
        written.SetEnabled(true);
        written.SetMin(-20.0f);
        written.SetMax(20.5f);
        CMemDataObject record;
        ASSERT_TRUE(written.Serialize(record));
        char* name = nullptr;
        // ReadString hands back an array that the caller frees with delete[].
        ASSERT_TRUE(record.ReadString("curve", name));
        EXPECT_STREQ(kCurveNames[curve], name);
        delete[] name;

        CMIDICCSetting read;
        EXPECT_TRUE(read.DeSerialize(record));
        ExpectValues(read, 16, 127, true, curve, -20.0f, 20.5f);
    }
}

TEST(MIDICCSetting, ACurveOutsideTheTableIsNotWrittenAndTheWriteFails)
{
    for (int curve : {-1, 13, 1000})
    {
        CMIDICCSetting setting;
        setting.SetCurve(curve); // setters store without validation
        EXPECT_EQ(curve, setting.GetCurve());
        CMemDataObject record;
        // Writing fails but does not stop at the curve: the keys after it are still written.
        EXPECT_FALSE(setting.Serialize(record)) << curve;
        EXPECT_FALSE(record.HasValue("curve"));
        EXPECT_TRUE(record.HasValue("min"));
        EXPECT_TRUE(record.HasValue("max"));
    }
}

TEST(MIDICCSetting, AnUnknownOrMissingCurveNameReadsAsLinearAndFailsButAppliesTheRest)
{
    struct Case
    {
        const char* curve; // null: no "curve" at all
    };
    // Matching is case-sensitive, so "linear" is unknown. "Exp4" lies beyond the table. Both cases
    // fall back to curve 6, like an empty or missing name.
    for (const Case& c : {Case{"linear"}, Case{"Exp4"}, Case{""}, Case{nullptr}})
    {
        SCOPED_TRACE(c.curve != nullptr ? c.curve : "<missing>");
        CMIDICCSetting setting;
        // The curve starts at 0, so the fallback to 6 is visible.
        setting.SetCurve(0);
        CMemDataObject record;
        WriteRecord(record, 3, 64, true, c.curve, 1.0f, 2.0f);
        CSettingObserver observer(setting);
        EXPECT_FALSE(setting.DeSerialize(record));
        ExpectValues(setting, 3, 64, true, 6, 1.0f, 2.0f);
        // The enabled flag goes from false to true (E), and all changed values together raise one
        // C.
        EXPECT_EQ("E C", observer.Log());
    }
}

TEST(MIDICCSetting, ReadingNotifiesOnlyWhatChanged)
{
    CMIDICCSetting setting;
    setting.SetChannel(2);
    setting.SetNumber(7);
    setting.SetMin(-1.0f);
    setting.SetMax(1.0f);
    CSettingObserver observer(setting);

    CMemDataObject same;
    WriteRecord(same, 2, 7, false, "Linear", -1.0f, 1.0f);
    // A record equal to the current values raises no event.
    EXPECT_TRUE(setting.DeSerialize(same));
    EXPECT_EQ("", observer.Log());

    CMemDataObject enabledOnly;
    WriteRecord(enabledOnly, 2, 7, true, "Linear", -1.0f, 1.0f);
    EXPECT_TRUE(setting.DeSerialize(enabledOnly));
    // Changing only the enabled flag raises E followed by C.
    EXPECT_EQ("E C", observer.Log());

    observer.Clear();
    CMemDataObject maxAndCurve;
    WriteRecord(maxAndCurve, 2, 7, true, "Exp", -1.0f, 5.0f);
    EXPECT_TRUE(setting.DeSerialize(maxAndCurve));
    EXPECT_EQ("C", observer.Log()) << "one changed event for several values";
}

TEST(MIDICCSetting, ARecordOfAnyVersionIsReadTheSameWay)
{
    CMemDataObject record;
    WriteRecord(record, 5, 9, true, "Log", 0.5f, 0.75f);
    // The record now carries version 7, and it is still read in full and returns true.
    record.WriteInt("version", 7);
    CMIDICCSetting setting;
    EXPECT_TRUE(setting.DeSerialize(record));
    ExpectValues(setting, 5, 9, true, 5, 0.5f, 0.75f);

    CMemDataObject noVersion;
    WriteRecord(noVersion, 6, 10, false, "Log", 0.5f, 0.75f);
    noVersion.RemoveValue("version");
    // Without the version key the read fails, yet every other value is still applied.
    EXPECT_FALSE(setting.DeSerialize(noVersion)) << "every value is required";
    ExpectValues(setting, 6, 10, false, 5, 0.5f, 0.75f);
}

// Values no mapping can hold stay as they were, and the read says it failed; the valid
// values of the same record are applied.
TEST(MIDICCSetting, ValuesOutOfRangeInARecordAreRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* what;
        int channel;
        int number;
        float min;
        float max;
    };
    const Case cases[] = {
        {"channel 17", 17, 5, 1.0f, 2.0f}, {"channel -1", -1, 5, 1.0f, 2.0f}, {"number 128", 4, 128, 1.0f, 2.0f},
        {"number -5", 4, -5, 1.0f, 2.0f},  {"min NaN", 4, 5, nan, 2.0f},      {"max infinite", 4, 5, 1.0f, inf},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CMIDICCSetting setting;
        CMemDataObject record;
        WriteRecord(record, c.channel, c.number, true, "Exp", c.min, c.max);
        EXPECT_FALSE(setting.DeSerialize(record));
        // Accepted ranges are channel 0 to 16, number 0 to 127, and finite limits. A refused value
        // keeps its default of 0.
        EXPECT_EQ(c.channel >= 0 && c.channel <= 16 ? c.channel : 0, setting.GetChannel());
        EXPECT_EQ(c.number >= 0 && c.number <= 127 ? c.number : 0, setting.GetNumber());
        EXPECT_EQ(std::isfinite(c.min) ? c.min : 0.0f, setting.GetMin());
        EXPECT_EQ(std::isfinite(c.max) ? c.max : 0.0f, setting.GetMax());
        // Enabled and curve 7 ("Exp") from the same record are applied despite the failure.
        EXPECT_TRUE(setting.IsEnabled());
        EXPECT_EQ(7, setting.GetCurve());
    }
}

TEST(MIDICCSetting, SettersNotifyOnlyOnARealChange)
{
    CMIDICCSetting setting;
    CSettingObserver observer(setting);

    setting.SetMin(0.0f);
    // A NaN leaves the minimum at 0 and raises no event.
    setting.SetMin(std::numeric_limits<float>::quiet_NaN());
    setting.SetChannel(0);
    setting.SetNumber(0);
    setting.SetCurve(6);
    setting.SetEnabled(false);
    EXPECT_EQ("", observer.Log());
    EXPECT_EQ(0.0f, setting.GetMin()) << "a NaN is never stored";

    setting.SetMin(3.0f);
    EXPECT_EQ("C", observer.Log());
    setting.SetEnabled(true);
    // Enabling raises E before its C.
    EXPECT_EQ("C E C", observer.Log());
    observer.Clear();
    setting.SetChannel(99); // stored unchanged: setters do not validate
    setting.SetNumber(200);
    setting.SetMax(-1.0f);
    EXPECT_EQ("C C C", observer.Log());
    EXPECT_EQ(99, setting.GetChannel());
    EXPECT_EQ(200, setting.GetNumber());
}

TEST(MIDICCSetting, CopiesTakeTheValuesButNeitherListenersNorNotifications)
{
    CMIDICCSetting source;
    source.SetChannel(3);
    source.SetNumber(12);
    source.SetEnabled(true);
    source.SetCurve(2);
    source.SetMin(-4.0f);
    source.SetMax(8.0f);

    // The cast selects the constructor that copies from an IMIDICCSetting.
    CMIDICCSetting copy(static_cast<const IMIDICCSetting&>(source));
    ExpectValues(copy, 3, 12, true, 2, -4.0f, 8.0f);

    CMIDICCSetting assigned;
    CSettingObserver observer(assigned);
    // Assigning to an observed setting takes the values and raises no event.
    assigned = source;
    ExpectValues(assigned, 3, 12, true, 2, -4.0f, 8.0f);
    EXPECT_EQ("", observer.Log());

    // A collection that grows carries its settings over by assignment.
    Tavro::CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting> collection(1);
    collection.GetAt(0).SetNumber(42);
    // Growing from 1 to 50 items keeps item 0's number. The new items start with default curve 6.
    collection.GetVector().SetCount(50);
    EXPECT_EQ(42, collection.GetAt(0).GetNumber());
    EXPECT_EQ(6, collection.GetAt(49).GetCurve());
}

TEST(MIDICCSetting, IsCreatedFromItsClassIdentifier)
{
    // The factory builds a default setting from the identifier, and the unique_ptr takes ownership
    // of it.
    std::unique_ptr<CMIDICCSetting> setting(static_cast<CMIDICCSetting*>(
        Tavro::Runtime::CObjectsFactory::Instance().CreateByClass("{F6541269-6409-4db8-B203-22D1BA7AD106}")));
    ASSERT_NE(nullptr, setting);
    EXPECT_STREQ("{F6541269-6409-4db8-B203-22D1BA7AD106}", setting->GetTypeId());
    EXPECT_EQ(6, setting->GetCurve());
}

TEST(CopyMIDICCSettings, CopiesUpToTheSmallerCountThroughTheSetters)
{
    using CCollection = Tavro::CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting>;
    CCollection source(3);
    for (int i = 0; i < 3; ++i)
    {
        source.GetAt(i).SetChannel(i + 1);
        source.GetAt(i).SetNumber(20 + i);
        source.GetAt(i).SetEnabled(true);
        source.GetAt(i).SetCurve(i);
        // For item 0 this is -1.0f × 0 = -0.0f, which compares equal to the stored 0.0f, so no
        // event is raised for the minimum.
        source.GetAt(i).SetMin(-1.0f * i);
        source.GetAt(i).SetMax(1.0f * i + 1.0f);
    }
    CCollection destination(5);
    // Item 1 is made equal by assignment, which raises no event, before its observer is attached.
    destination.GetVector().GetAt(1) = source.GetAt(1); // already equal: must stay silent
    // Items 3 and 4 lie beyond the source's three items, so they keep 0 and 99.
    destination.GetAt(4).SetNumber(99);
    CSettingObserver first(destination.GetVector().GetAt(0));
    CSettingObserver same(destination.GetVector().GetAt(1));

    CopyMIDICCSettings(source, destination);
    for (int i = 0; i < 3; ++i)
        ExpectValues(destination.GetAt(i), i + 1, 20 + i, true, i, -1.0f * i, 1.0f * i + 1.0f);
    EXPECT_EQ(99, destination.GetAt(4).GetNumber());
    EXPECT_EQ(0, destination.GetAt(3).GetNumber());
    // Item 0: channel, enabled (E C), number, curve, max; its minimum 0 was already there.
    EXPECT_EQ("C E C C C C", first.Log());
    EXPECT_EQ("", same.Log());

    // Into a shorter destination: only its own items.
    CCollection shorter(2);
    // Only the destination's two items are written, and its count stays 2.
    CopyMIDICCSettings(source, shorter);
    EXPECT_EQ(2, shorter.GetCount());
    EXPECT_EQ(21, shorter.GetAt(1).GetNumber());
}

} // namespace
