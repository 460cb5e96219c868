/*
 * Tests that a CCaptureString, a CStringControl that edits it and a CStringViewer that only reads
 * it stay in step. The fixture binds the control and the viewer to one string. It records their
 * value events and the capture events of the string and the control into one shared log, so each
 * test can check which events fire and in what order. Table-driven suites feed texts through the
 * control and rebind both objects to a second string. Single tests cover changes made on the
 * string directly, the shared description, nested gestures and connecting to null.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Controls/ControlsTestSupport.h"
#include "Support/RecordingListener.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/DataModel/Controls/CStringControl.h"
#include "Tavro/DataModel/Controls/CStringViewer.h"
#include "Tavro/DataModel/Objects/CCaptureString.h"

using Tavro::DataModel::Controls::CStringControl;
using Tavro::DataModel::Controls::CStringViewer;
using Tavro::DataModel::Objects::CCaptureString;
using Tavro::Tests::CCaseName;
using Tavro::Tests::CEventLog;
using Tavro::Tests::CRecordingListener;

namespace {

// A string "alpha" with a control and a plain viewer on it, every event recorded.
class StringViewerTest : public ::testing::Test
{
protected:
    // m_log is declared after the control and viewer but before the listeners, so it already
    // exists when each listener is given its address.
    StringViewerTest()
        : m_control(m_string),
          m_viewer(m_string),
          m_controlChanged("control", &m_log),
          m_viewerChanged("viewer", &m_log),
          m_stringBegin("stringBegin", &m_log),
          m_stringEnd("stringEnd", &m_log),
          m_controlBegin("controlBegin", &m_log),
          m_controlEnd("controlEnd", &m_log)
    {
        // The text and name are set before any listener is attached, so the log starts empty and
        // each test sees only its own events.
        m_string.SetValue("alpha");
        m_string.GetStringInfo().SetName("title");
        m_control.GetValueChangedEvent().AddListener(&m_controlChanged);
        m_viewer.GetValueChangedEvent().AddListener(&m_viewerChanged);
        m_string.GetCaptureBeginEvent().AddListener(&m_stringBegin);
        m_string.GetCaptureEndEvent().AddListener(&m_stringEnd);
        m_control.GetCaptureBeginEvent().AddListener(&m_controlBegin);
        m_control.GetCaptureEndEvent().AddListener(&m_controlEnd);
    }

    // The listeners are declared last and are therefore destroyed first, so they must be detached
    // here while the events still hold their addresses.
    ~StringViewerTest() override
    {
        m_control.GetValueChangedEvent().DetachListener(&m_controlChanged);
        m_viewer.GetValueChangedEvent().DetachListener(&m_viewerChanged);
        m_string.GetCaptureBeginEvent().DetachListener(&m_stringBegin);
        m_string.GetCaptureEndEvent().DetachListener(&m_stringEnd);
        m_control.GetCaptureBeginEvent().DetachListener(&m_controlBegin);
        m_control.GetCaptureEndEvent().DetachListener(&m_controlEnd);
    }

    CCaptureString m_string;
    CStringControl m_control;
    CStringViewer m_viewer;
    CEventLog m_log;
    CRecordingListener m_controlChanged;
    CRecordingListener m_viewerChanged;
    CRecordingListener m_stringBegin;
    CRecordingListener m_stringEnd;
    CRecordingListener m_controlBegin;
    CRecordingListener m_controlEnd;
};

// ---- text through the control

struct SetValueCase
{
    const char* name;
    std::vector<const char*> texts; // given to the control one after the other
    const char* expectedText;
    const char* expectedLog;
};

// Each case starts from "alpha". After a null, the text is already empty, so the empty text in the
// last case adds nothing to the log. The expected "control viewer" also fixes that the control's
// listener runs before the viewer's.
const SetValueCase kSetValueCases[] = {
    {"SameTextFiresNothing", {"alpha"}, "alpha", ""},
    {"NewTextReachesEveryViewerOnce", {"beta"}, "beta", "control viewer"},
    {"TwoChangesFireTwice", {"beta", "gamma"}, "gamma", "control viewer control viewer"},
    {"ChangeAndBackFiresTwice", {"beta", "alpha"}, "alpha", "control viewer control viewer"},
    {"NullClearsTheText", {nullptr}, "", "control viewer"},
    {"EmptyAfterNullFiresNothing", {nullptr, ""}, "", "control viewer"},
};

class StringControlSetValueTest : public StringViewerTest, public ::testing::WithParamInterface<SetValueCase>
{
};

TEST_P(StringControlSetValueTest, FiresOncePerRealChange)
{
    const SetValueCase& c = GetParam();
    std::vector<std::string> seen;
    // Reading the control's text inside its own event shows that the new value is stored before
    // listeners run.
    m_controlChanged.SetAction([&] { seen.push_back(m_control.GetValue()); });

    for (const char* text : c.texts)
        m_control.SetValue(text);

    EXPECT_EQ(c.expectedLog, m_log.Joined());
    EXPECT_STREQ(c.expectedText, m_string.GetValue());
    EXPECT_STREQ(c.expectedText, m_control.GetValue());
    EXPECT_STREQ(c.expectedText, m_viewer.GetValue());
    // Each listener already reads the new text.
    if (!seen.empty())
    {
        EXPECT_EQ(c.expectedText, seen.back());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, StringControlSetValueTest, ::testing::ValuesIn(kSetValueCases), CCaseName());

// ---- changes made elsewhere, description

TEST_F(StringViewerTest, ChangeMadeElsewhereReachesEveryViewer)
{
    m_string.SetValue("from the model");
    EXPECT_EQ("control viewer", m_log.Joined());
    EXPECT_STREQ("from the model", m_viewer.GetValue());
    EXPECT_STREQ("from the model", m_control.GetValue());
}

TEST_F(StringViewerTest, DescriptionIsTheStringsOwn)
{
    // Comparing addresses proves that the viewer and control hand out the string's own
    // description, not a copy, so a rename on the string shows through both.
    EXPECT_EQ(&m_string.GetInfo(), &m_viewer.GetInfo());
    EXPECT_EQ(&m_string.GetObjectInfo(), &m_control.GetObjectInfo());
    EXPECT_STREQ("title", m_viewer.GetInfo().GetName());
}

// ---- gestures

TEST_F(StringViewerTest, TwoBeginsAndOneEndReachTheStringOnceEach)
{
    // Only the control's first begin and first end reach the string. The log fixes the control's
    // edge before the string's at both ends, and the second EndCapture finds nothing left to end.
    m_control.BeginCapture();
    m_control.BeginCapture();
    EXPECT_TRUE(m_control.IsCaptured());
    EXPECT_TRUE(m_string.IsCaptured());
    m_control.EndCapture();
    m_control.EndCapture();

    EXPECT_EQ("controlBegin stringBegin controlEnd stringEnd", m_log.Joined());
    EXPECT_FALSE(m_control.IsCaptured());
    EXPECT_FALSE(m_string.IsCaptured());
}

TEST_F(StringViewerTest, EndWithoutBeginDoesNothing)
{
    m_string.BeginCapture();
    // The string is held outside the control. Clearing the log drops that begin, so only the
    // effect of the control's unmatched end is visible.
    m_log.Clear();
    m_control.EndCapture();
    EXPECT_EQ("", m_log.Joined());
    EXPECT_TRUE(m_string.IsCaptured());
}

// The viewer's capture state is its own: a gesture on the string elsewhere does not show.
TEST_F(StringViewerTest, PlainViewerNeverCaptured)
{
    CRecordingListener viewerBegin;
    m_viewer.GetCaptureBeginEvent().AddListener(&viewerBegin);
    m_string.BeginCapture();
    m_control.BeginCapture();

    EXPECT_FALSE(m_viewer.IsCaptured());
    EXPECT_EQ(0, viewerBegin.GetCount());
    m_control.EndCapture();
    m_string.EndCapture();
    m_viewer.GetCaptureBeginEvent().DetachListener(&viewerBegin);
}

// ---- rebinding

struct RebindCase
{
    const char* name;
    const char* otherText;
    int expectedEvents;
};

const RebindCase kRebindCases[] = {
    {"SameTextFiresNothing", "alpha", 0},
    {"OtherTextFiresOnce", "omega", 1},
    {"EmptyTextFiresOnce", "", 1},
};

class StringViewerRebindTest : public StringViewerTest, public ::testing::WithParamInterface<RebindCase>
{
};

TEST_P(StringViewerRebindTest, ConnectFiresOnlyForAnotherText)
{
    const RebindCase& c = GetParam();
    CCaptureString other;
    other.SetValue(c.otherText);

    // The new string's text may equal "alpha", and a value event fires only when the text shown
    // actually changes.
    m_viewer.Connect(&other);
    m_control.Connect(&other);

    EXPECT_EQ(c.expectedEvents, m_viewerChanged.GetCount());
    EXPECT_EQ(c.expectedEvents, m_controlChanged.GetCount());
    EXPECT_STREQ(c.otherText, m_viewer.GetValue());
    EXPECT_EQ(&other.GetInfo(), &m_control.GetInfo());

    // The old string no longer reaches them; the new one does, and the control writes to it.
    m_string.SetValue("old string moved");
    EXPECT_EQ(c.expectedEvents, m_viewerChanged.GetCount());
    // The control now writes to the new string, and the viewer, bound to that same string, counts
    // it as one more event.
    m_control.SetValue("written");
    EXPECT_STREQ("written", other.GetValue());
    EXPECT_STREQ("old string moved", m_string.GetValue());
    EXPECT_EQ(c.expectedEvents + 1, m_viewerChanged.GetCount());

    m_control.BeginCapture();
    EXPECT_TRUE(other.IsCaptured());
    EXPECT_FALSE(m_string.IsCaptured());
    m_control.EndCapture();

    // other is a local destroyed before the fixture, so both objects are bound back to the
    // fixture's string and nothing keeps listening to it.
    m_viewer.Connect(&m_string);
    m_control.Connect(&m_string);
}

INSTANTIATE_TEST_SUITE_P(Table, StringViewerRebindTest, ::testing::ValuesIn(kRebindCases), CCaseName());

TEST_F(StringViewerTest, ConnectToNullKeepsTheBinding)
{
    // A null string is ignored instead of unbinding, and the later change proves that both still
    // follow the old string.
    m_viewer.Connect(nullptr);
    m_control.Connect(nullptr);
    EXPECT_EQ("", m_log.Joined());
    m_string.SetValue("still bound");
    EXPECT_EQ("control viewer", m_log.Joined());
}

} // namespace
