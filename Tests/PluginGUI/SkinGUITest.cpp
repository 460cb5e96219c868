// The plug-in GUI object as the view bundle drives it: opening (null, twice, after a close),
// visibility and bounds, and its state in the plug-in state ("useDefault", "skinFile"
// relative to the data folder), with the bad states a host may hand back.
#include "SkinGUIFixture.h"

#include "Support/FunctionCommand.h"
#include "Tavro/Serialization/CMemDataObject.h"

#include <climits>
#include <ostream>
#include <string>

using namespace Tavro::Audio::Plugin;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::Serialization::CMemDataObject;
using Tavro::Tests::kBrokenSkin;
using Tavro::Tests::kGoodSkin;
using Tavro::Tests::ShownBoxes;
using Tavro::Tests::SkinGUITest;

namespace {

// Formats a point as "x,y" so a failed expectation prints both coordinates in one string; for
// example (10, 20) becomes "10,20".
std::string Text(const C2DPoint& p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y);
}
// Formats a size as width "x" height; for example 100 by 50 becomes "100x50", the form the bounds
// cases compare against.
std::string Text(const C2DSize& s)
{
    return std::to_string(s.cx) + "x" + std::to_string(s.cy);
}

// Adds a good skin at "Skins/default.xml" in the data folder before each test, so Open has a skin
// to load. Tests built directly on SkinGUITest have no such file, which is how the no-skin case is
// reached.
class SkinGUIOpen : public SkinGUITest
{
protected:
    void SetUp() override
    {
        SkinGUITest::SetUp();
        WriteData("Skins/default.xml", kGoodSkin);
    }
    // The content view that each Open of these tests hands in as the parent of the isolation view.
    id Host() const { return m_content; }
};

// Open with a null parent returns false and leaves no native view, an empty name and no recorded
// undo step; m_history.updates counts the steps the history was given.
TEST_F(SkinGUIOpen, OpenWithoutAParentFailsAndMakesNothing)
{
    CAudioPluginSkinGUI& gui = MakeGUI();
    EXPECT_FALSE(gui.Open(nullptr));
    EXPECT_EQ(nullptr, gui.GetNativeView());
    EXPECT_STREQ("", gui.GetName());
    EXPECT_EQ(0, m_history.updates);
}

TEST_F(SkinGUIOpen, OpenPutsAHiddenViewIntoTheHostUntilSetVisible)
{
    CAudioPluginSkinGUI& gui = MakeGUI();
    ASSERT_TRUE(gui.Open(Host()));
    id view = static_cast<id>(gui.GetNativeView());
    ASSERT_NE(nullptr, view);
    // The isolation view's superview is the host, so Open attached it as a subview of the parent
    // it was given.
    EXPECT_EQ(Host(), Send<id>(view, GUITest::S("superview")));
    EXPECT_NE(nullptr, gui.GetSkinWindow().GetNativeHandle()) << "the skin loaded";
    EXPECT_FALSE(gui.GetIsolationWidget().IsVisible());
    EXPECT_EQ(1, m_history.updates) << "the state just established is the current undo step";
    // Loading a good skin shows no message box.
    EXPECT_TRUE(ShownBoxes().empty());

    // Visibility is driven only through SetVisible: a second SetVisible(true) leaves the widget
    // visible, and SetVisible(false) also takes the skin window out of view.
    gui.SetVisible(true);
    EXPECT_TRUE(gui.GetIsolationWidget().IsVisible());
    EXPECT_TRUE(gui.GetSkinWindow().IsReallyVisible());
    gui.SetVisible(true);
    EXPECT_TRUE(gui.GetIsolationWidget().IsVisible());
    gui.SetVisible(false);
    EXPECT_FALSE(gui.GetSkinWindow().IsReallyVisible());
}

// Built on the bare fixture, so no skin file exists; Open still succeeds with a null skin window
// handle, and the isolation widget alone shows and hides.
TEST_F(SkinGUITest, WithoutAnySkinTheEmptyWindowOpensAndShows)
{
    CAudioPluginSkinGUI& gui = MakeGUI();
    ASSERT_TRUE(gui.Open(m_content)) << "no factory skin: still open";
    EXPECT_EQ(nullptr, gui.GetSkinWindow().GetNativeHandle());
    ASSERT_NE(nullptr, gui.GetNativeView());
    gui.SetVisible(true);
    EXPECT_TRUE(gui.GetIsolationWidget().IsVisible());
    gui.SetVisible(false);
    EXPECT_FALSE(gui.GetIsolationWidget().IsVisible());
}

// A second Open without a Close reparents: the isolation view and skin handle keep their
// addresses, the new host becomes the superview, and the update count stays at 1, so no second
// state step is recorded.
TEST_F(SkinGUIOpen, ASecondOpenMovesTheSameViewsAndLoadsNothing)
{
    CAudioPluginSkinGUI& gui = MakeGUI();
    // A 200 by 100 view inside the content view serves as the second parent.
    id otherHost = GUITest::AddView(m_content, {{0, 0}, {200, 100}});
    ASSERT_TRUE(gui.Open(Host()));
    void* isolation = gui.GetNativeView();
    void* skin = gui.GetSkinWindow().GetNativeHandle();

    ASSERT_TRUE(gui.Open(otherHost));
    EXPECT_EQ(isolation, gui.GetNativeView());
    EXPECT_EQ(skin, gui.GetSkinWindow().GetNativeHandle());
    EXPECT_EQ(otherHost, Send<id>(static_cast<id>(isolation), GUITest::S("superview")));
    EXPECT_EQ(1, m_history.updates);
}

TEST_F(SkinGUIOpen, OpenAfterCloseLoadsTheSameSkinAgain)
{
    CAudioPluginSkinGUI& gui = MakeGUI();
    ASSERT_TRUE(gui.Open(Host()));
    // The path is copied before Close so it can be compared after the reopen.
    const std::string path = gui.GetSkinPath();
    gui.Close();
    EXPECT_EQ(nullptr, gui.GetNativeView());
    EXPECT_EQ(nullptr, gui.GetSkinWindow().GetNativeHandle());
    // A second Close on an already closed GUI must do nothing.
    gui.Close();

    ASSERT_TRUE(gui.Open(Host()));
    EXPECT_NE(nullptr, gui.GetSkinWindow().GetNativeHandle());
    EXPECT_EQ(path, gui.GetSkinPath());
    // The count of 2 shows that each Open after a Close records a fresh undo step.
    EXPECT_TRUE(gui.IsUsingGlobalSkin());
    EXPECT_EQ(2, m_history.updates);
}

// Dropping the connections while open destroys the native views and the undo and redo actions;
// Close afterwards still works, and a new Open succeeds with no skin loaded.
TEST_F(SkinGUIOpen, DisconnectingWhileOpenDestroysTheViewsAndLeavesAWorkingObject)
{
    CAudioPluginSkinGUI& gui = MakeGUI();
    ASSERT_TRUE(gui.Open(Host()));
    ASSERT_NE(nullptr, gui.GetUndoAction());
    gui.SetConnections(nullptr);
    EXPECT_EQ(nullptr, gui.GetNativeView());
    EXPECT_EQ(nullptr, gui.GetUndoAction());
    EXPECT_EQ(nullptr, gui.GetRedoAction());
    gui.Close();
    EXPECT_TRUE(gui.Open(Host())) << "without connections the window opens empty";
}

TEST_F(SkinGUIOpen, UndoAndRedoExistOnlyWithAHistory)
{
    // The history is removed before MakeGUI, so the GUI first connects without one.
    m_connections.SetHistory(nullptr);
    CAudioPluginSkinGUI& gui = MakeGUI();
    EXPECT_EQ(nullptr, gui.GetUndoAction());
    EXPECT_EQ(nullptr, gui.GetRedoAction());
    m_connections.SetHistory(&m_history);
    // Connecting again, now with a history, is what creates both actions.
    gui.SetConnections(&m_connections);
    ASSERT_NE(nullptr, gui.GetUndoAction());
    ASSERT_NE(nullptr, gui.GetRedoAction());
    EXPECT_STREQ("Undo", gui.GetUndoAction()->GetInfo().GetName());
    EXPECT_STREQ("Redo", gui.GetRedoAction()->GetInfo().GetName());
    // With nothing recorded yet, the undo action is disabled.
    EXPECT_FALSE(gui.GetUndoAction()->IsEnabled()) << "follows CanUndo";
}

TEST_F(SkinGUIOpen, ASizeChangeOfTheSkinWindowIsAnnouncedLaterOnTheGUIThread)
{
    CAudioPluginSkinGUI& gui = MakeGUI();
    ASSERT_TRUE(gui.Open(Host()));
    EXPECT_EQ("120x80", Text(gui.GetSize())) << "the skin's size";
    EXPECT_EQ("120x80", Text(gui.GetIsolationWidget().GetSize()));
    // Drains announcements queued by the Open, so the counter below only sees the resize.
    Platform::Headless::RunUntilIdle();
    int announced = 0;
    Tavro::Testing::CFunctionCommand counter([&] { ++announced; });
    gui.GetSizeChangedEvent().AddListener(&counter);

    // The isolation widget is resized synchronously, while the size-changed event only fires once
    // the loop runs; after Close a resize announces nothing.
    gui.GetSkinWindow().SetSize(C2DSize(60, 40));
    EXPECT_EQ("60x40", Text(gui.GetIsolationWidget().GetSize())) << "the isolation widget follows at once";
    EXPECT_EQ(0, announced);
    Platform::Headless::RunUntilIdle();
    EXPECT_EQ(1, announced);

    gui.Close();
    gui.GetSkinWindow().SetSize(C2DSize(30, 20));
    Platform::Headless::RunUntilIdle();
    EXPECT_EQ(1, announced) << "closed: nothing is announced";
    // Detached before the counter leaves scope, because the event was given its address.
    gui.GetSizeChangedEvent().DetachListener(&counter);
}

// One SetBounds rectangle with the expected position ("x,y") and size ("cxxcy") of the isolation
// widget.
struct BoundsCase
{
    const char* name;
    int left, top, right, bottom;
    std::string position;
    std::string size;
};

// Makes gtest print just the case name instead of the struct's bytes.
void PrintTo(const BoundsCase& c, std::ostream* os)
{
    *os << c.name;
}

class SkinGUIBounds : public SkinGUIOpen, public ::testing::WithParamInterface<BoundsCase>
{
};

// SetBounds(left, top, right, bottom) places the isolation widget at (left, top) and gives it and
// the GUI the same size, derived from right minus left and bottom minus top.
TEST_P(SkinGUIBounds, PlaceTheIsolationWidgetAndSizeBothViews)
{
    const BoundsCase& c = GetParam();
    CAudioPluginSkinGUI& gui = MakeGUI();
    ASSERT_TRUE(gui.Open(Host()));
    gui.SetBounds(c.left, c.top, c.right, c.bottom);
    EXPECT_EQ(c.position, Text(gui.GetIsolationWidget().GetPosition()));
    EXPECT_EQ(c.size, Text(gui.GetIsolationWidget().GetSize()));
    EXPECT_EQ(c.size, Text(gui.GetSize()));
}

// plain: 110-10=100 by 70-20=50. reversed: the negative extents give 0x0. huge: INT_MAX wide and
// high is capped at 16384. widest: INT_MIN to INT_MAX would overflow int, yet the width is still
// 16384, the height 5-(-5)=10, and the position keeps INT_MIN.
INSTANTIATE_TEST_SUITE_P(Rectangles, SkinGUIBounds,
                         ::testing::Values(BoundsCase{"plain", 10, 20, 110, 70, "10,20", "100x50"},
                                           BoundsCase{"reversed", 50, 50, 10, 20, "50,50", "0x0"},
                                           BoundsCase{"huge", 0, 0, INT_MAX, INT_MAX, "0,0", "16384x16384"},
                                           BoundsCase{"widest", INT_MIN, -5, INT_MAX, 5,
                                                      std::to_string(INT_MIN) + ",-5", "16384x10"}),
                         [](const ::testing::TestParamInfo<BoundsCase>& info) { return std::string(info.param.name); });

// ---- state

class SkinGUIState : public SkinGUIOpen
{
protected:
    static std::string ReadSkinFile(const CMemDataObject& state)
    {
        char* text = nullptr;
        if (!state.ReadString("skinFile", text))
            return "<none>";
        std::string result = text != nullptr ? text : "<null>";
        delete[] text;
        return result;
    }
};

// A relative preset path resolves inside the data folder. Serialize writes useDefault false,
// skinFile as that relative path and then the skin window's "version", and a second GUI reading
// the result ends up with the same file and flag.
TEST_F(SkinGUIState, APresetSkinTravelsRelativeToTheDataFolder)
{
    const std::string alt = WriteData("Skins/alt.xml", kGoodSkin);
    CAudioPluginSkinGUI& gui = MakeGUI();
    ReadPresetState(gui, "Skins/alt.xml");
    EXPECT_FALSE(gui.IsUsingGlobalSkin());
    EXPECT_EQ(alt, gui.GetSkinPath());

    CMemDataObject written;
    EXPECT_TRUE(gui.Serialize(written));
    // Starts at the opposite of the expected value, so a ReadBool that leaves the variable
    // untouched cannot pass.
    bool useDefault = true;
    EXPECT_TRUE(written.ReadBool("useDefault", useDefault));
    EXPECT_FALSE(useDefault);
    EXPECT_EQ("Skins/alt.xml", ReadSkinFile(written));
    int version = 0;
    EXPECT_TRUE(written.ReadInt("version", version)) << "the skin window's state follows";

    // A separate GUI on the same connections, so it resolves the relative path against the same
    // data folder; it is disconnected before it is destroyed.
    CAudioPluginSkinGUI other;
    other.SetConnections(&m_connections);
    other.DeSerialize(written);
    EXPECT_EQ(alt, other.GetSkinPath());
    EXPECT_FALSE(other.IsUsingGlobalSkin());
    other.SetConnections(nullptr);
}

// The global skin is written as useDefault true, with no skinFile key at all.
TEST_F(SkinGUIState, TheGlobalSkinWritesNoSkinFile)
{
    CAudioPluginSkinGUI& gui = MakeGUI();
    CMemDataObject written;
    gui.Serialize(written);
    bool useDefault = false;
    EXPECT_TRUE(written.ReadBool("useDefault", useDefault));
    EXPECT_TRUE(useDefault);
    EXPECT_EQ("<none>", ReadSkinFile(written));
}

// A path under m_root but outside the data folder is kept and written back as the same absolute
// string.
TEST_F(SkinGUIState, ASkinOutsideTheDataFolderTravelsAsItsAbsolutePath)
{
    CAudioPluginSkinGUI& gui = MakeGUI();
    const std::string elsewhere = m_root + "/elsewhere/skin.xml";
    ReadPresetState(gui, elsewhere.c_str());
    EXPECT_EQ(elsewhere, gui.GetSkinPath());
    CMemDataObject written;
    gui.Serialize(written);
    EXPECT_EQ(elsewhere, ReadSkinFile(written));
}

struct BadStateCase
{
    const char* name;
    // Fills the state; the GUI shows the preset skin "Skins/alt.xml" before it is read.
    void (*fill)(CMemDataObject& state);
    // Whether IsUsingGlobalSkin must be true after the state is read.
    bool global;
    // Relative to the data folder; "<global>" for the global skin file.
    std::string path;
};

void PrintTo(const BadStateCase& c, std::ostream* os)
{
    *os << c.name;
}

class SkinGUIBadState : public SkinGUIState, public ::testing::WithParamInterface<BadStateCase>
{
};

// Every state reads without failing, shows no message box and leaves a GUI that closes and
// reopens. A state without a valid useDefault bool and a non-empty skinFile string keeps the
// preset "Skins/alt.xml". A well-formed path is taken as is, even when the file is missing or is
// not a skin.
TEST_P(SkinGUIBadState, KeepsWhatTheStateDoesNotValidlyReplace)
{
    const BadStateCase& c = GetParam();
    WriteData("Skins/alt.xml", kGoodSkin);
    CAudioPluginSkinGUI& gui = MakeGUI();
    ReadPresetState(gui, "Skins/alt.xml");
    ASSERT_TRUE(gui.Open(Host()));
    // Clears boxes left over from opening, so the check only sees what DeSerialize shows.
    Platform::Headless::ClearShown();

    CMemDataObject state;
    c.fill(state);
    EXPECT_TRUE(gui.DeSerialize(state));
    EXPECT_EQ(c.global, gui.IsUsingGlobalSkin());
    // The global case compares against GlobalSkinFile(); any other case compares against the data
    // folder joined with the path, for example DataFolder() + "/manual.pdf".
    EXPECT_EQ(c.path == "<global>" ? GlobalSkinFile() : DataFolder() + "/" + c.path, gui.GetSkinPath());
    EXPECT_TRUE(ShownBoxes().empty());
    gui.Close();
    EXPECT_TRUE(gui.Open(Host()));
}

// The first five cases (empty, wrong types, skinFile alone, empty skinFile) keep the preset.
// missingSkin, notASkin, outsideTheDataFolder and a 65536-character name are taken verbatim, and
// useDefault alone switches to the global file.
INSTANTIATE_TEST_SUITE_P(
    States, SkinGUIBadState,
    ::testing::Values(
        BadStateCase{"empty", [](CMemDataObject&) {}, false, "Skins/alt.xml"},
        BadStateCase{"useDefaultOfTheWrongType", [](CMemDataObject& s) { s.WriteString("useDefault", "true"); }, false,
                     "Skins/alt.xml"},
        BadStateCase{"skinFileWithoutUseDefault", [](CMemDataObject& s) { s.WriteString("skinFile", "Skins/x.xml"); },
                     false, "Skins/alt.xml"},
        BadStateCase{"emptySkinFile",
                     [](CMemDataObject& s) {
                         s.WriteBool("useDefault", false);
                         s.WriteString("skinFile", "");
                     },
                     false, "Skins/alt.xml"},
        BadStateCase{"skinFileOfTheWrongType",
                     [](CMemDataObject& s) {
                         s.WriteBool("useDefault", false);
                         s.WriteInt("skinFile", 7);
                     },
                     false, "Skins/alt.xml"},
        BadStateCase{"missingSkin",
                     [](CMemDataObject& s) {
                         s.WriteBool("useDefault", false);
                         s.WriteString("skinFile", "Skins/missing.xml");
                     },
                     false, "Skins/missing.xml"},
        BadStateCase{"notASkin",
                     [](CMemDataObject& s) {
                         s.WriteBool("useDefault", false);
                         s.WriteString("skinFile", "manual.pdf");
                     },
                     false, "manual.pdf"},
        BadStateCase{"outsideTheDataFolder",
                     [](CMemDataObject& s) {
                         s.WriteBool("useDefault", false);
                         s.WriteString("skinFile", "../../../../etc/passwd");
                     },
                     false, "../../../../etc/passwd"},
        BadStateCase{"hugeSkinFile",
                     [](CMemDataObject& s) {
                         s.WriteBool("useDefault", false);
                         // The temporary string lives until the end of the full expression, so its
                         // c_str stays valid for the whole WriteString call.
                         s.WriteString("skinFile", std::string(64 * 1024, 'a').c_str());
                     },
                     false, std::string(64 * 1024, 'a')},
        BadStateCase{"useDefault", [](CMemDataObject& s) { s.WriteBool("useDefault", true); }, true, "<global>"}),
    [](const ::testing::TestParamInfo<BadStateCase>& info) { return std::string(info.param.name); });

// Reading the state that is already shown keeps the same skin handle; switching to the global skin
// reloads it, giving a new handle and FactorySkin() as the path.
TEST_F(SkinGUIState, ReadingAStateReloadsOnlyWhenTheSkinToShowChanged)
{
    WriteData("Skins/alt.xml", kGoodSkin);
    CAudioPluginSkinGUI& gui = MakeGUI();
    ReadPresetState(gui, "Skins/alt.xml");
    ASSERT_TRUE(gui.Open(Host()));
    void* shown = gui.GetSkinWindow().GetNativeHandle();
    ASSERT_NE(nullptr, shown);

    ReadPresetState(gui, "Skins/alt.xml");
    EXPECT_EQ(shown, gui.GetSkinWindow().GetNativeHandle()) << "the state already shown reloads nothing";

    CMemDataObject global;
    global.WriteBool("useDefault", true);
    gui.DeSerialize(global);
    EXPECT_TRUE(gui.IsUsingGlobalSkin());
    EXPECT_EQ(FactorySkin(), gui.GetSkinPath());
    EXPECT_NE(nullptr, gui.GetSkinWindow().GetNativeHandle());
    EXPECT_NE(shown, gui.GetSkinWindow().GetNativeHandle()) << "reloaded";

    // After Close, reading a preset still updates the flag but loads no skin window.
    gui.Close();
    ReadPresetState(gui, "Skins/alt.xml");
    EXPECT_FALSE(gui.IsUsingGlobalSkin());
    EXPECT_EQ(nullptr, gui.GetSkinWindow().GetNativeHandle()) << "closed: nothing loads";
}

// Connecting normally takes the settings' global skin file, as the next test shows; a preset read
// before the connections exist must survive SetConnections.
TEST_F(SkinGUIState, APresetSkinRestoredBeforeTheConnectionsStaysThePresets)
{
    const std::string alt = WriteData("Skins/alt.xml", kGoodSkin);
    CAudioPluginSkinGUI gui;
    ReadPresetState(gui, "Skins/alt.xml");
    gui.SetConnections(&m_connections);
    EXPECT_EQ(alt, gui.GetSkinPath());
    EXPECT_FALSE(gui.IsUsingGlobalSkin());
    gui.SetConnections(nullptr);
}

TEST_F(SkinGUIState, ConnectingTakesTheGlobalSkinFile)
{
    // WriteData returns the file's full path, which the settings store as the global skin file;
    // connecting then reports that path with the global flag set.
    m_settings->SetSkinFile(WriteData("Skins/global.xml", kGoodSkin).c_str());
    CAudioPluginSkinGUI& gui = MakeGUI();
    EXPECT_EQ(DataFolder() + "/Skins/global.xml", gui.GetSkinPath());
    EXPECT_TRUE(gui.IsUsingGlobalSkin());
}

} // namespace
