// The string widgets in a key window: the read-only viewer following its string, and the
// editable viewer opening the string dialog at the click point and resetting the string on a
// right press, driven by injected input. Every gesture on the string is checked to end.

#include "Tavro/DataModel/GUIWidgets/CGUIStringEditableViewer.h"
#include "Tavro/DataModel/GUIWidgets/CGUIStringViewer.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysStringFineEditDialog.h"

#include "GUIWidgetsTestSupport.h"

#include "Support/GUI/GestureLog.h"
#include "Support/GUI/LightWidgetWindow.h"
#include "Support/PinnedFonts.h"
#include "Tavro/DataModel/Objects/CCaptureString.h"
#include "Tavro/DataModel/Objects/CStringInfo.h"
#include "Tavro/GUI/CGraphicsLightWidget.h"
#include "Tavro/GUI/LightWidgetFunctions.h"
#include "Tavro/GUI/OSX/OSXWindows.h"
#include "Tavro/Graphics/CColorDrawer.h"
#include "Tavro/Graphics/CRGBColor.h"

#include "Platform/Headless/EventInjection.h"
#include "Platform/Headless/FieldEditorDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using GUITest::CGestureLog;
using GUITest::Press;
using GUITest::Release;
using GUITest::RightPress;
using GUITest::RightRelease;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::DataModel::GUIWidgets::CGUIStringEditableViewer;
using Tavro::DataModel::GUIWidgets::CGUIStringViewer;
using Tavro::DataModel::GUIWidgets::CGUISysStringFineEditDialog;
using Tavro::DataModel::Objects::CCaptureString;
using Tavro::Graphics::CRGBColor;
namespace Headless = Platform::Headless;

// A white root 200 x 60 at (10, 10) of a 220 x 80 content; an editable viewer at (20, 10) and a
// read-only viewer at (20, 35) of the root, both on the same string.
class StringWidgetsTest : public GUITest::LightWidgetWindowTest
{
protected:
    // The root's offset of (10, 10) sets where injected points land in the content.
    StringWidgetsTest() : LightWidgetWindowTest({220, 80}, C2DPoint(10, 10)) {}

    void SetUp() override
    {
        // Text widths and the golden picture depend on the fonts, so a failed pin stops SetUp here
        // before any widget is built.
        ASSERT_TRUE(Tavro::Test::PinFonts());
        LightWidgetWindowTest::SetUp();
        // Name and value are set before the widgets are built, so both viewers start on "Init",
        // which the read-only test expects unchanged.
        string.GetStringInfo().SetName("Preset");
        string.SetValue("Init");
        root = GUIWidgetsTest::WhiteRoot(C2DSize(200, 60));
        // Both viewers are built on the same string, so an edit made through the editable one must
        // show in the read-only one.
        editable = std::make_unique<CGUIStringEditableViewer>(string, true);
        editable->SetPosition(C2DPoint(20, 10));
        root->AddChild(editable.get(), 0);
        viewer = std::make_unique<CGUIStringViewer>(string, true);
        viewer->SetPosition(C2DPoint(20, 35));
        root->AddChild(viewer.get(), 0);
        // Hosting comes last, after both children are placed under the root.
        ASSERT_TRUE(HostTree(*root));
    }
    void TearDown() override
    {
        // Children are released before the root they were added to, and all widgets before string,
        // which as the first member is destroyed last.
        LightWidgetWindowTest::TearDown();
        editable.reset();
        viewer.reset();
        root.reset();
    }

    // A point of the editable viewer in the root's coordinates.
    static double EX(double x) { return 20 + x; }
    // For example EX(5), EY(3) is (25, 13) of the root.
    static double EY(double y) { return 10 + y; }

    // Dereferences the dialog unchecked, so every caller asserts that GetDialog is non-null first.
    id Field() const { return static_cast<id>(editable->GetDialog()->GetEditBoxWidget().GetNativeHandle()); }

    CCaptureString string;
    std::unique_ptr<Tavro::GUI::LightWidgets::CGraphicsLightWidget> root;
    std::unique_ptr<CGUIStringEditableViewer> editable;
    std::unique_ptr<CGUIStringViewer> viewer;
};

TEST_F(StringWidgetsTest, AClickOpensTheDialogWithItsCornerAtTheClickPoint)
{
    // The log is made only now, so it sees only gestures from the injected input and not SetUp's
    // values.
    CGestureLog gestures(string);
    Inject(Press(EX(5), EY(3)));
    Inject(Release(EX(5), EY(3)));
    CGUISysStringFineEditDialog* dialog = editable->GetDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(dialog->IsOpen());
    // The widget's corner on the screen, moved by the click's offset in it.
    C2DPoint expected = Tavro::GUI::GetLightWidgetScreenPosition(*editable);
    // With the click at (5, 3) inside the widget, the dialog's corner is the widget's screen
    // corner moved by exactly that offset.
    expected.x += 5;
    expected.y += 3;
    const C2DPoint corner = Tavro::GUI::OSXGUIUtils::GetWindowPosition(dialog->GetNativeHandle());
    EXPECT_EQ(expected.x, corner.x);
    EXPECT_EQ(expected.y, corner.y);
    // The gesture opened by the click stays open until the dialog closes.
    EXPECT_EQ("begin", gestures.Take());
    editable->GetDialog()->Close();
    EXPECT_EQ("end", gestures.Take());
    EXPECT_TRUE(gestures.IsBalanced());
}

TEST_F(StringWidgetsTest, KeystrokesInTheDialogReachTheReadOnlyViewerAtOnce)
{
    CGestureLog gestures(string);
    // Width of the read-only viewer while it shows "Init".
    const int widthBefore = viewer->GetSize().cx;
    Inject(Press(EX(2), EY(2)));
    Inject(Release(EX(2), EY(2)));
    ASSERT_NE(nullptr, editable->GetDialog());
    ASSERT_TRUE(Headless::TypeIntoField(Field(), "W"));
    // Checked after the first keystroke, before any close, so the update must arrive per
    // keystroke.
    EXPECT_STREQ("W", viewer->GetViewer().GetValue());
    EXPECT_STREQ("W", editable->GetControl().GetValue());
    ASSERT_TRUE(Headless::TypeIntoField(Field(), "arm and wide"));
    EXPECT_STREQ("Warm and wide", viewer->GetViewer().GetValue());
    EXPECT_GT(viewer->GetSize().cx, widthBefore) << "the automatic size follows the text";
    editable->GetDialog()->Close();
    // Both typings fall into a single begin/end pair, not one per keystroke.
    EXPECT_EQ("begin end", gestures.Take()) << "one gesture for the whole edit";
    EXPECT_TRUE(gestures.IsBalanced());
}

TEST_F(StringWidgetsTest, ADoubleClickOpensOneDialog)
{
    CGestureLog gestures(string);
    // The third argument is the click count: 1 here, 2 for the second press.
    Inject(Press(EX(4), EY(4), 1));
    Inject(Release(EX(4), EY(4), 1));
    CGUISysStringFineEditDialog* first = editable->GetDialog();
    ASSERT_NE(nullptr, first);
    Inject(Press(EX(4), EY(4), 2));
    Inject(Release(EX(4), EY(4), 2));
    EXPECT_EQ(first, editable->GetDialog());
    EXPECT_EQ("begin", gestures.Take()) << "a second dialog would have ended the first one's gesture";
    // Destroying the widget with its dialog open is what ends the one open gesture.
    editable.reset();
    EXPECT_TRUE(gestures.IsBalanced());
}

TEST_F(StringWidgetsTest, ASecondClickReplacesTheDialog)
{
    CGestureLog gestures(string);
    Inject(Press(EX(4), EY(4)));
    Inject(Release(EX(4), EY(4)));
    // Lets window activation changes from the first click settle before the second.
    Headless::RunUntilIdle();
    // The first panel closed on its key-window loss when the widget's window took the click,
    // or the second dialog's creation deleted it: either way one gesture each.
    Inject(Press(EX(8), EY(4)));
    Inject(Release(EX(8), EY(4)));
    Headless::RunUntilIdle();
    ASSERT_NE(nullptr, editable->GetDialog());
    EXPECT_TRUE(editable->GetDialog()->IsOpen());
    // Two begins and one end: the first dialog's gesture has ended and the second's stays open
    // until Close.
    EXPECT_EQ(2, gestures.Begins());
    EXPECT_EQ(1, gestures.Ends());
    editable->GetDialog()->Close();
    EXPECT_TRUE(gestures.IsBalanced());
}

// name becomes the test-name suffix; defaultText may be null.
struct ResetCase
{
    const char* name;
    const char* defaultText;
};

class StringWidgetsResetTest : public StringWidgetsTest, public ::testing::WithParamInterface<ResetCase>
{
};

TEST_P(StringWidgetsResetTest, ARightPressPutsTheDefaultBackInOneGesture)
{
    // The default is set before the log exists, so the log sees only the reset.
    string.GetStringInfo().SetDefaultValue(GetParam().defaultText);
    CGestureLog gestures(string);
    Inject(RightPress(EX(3), EY(3)));
    Inject(RightRelease(EX(3), EY(3)));
    // A null default is expected to read back as empty; the conditional also keeps nullptr out of
    // the std::string constructor.
    const std::string expected = GetParam().defaultText != nullptr ? GetParam().defaultText : "";
    EXPECT_EQ(expected, string.GetValue());
    EXPECT_EQ(expected, viewer->GetViewer().GetValue());
    EXPECT_EQ("begin end", gestures.Take());
    EXPECT_EQ(nullptr, editable->GetDialog()) << "a right press opens nothing";
    EXPECT_TRUE(gestures.IsBalanced());
}

INSTANTIATE_TEST_SUITE_P(Table, StringWidgetsResetTest,
                         ::testing::Values(ResetCase{"EmptyDefault", ""}, ResetCase{"NullDefault", nullptr},
                                           ResetCase{"TextDefault", "Factory"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StringWidgetsTest, ARightPressOnALongStringClearsItToTheEmptyDefault)
{
    // 10000 characters, so the automatic width passes the root's 200.
    const std::string longText(10000, 'x');
    string.SetValue(longText.c_str());
    EXPECT_GT(viewer->GetSize().cx, 200) << "the automatic width follows the long text";
    CGestureLog gestures(string);
    Inject(RightPress(EX(3), EY(3)));
    // Only the press is injected, so the reset already takes effect on the right press itself.
    EXPECT_STREQ("", string.GetValue());
    EXPECT_EQ("begin end", gestures.Take());
    EXPECT_TRUE(gestures.IsBalanced());
}

TEST_F(StringWidgetsTest, DeletingTheWidgetWithItsDialogOpenEndsTheGesture)
{
    CGestureLog gestures(string);
    Inject(Press(EX(4), EY(4)));
    Inject(Release(EX(4), EY(4)));
    ASSERT_NE(nullptr, editable->GetDialog());
    ASSERT_TRUE(editable->GetDialog()->IsOpen());
    ASSERT_TRUE(Headless::TypeIntoField(Field(), "Ab"));
    // The widget leaves the root before it is destroyed, so the root keeps no pointer to it.
    root->RemoveChild(editable.get());
    editable.reset();
    EXPECT_EQ("begin end", gestures.Take());
    EXPECT_TRUE(gestures.IsBalanced());
    // The typed text stays on the string after its widget is gone.
    EXPECT_STREQ("Ab", string.GetValue());
}

TEST_F(StringWidgetsTest, TheReadOnlyViewerNeverOpensADialog)
{
    CGestureLog gestures(string);
    // (25, 40) is 5 pixels into the read-only viewer at (20, 35) each way.
    Inject(Press(25, 40));
    Inject(Release(25, 40));
    Inject(RightPress(25, 40));
    Inject(RightRelease(25, 40));
    EXPECT_EQ(nullptr, editable->GetDialog());
    EXPECT_STREQ("Init", string.GetValue());
    // An empty log: neither button started any gesture.
    EXPECT_EQ("", gestures.Take());
    string.SetValue("Other");
    EXPECT_STREQ("Other", viewer->GetViewer().GetValue());
    // A null value reads back in the viewer as an empty string.
    string.SetValue(nullptr);
    EXPECT_STREQ("", viewer->GetViewer().GetValue());
}

TEST_F(StringWidgetsTest, TheViewersMatchTheirPicture)
{
    string.SetValue("Warm pad");
    // Both drawers get black text so the picture shows the same colour for each viewer.
    for (auto* drawer : {&editable->GetTextDrawer(), &viewer->GetTextDrawer()})
        drawer->SetTextColor(CRGBColor(0, 0, 0));
    EXPECT_TRUE(WindowMatchesGolden("StringWidgets", Tavro::Test::kAntiAliasedGolden));
}

} // namespace
