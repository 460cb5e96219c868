// Which events a wrapper fires, and when: one table of (sources given, change members given,
// call sequence) -> the log of target calls and wrapper events, and the captured state; then
// reading the value and the descriptions a fresh wrapper starts with.

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaptureWrappers/FakeTarget.h"

namespace Tavro::Tests {
namespace {

// One event scenario: whether the wrapper gets a target, which of the three target sources it
// gets, whether it gets the change members and whether they notify, the calls to make, the
// expected log and the captured state expected at the end.
struct CSequenceCase
{
    const char* name;
    bool hasTarget;
    bool valueSource, beginSource, endSource;
    bool changeMembers;  // both the begin-change and the end-change member
    bool reportsCapture; // the change members notify the target's capture sources
    std::vector<std::string> calls;
    // Space-separated entries in order: the target's own calls are lowercase, and the wrapper's
    // events carry the listener names Changed, Begin and End.
    std::string log;
    bool captured;
};

void PrintTo(const CSequenceCase& c, std::ostream* out)
{
    *out << c.name;
}

class WrapperEvents : public ::testing::TestWithParam<CSequenceCase>
{
};

TEST_P(WrapperEvents, FireAsTheSourcesAndMembersDecide)
{
    const CSequenceCase& c = GetParam();
    CEventLog log;
    // Target and listeners write to one log, so the expected string shows each target call
    // interleaved with the wrapper events in the order they happened.
    CFakeTarget target(&log);
    target.m_reportsCapture = c.reportsCapture;
    // Each pointer is nulled according to the row; a row with no target still passes the members,
    // so the log proves the wrapper does not call through a null target.
    CLevelWrapper wrapper(
        c.hasTarget ? &target : nullptr, &CFakeTargetBase::GetLevel, &CFakeTarget::SetLevel,
        c.changeMembers ? &CFakeTarget::BeginChange : nullptr, c.changeMembers ? &CFakeTarget::EndChange : nullptr,
        c.valueSource ? &target.m_valueChanged : nullptr, c.beginSource ? &target.m_captureBegin : nullptr,
        c.endSource ? &target.m_captureEnd : nullptr);
    CRecordingListener changed("Changed", &log);
    CRecordingListener begin("Begin", &log);
    CRecordingListener end("End", &log);
    wrapper.GetValueChangedEvent().AddListener(&changed);
    wrapper.GetCaptureBeginEvent().AddListener(&begin);
    wrapper.GetCaptureEndEvent().AddListener(&end);

    // The target's level starts at 0, so the first set to 1.0 is a real change and SetLevel
    // notifies its value source; a second set logs "set" but returns early without notifying,
    // which gives SetWithSourceFiresOnlyWhenTheTargetNotifies its log "set Changed set".
    for (const std::string& call : c.calls)
    {
        if (call == "set")
            wrapper.SetValue(1.0f);
        else if (call == "begin")
            wrapper.BeginCapture();
        else if (call == "end")
            wrapper.EndCapture();
        else if (call == "disconnect")
            wrapper.Disconnect();
        else if (call == "target-begin")
            target.m_captureBegin.Notify();
        else if (call == "target-end")
            target.m_captureEnd.Notify();
        else if (call == "target-changed")
            target.m_valueChanged.Notify();
        else
            FAIL() << "unknown call " << call;
    }

    EXPECT_EQ(log.Joined(), c.log);
    EXPECT_EQ(wrapper.IsCaptured(), c.captured);
    // The listeners are destroyed before the wrapper, so they are detached from its events first.
    wrapper.GetValueChangedEvent().DetachListener(&changed);
    wrapper.GetCaptureBeginEvent().DetachListener(&begin);
    wrapper.GetCaptureEndEvent().DetachListener(&end);
}

// MembersWithoutSourcesLetTheWrapperFire logs beginChange twice but Begin once, as a second begin
// while captured does not fire again. MembersWithSilentSourcesFireNothing hands firing to the
// sources, so with m_reportsCapture off only the member calls appear. TargetBeginTwiceFiresTwice
// shows that notifications from a target source are passed on every time.
// DisconnectWhileCapturedIsSilent leaves captured false and ignores everything after the
// disconnect, while DisconnectedWrapperKeepsTheStateItself fires its own Begin, Changed and End
// once cut off from the target.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapperEvents,
    ::testing::Values(
        CSequenceCase{
            "NoSourcesBeginTwiceFiresOnce", true, false, false, false, false, true, {"begin", "begin"}, "Begin", true},
        CSequenceCase{
            "NoSourcesEndWithoutBeginFiresNothing", true, false, false, false, false, true, {"end"}, "", false},
        CSequenceCase{"NoSourcesEndTwiceFiresOnce",
                      true,
                      false,
                      false,
                      false,
                      false,
                      true,
                      {"begin", "end", "end"},
                      "Begin End",
                      false},
        CSequenceCase{"MembersReportThroughTheirSources",
                      true,
                      false,
                      true,
                      true,
                      true,
                      true,
                      {"begin", "end"},
                      "beginChange Begin endChange End",
                      false},
        CSequenceCase{"MembersWithSilentSourcesFireNothing",
                      true,
                      false,
                      true,
                      true,
                      true,
                      false,
                      {"begin", "end"},
                      "beginChange endChange",
                      false},
        CSequenceCase{"MembersWithoutSourcesLetTheWrapperFire",
                      true,
                      false,
                      false,
                      false,
                      true,
                      true,
                      {"begin", "begin", "end"},
                      "beginChange Begin beginChange endChange End",
                      false},
        CSequenceCase{"SourcesWithoutMembersLetTheWrapperFire",
                      true,
                      false,
                      true,
                      true,
                      false,
                      true,
                      {"begin", "target-begin"},
                      "Begin Begin",
                      true},
        CSequenceCase{"TargetBeginTwiceFiresTwice",
                      true,
                      false,
                      true,
                      false,
                      false,
                      true,
                      {"target-begin", "target-begin"},
                      "Begin Begin",
                      true},
        CSequenceCase{
            "TargetEndWhileNotCapturedStillFires", true, false, false, true, false, true, {"target-end"}, "End", false},
        CSequenceCase{"SetWithoutSourceFiresEveryTime",
                      true,
                      false,
                      false,
                      false,
                      false,
                      true,
                      {"set", "set"},
                      "set Changed set Changed",
                      false},
        CSequenceCase{"SetWithSourceFiresOnlyWhenTheTargetNotifies",
                      true,
                      true,
                      false,
                      false,
                      false,
                      true,
                      {"set", "set"},
                      "set Changed set",
                      false},
        CSequenceCase{"NoTargetCallsNothingAndFiresItself",
                      false,
                      false,
                      false,
                      false,
                      true,
                      true,
                      {"set", "begin", "end"},
                      "Changed Begin End",
                      false},
        CSequenceCase{"DisconnectWhileCapturedIsSilent",
                      true,
                      true,
                      true,
                      true,
                      true,
                      true,
                      {"begin", "disconnect", "end", "target-begin", "target-changed"},
                      "beginChange Begin",
                      false},
        CSequenceCase{"DisconnectedWrapperKeepsTheStateItself",
                      true,
                      true,
                      true,
                      true,
                      true,
                      true,
                      {"disconnect", "begin", "set", "end"},
                      "Begin Changed End",
                      false},
        CSequenceCase{"SecondDisconnectChangesNothing",
                      true,
                      true,
                      true,
                      true,
                      false,
                      true,
                      {"target-begin", "disconnect", "disconnect", "target-end", "begin"},
                      "Begin Begin",
                      true}),
    [](const ::testing::TestParamInfo<CSequenceCase>& info) { return info.param.name; });

// ---- reading -----------------------------------------------------------------------------

TEST(WrapperValue, ReadsTheTargetAfreshThroughTheOverrideAndTheDefaultWithout)
{
    CFakeTarget target;
    CLevelWrapper wrapper(&target, &CFakeTargetBase::GetLevel, &CFakeTarget::SetLevel, nullptr, nullptr, nullptr,
                          nullptr, nullptr);
    target.m_level = 0.25f;
    EXPECT_EQ(wrapper.GetValue(), 0.25f);
    target.m_level = 7.5f; // no cache, no clamping to the (empty) range
    EXPECT_EQ(wrapper.GetValue(), 7.5f);

    // A description whose default is 3, copied into the wrapper the way a creator fills it.
    CParamInfo local;
    local.SetDefaultValue(3.0f);
    wrapper.GetWritableInfo().CopyFrom(local);
    // After Disconnect, GetValue returns the description's default of 3 while the target still
    // holds 7.5, so the target is no longer read.
    wrapper.Disconnect();
    EXPECT_EQ(wrapper.GetValue(), 3.0f);

    // A read-only text wrapper with no sources, used to check the disconnected case for strings.
    CTextWrapper text(&target, &CFakeTarget::GetText, nullptr, nullptr, nullptr);
    EXPECT_STREQ(text.GetValue(), "text");
    text.Disconnect();
    // The ASSERT stops the test before the string comparison if a disconnected text wrapper hands
    // back a null pointer instead of an empty string.
    ASSERT_NE(text.GetValue(), nullptr);
    EXPECT_STREQ(text.GetValue(), "");
}

TEST(WrapperValue, FreshDescriptions)
{
    CLevelWrapper wrapper(nullptr, &CFakeTargetBase::GetLevel, &CFakeTarget::SetLevel, nullptr, nullptr, nullptr,
                          nullptr, nullptr);
    const IConstParamInfo& info = wrapper.GetInfo();
    // GetInfo and GetObjectInfo must refer to one object; the addresses are compared after
    // converting to the common base interface.
    EXPECT_EQ(&wrapper.GetObjectInfo(), static_cast<const DataModel::IConstObjectInfo*>(&info));
    EXPECT_EQ(info.GetType(), 2);
    EXPECT_STREQ(info.GetName(), "");
    EXPECT_STREQ(info.GetUnit(), "");
    EXPECT_STREQ(info.GetComment(), "");
    EXPECT_EQ(info.GetMinValue(), 0.0f);
    EXPECT_EQ(info.GetMaxValue(), 0.0f);
    EXPECT_EQ(info.GetDefaultValue(), 0.0f);
    // ToText hands back an array that the caller frees with delete[]; the fresh formatter shows
    // 1.234 with two decimals.
    char* shown = nullptr;
    info.GetValueToText().ToText(&shown, 1.234f);
    EXPECT_STREQ(shown, "1.23");
    delete[] shown;

    // A fresh text description starts with empty strings for name, comment and default value.
    CTextWrapper text(nullptr, &CFakeTarget::GetText, nullptr, nullptr, nullptr);
    EXPECT_STREQ(text.GetInfo().GetName(), "");
    EXPECT_STREQ(text.GetInfo().GetComment(), "");
    EXPECT_STREQ(text.GetInfo().GetDefaultValue(), "");
}

TEST(WrapperValue, CreatorFillsTheDescriptionWithOneChange)
{
    CLevelWrapper wrapper(nullptr, &CFakeTargetBase::GetLevel, &CFakeTarget::SetLevel, nullptr, nullptr, nullptr,
                          nullptr, nullptr);
    CRecordingListener changed;
    // Listens to the description's own changed event, not to the wrapper's value event.
    wrapper.GetInfo().GetChangedEvent().AddListener(&changed);
    CParamInfo local(0, "cell.visible", "", "", nullptr, true, 0.0f, 1.0f, 1.0f);
    // CopyFrom replaces several fields at once, and the test expects a single changed notification
    // for the whole copy, not one per field.
    wrapper.GetWritableInfo().CopyFrom(local);
    EXPECT_EQ(changed.GetCount(), 1);
    EXPECT_STREQ(wrapper.GetInfo().GetName(), "cell.visible");
    // With no target to read, GetValue returns the default copied in from the description.
    EXPECT_EQ(wrapper.GetValue(), 1.0f); // the default, there is no target
    wrapper.GetInfo().GetChangedEvent().DetachListener(&changed);
}

} // namespace
} // namespace Tavro::Tests
