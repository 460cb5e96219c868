// The skin window's state and notifications: the window state in the plug-in state ("version"
// 2 and "state", the older inline layout, damaged states), the native window's opacity, the
// state-changed event posted to the GUI thread, one undo snapshot per gesture, and the menu
// command on a right click or a Control-click.
#include "SkinWindowFixture.h"

#include "Support/FunctionCommand.h"
#include "Support/GUI/NativeInputScript.h"

#include "Tavro/Core/IEventProvider.h"
#include "Tavro/GUI/OSX/GUIUtils.h"
#include "Tavro/DataModel/Controls/CParamControl.h"
#include "Tavro/Serialization/CMemDataObject.h"
#include "Tavro/Serialization/IHistoryManager.h"
#include "Tavro/Serialization/ISerialize.h"
#include "Tavro/Serialization/IWriteDataStream.h"
#include "Tavro/SkinEngine/Model/CSkinModelState.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace SkinWindowTest {
namespace {

using Tavro::Serialization::CMemDataObject;
using Tavro::SkinEngine::CSkinModel;
using Tavro::Testing::CFunctionCommand;

// Two persistent parameters and one persistent string. Their defaults (p 0.25, q 0.5, s "start")
// are what LoadAndRead shows for any value that no restored state supplies.
const char* const kSkin = "<SKIN light_mode=\"false\" width=\"60\" height=\"40\">"
                          "<PARAM id=\"p\" persistent=\"true\" max=\"1\" default=\"0.25\"/>"
                          "<PARAM id=\"q\" persistent=\"true\" max=\"1\" default=\"0.5\"/>"
                          "<STRING id=\"s\" persistent=\"true\" default=\"start\"/></SKIN>";

// Writes whatever its function writes: stands in for states written by other versions.
class CWriter : public Tavro::Serialization::ISerialize
{
public:
    explicit CWriter(std::function<void(Tavro::Serialization::IWriteDataStream&)> write) : m_write(std::move(write)) {}
    // The result is true whatever the function wrote. That lets a case put malformed content, such
    // as an absurd count, behind an object that still counts as written.
    bool Serialize(Tavro::Serialization::IWriteDataStream& stream) const override
    {
        m_write(stream);
        return true;
    }

private:
    std::function<void(Tavro::Serialization::IWriteDataStream&)> m_write;
};

// A record with p = 0.75 and s = "restored".
void FillState(CSkinModel::CState& state)
{
    // q is left out on purpose. After a restore, q shows whether a value stored earlier was kept
    // or replaced by its default.
    state.AddParamState("p", 0.75f);
    state.AddStringState("s", "restored");
}

// A window state of the given version holding that record as "state".
void WriteWrapped(Tavro::Serialization::IWriteDataStream& stream, int version)
{
    CSkinModel::CState state;
    FillState(state);
    // Writes the current layout: an integer "version" beside a nested "state" object. WriteInline
    // writes the older, flat layout.
    stream.WriteInt("version", version);
    stream.WriteObject("state", state);
}

class SkinWindowState : public SkinWindow
{
protected:
    std::string Text(const char* id)
    {
        // Answers "(none)" when no string object has this id, so a missing object fails the
        // comparison instead of crashing.
        auto* text = Tavro::SkinEngine::GetTypedObject<Tavro::SkinEngine::SkinModelTypes::IStringObject>(
            Model().GetObjects(), id, false);
        return text == nullptr ? "(none)" : text->GetValue();
    }
    // Loads kSkin and answers p, q and s as "p|q|s".
    std::string LoadAndRead()
    {
        // A failed load answers a marker string, so the EXPECT_EQ comparing strings reports it
        // instead of dereferencing a missing parameter.
        if (!LoadText(kSkin))
            return "(not loaded)";
        // std::to_string prints a float with six decimals, so 0.75 becomes "0.750000". The
        // expected strings in the cases depend on this format.
        return std::to_string(Param("p")->GetValue()) + "|" + std::to_string(Param("q")->GetValue()) + "|" + Text("s");
    }
};

// ---- window state -------------------------------------------------------------------------

TEST_F(SkinWindowState, SerializeCarriesTheLiveValuesIntoAnotherWindow)
{
    ASSERT_TRUE(LoadText(kSkin));
    Param("p")->SetValue(0.75f);
    Param("q")->SetValue(0.125f);
    CMemDataObject stream;
    // The live values of the loaded view are written, and the version written is 2.
    EXPECT_TRUE(m_skinWindow->Serialize(stream));
    int version = 0;
    EXPECT_TRUE(stream.ReadInt("version", version));
    EXPECT_EQ(2, version);

    // The old view goes and a fresh window is made. Only the stream carries p and q across. s was
    // never changed, so it comes back at its default.
    DestroyView();
    m_skinWindow = std::make_unique<Tavro::SkinEngine::CGUISkinWindow>();
    // The state is read before any skin exists. The values wait in the window until LoadAndRead
    // loads kSkin.
    EXPECT_TRUE(m_skinWindow->DeSerialize(stream));
    EXPECT_EQ("0.750000|0.125000|start", LoadAndRead());
}

TEST_F(SkinWindowState, SerializeWithoutAViewWritesTheStoredValuesUnchanged)
{
    CMemDataObject written;
    // With no skin ever loaded, the window holds only what this stream gave it.
    WriteWrapped(written, 2);
    ASSERT_TRUE(m_skinWindow->DeSerialize(written));

    CMemDataObject again;
    EXPECT_TRUE(m_skinWindow->Serialize(again));
    CSkinModel::CState read;
    ASSERT_TRUE(again.ReadObject("state", read));
    // Exactly one parameter and one string come back. Without a view, nothing is added from a
    // skin's defaults.
    ASSERT_EQ(1u, read.GetParamStates().size());
    EXPECT_STREQ("p", read.GetParamStates()[0].GetName());
    EXPECT_FLOAT_EQ(0.75f, read.GetParamStates()[0].GetValue());
    ASSERT_EQ(1u, read.GetStringStates().size());
}

// The report box of a failing load is modal: a host saving the plug-in state meanwhile gets
// the values stored before, not those of the half-built skin.
TEST_F(SkinWindowState, SaveDuringAFailingLoadKeepsTheStoredValues)
{
    ASSERT_TRUE(LoadText(kSkin, "good.xml"));
    Param("p")->SetValue(0.75f);
    // After the view goes, the window holds p 0.75 and q at its default 0.5, both from the good
    // skin.
    DestroyView();

    CMemDataObject saved;
    // The handler runs while the failing load shows its report. It saves the window's state at the
    // moment the half-built skin exists.
    Platform::Headless::SetAlertHandler([&](const Platform::Headless::ShownAlert&) { m_skinWindow->Serialize(saved); });
    EXPECT_FALSE(LoadText("<SKIN><PARAM id=\"p\" persistent=\"true\" max=\"1\" default=\"0.9\"/><TABLE_ROW/></SKIN>",
                          "bad.xml"));
    // A handler that ignores alerts replaces the one that captured `saved` by reference. Later
    // alerts then no longer reach a local that is gone.
    Platform::Headless::SetAlertHandler([](const Platform::Headless::ShownAlert&) {});
    CSkinModel::CState state;
    ASSERT_TRUE(saved.ReadObject("state", state));
    // Both parameters of the good skin are present. p keeps 0.75 and does not show the bad skin's
    // default of 0.9.
    ASSERT_EQ(2u, state.GetParamStates().size());
    for (const CSkinModel::CState::CParamState& item : state.GetParamStates())
        EXPECT_FLOAT_EQ(std::string(item.GetName()) == "p" ? 0.75f : 0.5f, item.GetValue()) << item.GetName();
}

struct SStateCase
{
    // Used as the suffix of the test name by the name generator of the instantiation.
    const char* name;
    std::function<void(Tavro::Serialization::IWriteDataStream&)> write;
    // The value DeSerialize is expected to return for this stream.
    bool result;
    // p|q|s after loading kSkin.
    const char* values;
};

class WindowStates : public SkinWindowState, public ::testing::WithParamInterface<SStateCase>
{
};

// Every case starts from a window that already holds stored values (q = 0.875): what a
// state replaces and what it keeps shows in the loaded skin.
TEST_P(WindowStates, RestoreWhatIsValid)
{
    const SStateCase& c = GetParam();
    {
        // The first stream is scoped so that only `stream` below is read by the rest of the test.
        CMemDataObject previous;
        CSkinModel::CState state;
        state.AddParamState("q", 0.875f);
        previous.WriteInt("version", 2);
        previous.WriteObject("state", state);
        // q 0.875 is stored first. Every case expects q 0.5 afterwards, so no case keeps this
        // stored value.
        ASSERT_TRUE(m_skinWindow->DeSerialize(previous));
    }
    CMemDataObject stream;
    c.write(stream);
    // The expected values are checked even when DeSerialize returns false.
    EXPECT_EQ(c.result, m_skinWindow->DeSerialize(stream));
    EXPECT_EQ(c.values, LoadAndRead());
}

// The record's lists written inline, as older plug-in states stored them; version -1: no
// "version" at all.
void WriteInline(Tavro::Serialization::IWriteDataStream& stream, int version)
{
    CSkinModel::CState state;
    FillState(state);
    // The record's lists go straight into the top level, with no "state" object around them.
    state.Serialize(stream);
    // Written after the record, so it replaces any "version" the record wrote itself. For -1,
    // RemoveValue takes that key out instead.
    if (version >= 0)
        stream.WriteInt("version", version);
    else
        dynamic_cast<CMemDataObject&>(stream).RemoveValue("version");
}

// Versions 1 and 2 restore p and s. The "version" 99 case shows a higher number is still read as
// the wrapped layout. With no "version", the inline lists are still read, but DeSerialize returns
// false. A version-2 stream without "state" succeeds and leaves every value at its default.
INSTANTIATE_TEST_SUITE_P(
    Layouts, WindowStates,
    ::testing::Values(
        SStateCase{"Version2", [](auto& stream) { WriteWrapped(stream, 2); }, true, "0.750000|0.500000|restored"},
        SStateCase{"Version1Inline", [](auto& stream) { WriteInline(stream, 1); }, true, "0.750000|0.500000|restored"},
        SStateCase{"NoVersionReadInline", [](auto& stream) { WriteInline(stream, -1); }, false,
                   "0.750000|0.500000|restored"},
        SStateCase{"Version2WithoutState", [](auto& stream) { stream.WriteInt("version", 2); }, true,
                   "0.250000|0.500000|start"},
        SStateCase{"Version99", [](auto& stream) { WriteWrapped(stream, 99); }, true, "0.750000|0.500000|restored"},
        SStateCase{"StateOfTheWrongKind",
                   [](auto& stream) {
                       // "state" holds an integer instead of an object. DeSerialize still returns
                       // true, and all three values show their defaults.
                       stream.WriteInt("version", 2);
                       stream.WriteInt("state", 7);
                   },
                   true, "0.250000|0.500000|start"},
        SStateCase{"AbsurdParameterCount",
                   [](auto& stream) {
                       stream.WriteInt("version", 2);
                       // The record is built by hand, so its lists can hold counts that CState
                       // itself would not write.
                       stream.WriteObject(
                           "state", CWriter([](Tavro::Serialization::IWriteDataStream& state) {
                               state.WriteInt("version", 2);
                               // The parameter list claims two billion entries but holds none.
                               // That list is dropped, so p stays at 0.25.
                               state.WriteObject("paramStates",
                                                 CWriter([](auto& list) { list.WriteInt("paramCount", 2000000000); }));
                               // The string list beside it is valid and is still read, which is
                               // why s shows "kept".
                               state.WriteObject("stringStates", CWriter([](auto& list) {
                                                     list.WriteInt("stringCount", 1);
                                                     list.WriteObject("string0", CWriter([](auto& item) {
                                                                          item.WriteString("name", "s");
                                                                          item.WriteString("value", "kept");
                                                                      }));
                                                 }));
                           }));
                   },
                   true, "0.250000|0.500000|kept"}),
    [](const auto& info) { return std::string(info.param.name); });

// A restored state shows at once in a loaded skin, and is not a change of the user's: a
// gesture around it records nothing.
TEST_F(SkinWindowState, RestoringIntoALoadedSkinShowsAtOnceAndRecordsNothing)
{
    ASSERT_TRUE(LoadText(kSkin));
    CCountingHistory history;
    m_skinWindow->SetHistoryManager(&history);
    // A control bound to q, registered as a capture source, so BeginCapture and EndCapture mark
    // out a user gesture.
    auto control = std::make_unique<Tavro::DataModel::Controls::CParamControl>(*Param("q"));
    m_skinWindow->GetSkinUI()->AddCaptureSource(control.get());

    CMemDataObject stream;
    WriteWrapped(stream, 2);
    // The restore happens inside an open gesture. The gesture then records nothing, so the
    // restored values do not count as a change by the user.
    control->BeginCapture();
    EXPECT_TRUE(m_skinWindow->DeSerialize(stream));
    control->EndCapture();
    // The values show at once in the loaded skin, with no reload.
    EXPECT_FLOAT_EQ(0.75f, Param("p")->GetValue());
    EXPECT_EQ("restored", Text("s"));
    EXPECT_EQ(0, history.records);

    // The capture source is removed before the control is destroyed, and the local history is
    // unhooked before it goes out of scope.
    m_skinWindow->GetSkinUI()->RemoveCaptureSource(control.get());
    control.reset();
    m_skinWindow->SetHistoryManager(nullptr);
}

// ---- undo snapshots -----------------------------------------------------------------------

class SkinWindowGestures : public SkinWindowState
{
protected:
    void SetUp() override
    {
        SkinWindowState::SetUp();
        // If the load fails, ASSERT_TRUE returns from SetUp early, and the controls below are
        // never made.
        ASSERT_TRUE(LoadText(kSkin));
        m_skinWindow->SetHistoryManager(&m_history);
        m_p = std::make_unique<Tavro::DataModel::Controls::CParamControl>(*Param("p"));
        m_q = std::make_unique<Tavro::DataModel::Controls::CParamControl>(*Param("q"));
        m_skinWindow->GetSkinUI()->AddCaptureSource(m_p.get());
        m_skinWindow->GetSkinUI()->AddCaptureSource(m_q.get());
    }
    void TearDown() override
    {
        // The sources are removed before the controls they point to are destroyed, mirroring SetUp
        // in reverse.
        m_skinWindow->GetSkinUI()->RemoveCaptureSource(m_p.get());
        m_skinWindow->GetSkinUI()->RemoveCaptureSource(m_q.get());
        m_p.reset();
        m_q.reset();
        SkinWindowState::TearDown();
    }

    // `records` counts the snapshots taken. Every gesture test compares against it.
    CCountingHistory m_history;
    std::unique_ptr<Tavro::DataModel::Controls::CParamControl> m_p;
    std::unique_ptr<Tavro::DataModel::Controls::CParamControl> m_q;
};

TEST_F(SkinWindowGestures, OneGestureGivesOneSnapshot)
{
    m_p->BeginCapture();
    Param("p")->SetValue(0.3f);
    Param("p")->SetValue(0.4f);
    Param("p")->SetValue(0.5f);
    // Three changes inside the gesture take no snapshot yet.
    EXPECT_EQ(0, m_history.records);
    // Ending the gesture takes the single snapshot for all three changes.
    m_p->EndCapture();
    EXPECT_EQ(1, m_history.records);
}

TEST_F(SkinWindowGestures, OverlappingGesturesGiveOneSnapshot)
{
    m_p->BeginCapture();
    Param("p")->SetValue(0.3f);
    m_q->BeginCapture();
    Param("q")->SetValue(0.3f);
    // p's gesture ends while q's is still open, so no snapshot is taken yet.
    m_p->EndCapture();
    EXPECT_EQ(0, m_history.records);
    m_q->EndCapture();
    // The snapshot is taken only when the last overlapping gesture ends, and there is one for both
    // controls.
    EXPECT_EQ(1, m_history.records);
}

TEST_F(SkinWindowGestures, GestureWithoutChangeGivesNone)
{
    m_p->BeginCapture();
    m_p->EndCapture();
    EXPECT_EQ(0, m_history.records);
}

TEST_F(SkinWindowGestures, ChangeOutsideAGestureIsForgottenByTheNextGesture)
{
    // A change outside any gesture takes no snapshot.
    Param("p")->SetValue(0.9f);
    EXPECT_EQ(0, m_history.records);
    // The following empty gesture does not pick up the earlier change, so it still records
    // nothing.
    m_q->BeginCapture();
    m_q->EndCapture();
    EXPECT_EQ(0, m_history.records);
}

TEST_F(SkinWindowGestures, NoHistoryManagerNoSnapshot)
{
    // The change inside this gesture happens while no history manager is set.
    m_skinWindow->SetHistoryManager(nullptr);
    m_p->BeginCapture();
    Param("p")->SetValue(0.3f);
    m_p->EndCapture();
    m_skinWindow->SetHistoryManager(&m_history);
    // The empty gesture after the manager comes back does not record the change made while it was
    // absent.
    m_p->BeginCapture();
    m_p->EndCapture();
    EXPECT_EQ(0, m_history.records);
}

// ---- the state-changed event ----------------------------------------------------------------

TEST_F(SkinWindowState, StateChangedIsPostedToTheGuiThread)
{
    ASSERT_TRUE(LoadText(kSkin));
    int events = 0;
    CFunctionCommand counter([&] { ++events; });
    m_skinWindow->GetStateChangedEvent().AddListener(&counter);
    // The model's notification comes inside SetValue. The listener must not run here.
    Param("p")->SetValue(0.6f);
    EXPECT_EQ(0, events) << "fired inside the model's notification";
    // Running the queued work on the GUI thread delivers exactly one event.
    Platform::Headless::RunUntilIdle();
    EXPECT_EQ(1, events);

    // Without a view nothing is posted.
    DestroyView();
    // The notification is called by hand after the view has gone. No event is posted for it.
    m_skinWindow->OnModelStateChanged();
    Platform::Headless::RunUntilIdle();
    EXPECT_EQ(1, events);
    // The listener is local, so it is detached before it goes out of scope.
    m_skinWindow->GetStateChangedEvent().DetachListener(&counter);
}

// A state change posted just before the view goes never reaches a listener afterwards.
TEST_F(SkinWindowState, PostedStateChangeDiesWithTheView)
{
    ASSERT_TRUE(LoadText(kSkin));
    int events = 0;
    CFunctionCommand counter([&] { ++events; });
    m_skinWindow->GetStateChangedEvent().AddListener(&counter);
    Param("p")->SetValue(0.6f);
    // The window is destroyed while the posted event is still queued. Running the loop afterwards
    // reaches no listener.
    m_skinWindow.reset();
    Platform::Headless::RunUntilIdle();
    EXPECT_EQ(0, events);
}

// ---- opacity ------------------------------------------------------------------------------

double WindowAlpha(id window)
{
    // Reads the native window's alphaValue through an Objective-C message send and widens the
    // CGFloat to double.
    return Send<CGFloat>(window, GUITest::S("alphaValue"));
}

TEST_F(SkinWindowState, OpacityMapsOntoTheNativeWindowAndFiresOnce)
{
    ASSERT_TRUE(LoadText(kSkin));
    int events = 0;
    CFunctionCommand counter([&] { ++events; });
    m_skinWindow->GetOpacityChangedEvent().AddListener(&counter);
    // The calls below go through the ISkinWindow interface, not the concrete window type.
    Tavro::SkinEngine::ISkinWindow& face = *m_skinWindow;

    face.SetOpacity(0.5f);
    // Opacity 0.5 gives a native alpha of 145.5/255, about 0.5706. Opacity 0 gives 35.5/255, about
    // 0.139, and opacity 1 gives 1.0 exactly.
    EXPECT_NEAR(145.5 / 255.0, WindowAlpha(m_window), 1e-6);
    EXPECT_NEAR(0.5706, WindowAlpha(m_window), 1e-4);
    EXPECT_EQ(1, events);
    EXPECT_FLOAT_EQ(0.5f, face.GetOpacity());
    // Setting the same value again fires no second event.
    face.SetOpacity(0.5f);
    EXPECT_EQ(1, events);

    face.SetOpacity(0.0f);
    EXPECT_NEAR(35.5 / 255.0, WindowAlpha(m_window), 1e-6) << "never invisible";
    face.SetOpacity(1.0f);
    EXPECT_EQ(1.0, WindowAlpha(m_window));
    // Three events: 0.5, then 0, then 1. The repeated 0.5 fired none.
    EXPECT_EQ(3, events);

    // A fully opaque native window answers 1 whatever is stored.
    face.SetOpacity(0.5f);
    // Sets the native alpha directly, bypassing the skin window.
    Send<void, CGFloat>(m_window, GUITest::S("setAlphaValue:"), 1.0);
    EXPECT_FLOAT_EQ(1.0f, face.GetOpacity());
    // The stored 0.5 survived the native change. Reapplying it brings back the alpha of 0.5706.
    m_skinWindow->ReapplyOpacity();
    EXPECT_NEAR(0.5706, WindowAlpha(m_window), 1e-4);
    m_skinWindow->GetOpacityChangedEvent().DetachListener(&counter);
}

TEST_F(SkinWindowState, OpacityWithoutAViewIsOnlyStored)
{
    int events = 0;
    CFunctionCommand counter([&] { ++events; });
    m_skinWindow->GetOpacityChangedEvent().AddListener(&counter);
    Tavro::SkinEngine::ISkinWindow& face = *m_skinWindow;
    // Without a view, the value is only stored. No event fires and the native window keeps alpha
    // 1.
    face.SetOpacity(0.3f);
    EXPECT_FLOAT_EQ(0.3f, face.GetOpacity());
    EXPECT_EQ(0, events);
    EXPECT_EQ(1.0, WindowAlpha(m_window));
    m_skinWindow->GetOpacityChangedEvent().DetachListener(&counter);
}

TEST_F(SkinWindowState, SkinOpacityReachesTheNativeWindowAndEachLoadStartsOpaque)
{
    // "50%" is read as opacity 0.5 and applied to the native window at load.
    ASSERT_TRUE(LoadText("<SKIN window.opacity=\"50%\"/>", "half.xml"));
    EXPECT_NEAR(0.5706, WindowAlpha(m_window), 1e-4);
    EXPECT_FLOAT_EQ(0.5f, m_skinWindow->GetOpacity());
    DestroyView();
    // The new load resets the stored opacity to 1. The native window keeps its old alpha until
    // ReapplyOpacity.
    ASSERT_TRUE(LoadText("<SKIN/>", "plain.xml"));
    // The stored value starts again at 1; the native window follows when it is applied.
    m_skinWindow->ReapplyOpacity();
    EXPECT_EQ(1.0, WindowAlpha(m_window));
}

// The opacity follows the view into another native window.
TEST_F(SkinWindowState, OpacityFollowsTheViewIntoAnotherWindow)
{
    // The plain fraction "0.5" is read like "50%" in the test before.
    ASSERT_TRUE(LoadText("<SKIN window.opacity=\"0.5\"/>"));
    id other = GUITest::MakeWindow(CGRect{{600, 100}, {200, 200}});
    EXPECT_EQ(1.0, WindowAlpha(other));
    // Moving the parent view into the other window's content view makes that window the skin
    // window's native window, and the stored opacity follows it there.
    Tavro::GUI::SetNativeParent(m_parent->GetNativeHandle(), Send<id>(other, GUITest::S("contentView")));
    EXPECT_EQ(other, static_cast<id>(m_skinWindow->GetNativeWindow()));
    EXPECT_NEAR(0.5706, WindowAlpha(other), 1e-4);
    // The skin window goes before its parent view, and both go before the window that now holds
    // them is closed.
    m_skinWindow.reset();
    m_parent.reset();
    GUITest::CloseWindow(other);
}

// ---- the menu command -----------------------------------------------------------------------

struct SClickCase
{
    const char* name;
    const char* skin;
    // The NSEvent types of the press and the release, sent to the same point.
    NSUInteger pressType;
    NSUInteger releaseType;
    NSUInteger modifiers;
    bool withCommand;
    // How often the menu command is expected to run for one click.
    int runs;
};

class SkinWindowClicks : public SkinWindow, public ::testing::WithParamInterface<SClickCase>
{
};

TEST_P(SkinWindowClicks, OpenTheMenuOnTheBackground)
{
    const SClickCase& c = GetParam();
    ASSERT_TRUE(LoadText(c.skin));
    int runs = 0;
    CFunctionCommand menu([&] { ++runs; });
    // Without a menu command, a right click runs nothing and nothing fails.
    if (c.withCommand)
        m_skinWindow->SetMenuCommand(&menu);
    // The window lies at the top-left corner of a 300-point-high content area.
    const NSPoint point{10, 290};
    // Delivery::Now delivers the press and release at once, so `runs` is final when it is checked.
    Platform::Headless::InjectMouse(m_window, point, c.pressType, 1, c.modifiers, Platform::Headless::Delivery::Now);
    Platform::Headless::InjectMouse(m_window, point, c.releaseType, 1, c.modifiers, Platform::Headless::Delivery::Now);
    EXPECT_EQ(c.runs, runs);
    // The command is local, so the window's pointer to it is cleared before it goes out of scope.
    m_skinWindow->SetMenuCommand(nullptr);
}

// Sets light_mode="false"; the other root leaves the attribute out, and the right-click case gives
// the same result on both.
const char* const kNativeRoot = "<SKIN light_mode=\"false\" width=\"40\" height=\"30\"/>";
const char* const kLightRoot = "<SKIN width=\"40\" height=\"30\"/>";

// A right click runs the command once on either root, and none without a command. A left click
// runs it only when Control is held.
INSTANTIATE_TEST_SUITE_P(Clicks, SkinWindowClicks,
                         ::testing::Values(SClickCase{"RightClick", kNativeRoot, NSEventTypeRightMouseDown,
                                                      NSEventTypeRightMouseUp, 0, true, 1},
                                           SClickCase{"RightClickOnLightRoot", kLightRoot, NSEventTypeRightMouseDown,
                                                      NSEventTypeRightMouseUp, 0, true, 1},
                                           SClickCase{"RightClickWithoutCommand", kNativeRoot,
                                                      NSEventTypeRightMouseDown, NSEventTypeRightMouseUp, 0, false, 0},
                                           SClickCase{"ControlClick", kNativeRoot, NSEventTypeLeftMouseDown,
                                                      NSEventTypeLeftMouseUp, NSEventModifierFlagControl, true, 1},
                                           SClickCase{"PlainLeftClick", kNativeRoot, NSEventTypeLeftMouseDown,
                                                      NSEventTypeLeftMouseUp, 0, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace SkinWindowTest
