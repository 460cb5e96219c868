// The parameter drop-down lists (image and invisible) in a key window, their menus answered by
// the headless menu handler: the items and the check mark as shown, the choice set inside one
// gesture, dismissals, the cases that open no menu and the resets. Every table runs over both
// lists with the same rows and results; the menu is read from the record of shown menus.

#include "Tavro/DataModel/GUIWidgets/CGUIImageParamDropDownList.h"
#include "Tavro/DataModel/GUIWidgets/CGUIInvisibleParamDropDownList.h"

#include "GUIWidgetsTestSupport.h"
#include "Support/GUI/FlatPicture.h"
#include "Support/GUI/GestureLog.h"
#include "Support/GUI/LightWidgetWindow.h"
#include "SyntheticEvents.h"
#include "WidgetVariants.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/GUI/IKeyEvent.h"

#include "Platform/Headless/AnswerHandlers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace GUIWidgetsTest;
using GUITest::CGestureLog;
using Platform::Headless::MenuChoice;
using Platform::Headless::ShownMenu;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::DataModel::Controls::CParamControl;
using Tavro::DataModel::GUIWidgets::CDropDownListButtonAction;
using Tavro::DataModel::GUIWidgets::CGUIImageParamDropDownList;
using Tavro::DataModel::GUIWidgets::CGUIInvisibleParamDropDownList;
using Tavro::DataModel::Objects::CCaptureParam;
using Tavro::GUI::IKeyEvent;

constexpr int kWidth = 30;
constexpr int kHeight = 20;

Tavro::Graphics::ISharedImage& Picture()
{
    static const std::unique_ptr<Tavro::Graphics::ISharedImage> picture =
        Tavro::Test::FlatPicture(C2DSize(kWidth, kHeight));
    return *picture;
}

// One of the two lists, seen through what both have.
struct SList
{
    std::unique_ptr<Tavro::GUI::CLightWidget> widget;
    CParamControl* control = nullptr;
    CDropDownListButtonAction* action = nullptr;

    void Play(const std::vector<SStep>& steps)
    {
        GUIWidgetsTest::Play(steps, *widget->GetInternalMouseTarget(), *widget->GetInternalKeyboardTarget());
    }
};

void Dress(CGUIImageParamDropDownList& list)
{
    for (int look = 0; look < 5; ++look)
        list.GetImageGraphics().SetNormalImage(look, Picture(), nullptr);
    list.GetImageGraphics().UpdateSize();
}

void Dress(CGUIInvisibleParamDropDownList& list)
{
    list.SetSize(C2DSize(kWidth, kHeight));
}

template <class TList>
SList Make(CCaptureParam& param)
{
    auto made = std::make_unique<TList>(param);
    Dress(*made);
    SList result;
    result.control = &made->GetControl();
    result.action = &made->GetDropDownAction();
    result.widget = std::move(made);
    return result;
}

SList MakeList(EVariant variant, CCaptureParam& param)
{
    return variant == EVariant::Image ? Make<CGUIImageParamDropDownList>(param)
                                      : Make<CGUIInvisibleParamDropDownList>(param);
}

// The titles of the shown menu's items, with "*" before the checked ones: "0.00 ms|*5.00 ms".
std::string Items(const ShownMenu& menu)
{
    std::string text;
    for (const auto& item : menu.items)
    {
        if (!text.empty())
            text += "|";
        text += (item.state == 1 ? "*" : "") + item.title;
    }
    return text;
}

// A white root 120 x 60 at (0, 0) of the content; the list at (20, 10) in it. The menu handler
// answers with `choice` (empty: dismissed)
// and notes whether the parameter was captured while its menu was shown.
class DropDownWindowTest : public GUITest::LightWidgetWindowTest
{
protected:
    DropDownWindowTest() : LightWidgetWindowTest({120, 60}, C2DPoint(0, 0)) {}
    void SetUp() override
    {
        LightWidgetWindowTest::SetUp();
        root = WhiteRoot(C2DSize(120, 60));
        Describe(param, kFloatType, 0.0f, 10.0f, "ms", "Depth");
        param.GetParamInfo().SetDefaultValue(4.0f);
        Platform::Headless::ClearShown();
        Platform::Headless::SetMenuHandler([this](const ShownMenu&) {
            capturedWhileShown = param.IsCaptured();
            return choice;
        });
    }
    void TearDown() override
    {
        Platform::Headless::SetMenuHandler(nullptr);
        Platform::Headless::ClearShown();
        LightWidgetWindowTest::TearDown();
        list.widget.reset();
        root.reset();
    }

    // The list of the variant, placed and hosted.
    void Build(EVariant variant)
    {
        list = MakeList(variant, param);
        list.widget->SetPosition(C2DPoint(20, 10));
        root->AddChild(list.widget.get(), 0);
        ASSERT_TRUE(HostTree(*root));
    }
    void ClickList()
    {
        Inject(GUITest::MoveTo(25, 15));
        Click(25, 15);
    }

    CCaptureParam param;
    std::unique_ptr<Tavro::GUI::LightWidgets::CGraphicsLightWidget> root;
    SList list;
    MenuChoice choice;
    bool capturedWhileShown = false;
};

// ---- the menu table

struct SMenuRow
{
    const char* name;
    int positions;
    float value;
    MenuChoice choice;
    const char* items; // "" when no menu shows
    float expected;
    const char* gestures;
};

void PrintTo(const SMenuRow& row, std::ostream* out)
{
    *out << row.name;
}

const SMenuRow kMenuRows[] = {
    {"ThreePositionsChooseTheSecond", 3, 0.0f, {1}, "*0.00 ms|5.00 ms|10.00 ms", 5.0f, "begin end"},
    {"ThreePositionsChooseTheLast", 3, 5.0f, {2}, "0.00 ms|*5.00 ms|10.00 ms", 10.0f, "begin end"},
    {"DismissedKeepsTheValue", 3, 10.0f, {}, "0.00 ms|5.00 ms|*10.00 ms", 10.0f, "begin end"},
    // Between positions: the nearer one is checked, a half goes up.
    {"BetweenChecksTheNearerBelow", 5, 3.7f, {}, "0.00 ms|*2.50 ms|5.00 ms|7.50 ms|10.00 ms", 3.7f, "begin end"},
    {"BetweenChecksTheNearerAbove", 5, 3.8f, {}, "0.00 ms|2.50 ms|*5.00 ms|7.50 ms|10.00 ms", 3.8f, "begin end"},
    {"AHalfGoesUp", 3, 2.5f, {}, "0.00 ms|*5.00 ms|10.00 ms", 2.5f, "begin end"},
    {"ChoosingTheCheckedItemKeepsItsPosition", 3, 5.0f, {1}, "0.00 ms|*5.00 ms|10.00 ms", 5.0f, "begin end"},
    // A single position: one item, standing for position 0.
    {"OnePosition", 1, 7.0f, {0}, "*0.00 ms", 0.0f, "begin end"},
    {"TwoPositions", 2, 7.0f, {0}, "0.00 ms|*10.00 ms", 0.0f, "begin end"},
    // No menu: a continuous parameter, more positions than a menu takes.
    {"ContinuousOpensNoMenu", -1, 7.0f, {0}, "", 7.0f, ""},
    {"TooManyPositionsOpenNoMenu", CDropDownListButtonAction::kMaxMenuItems + 1, 7.0f, {0}, "", 7.0f, ""},
};

class DropDownMenus : public DropDownWindowTest, public ::testing::WithParamInterface<std::tuple<EVariant, SMenuRow>>
{
};

TEST_P(DropDownMenus, ShowThePositionsAndSetTheChoiceInOneGesture)
{
    const auto& [variant, row] = GetParam();
    Build(variant);
    list.control->SetPositionsCount(row.positions);
    param.SetValue(row.value);
    choice = row.choice;
    CGestureLog gestures(param);
    ClickList();
    const auto shown = Platform::Headless::ShownMenus();
    if (*row.items == '\0')
    {
        EXPECT_TRUE(shown.empty());
    }
    else
    {
        ASSERT_EQ(1u, shown.size());
        EXPECT_EQ(row.items, Items(shown[0]));
        EXPECT_TRUE(capturedWhileShown) << "the gesture spans the open menu";
    }
    EXPECT_FLOAT_EQ(row.expected, param.GetValue());
    EXPECT_EQ(row.gestures, gestures.Take());
    EXPECT_TRUE(gestures.IsBalanced());
}

INSTANTIATE_TEST_SUITE_P(Rows, DropDownMenus, ::testing::Combine(BothVariants(), ::testing::ValuesIn(kMenuRows)),
                         VariantRowName<SMenuRow>);

// ---- the rest, over both lists

class DropDownList : public DropDownWindowTest, public ::testing::WithParamInterface<EVariant>
{
};

// The menu opens at the list's top-right corner, over the host's view.
TEST_P(DropDownList, TheMenuOpensAtTheTopRightCorner)
{
    Build(GetParam());
    list.control->SetPositionsCount(3);
    ClickList();
    const auto shown = Platform::Headless::ShownMenus();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(static_cast<id>(m_host->GetNativeHandle()), shown[0].view);
    // The view's own coordinates, origin at the bottom left of its 60 pixels: the menu's
    // 10 x 10 anchor hangs from y = 10 (top-left coordinates) at x = 20 + 30.
    EXPECT_DOUBLE_EQ(50.0, shown[0].frame.origin.x);
    EXPECT_DOUBLE_EQ(60.0 - 10.0 - 10.0, shown[0].frame.origin.y);
}

// The bound itself still makes a menu.
TEST_P(DropDownList, TheLargestMenuHasOneItemPerPosition)
{
    Build(GetParam());
    list.control->SetPositionsCount(CDropDownListButtonAction::kMaxMenuItems);
    param.SetValue(10.0f);
    choice = {1};
    ClickList();
    const auto shown = Platform::Headless::ShownMenus();
    ASSERT_EQ(1u, shown.size());
    ASSERT_EQ(size_t(CDropDownListButtonAction::kMaxMenuItems), shown[0].items.size());
    EXPECT_EQ("10.00 ms", shown[0].items.back().title);
    EXPECT_EQ(1, shown[0].items.back().state);
    EXPECT_FLOAT_EQ(10.0f / float(CDropDownListButtonAction::kMaxMenuItems - 1), param.GetValue());
}

// A value outside the range (the range narrowed under it) checks the nearest end.
TEST_P(DropDownList, AValueOutsideTheRangeChecksTheNearestEnd)
{
    Build(GetParam());
    list.control->SetPositionsCount(3);
    param.SetValue(10.0f);
    param.GetParamInfo().SetMaxValue(5.0f);
    ClickList();
    param.SetValue(0.0f);
    param.GetParamInfo().SetMinValue(1.0f);
    ClickList();
    const auto shown = Platform::Headless::ShownMenus();
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ("0.00 ms|2.50 ms|*5.00 ms", Items(shown[0]));
    EXPECT_EQ("*1.00 ms|3.00 ms|5.00 ms", Items(shown[1]));
}

// The menu is built at every click: it follows the positions and the texts' formatter.
TEST_P(DropDownList, TheMenuFollowsThePositionsAndTheFormatter)
{
    Build(GetParam());
    list.control->SetPositionsCount(2);
    ClickList();
    list.control->SetPositionsCount(3);
    list.action->GetItemText().GetFormatter().SetContent("{value}");
    ClickList();
    const auto shown = Platform::Headless::ShownMenus();
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ("*0.00 ms|10.00 ms", Items(shown[0]));
    EXPECT_EQ("*0.0|5.0|10.0", Items(shown[1]));
}

TEST_P(DropDownList, ReturnOpensTheMenuToo)
{
    Build(GetParam());
    list.control->SetPositionsCount(3);
    choice = {2};
    CGestureLog gestures(param);
    list.Play({KeyDown(IKeyEvent::kReturn), KeyUp(IKeyEvent::kReturn)});
    EXPECT_EQ(1u, Platform::Headless::ShownMenus().size());
    EXPECT_FLOAT_EQ(10.0f, param.GetValue());
    EXPECT_EQ("begin end", gestures.Take());
}

// A right click sets the default as one gesture; 'd' and 'D' set it without one. None opens a
// menu; Return is still the button's.
TEST_P(DropDownList, RightClickAndTheDKeysReset)
{
    Build(GetParam());
    list.control->SetPositionsCount(3);
    CGestureLog gestures(param);
    param.SetValue(10.0f);
    Inject(GUITest::MoveTo(25, 15));
    Inject(GUITest::RightPress(25, 15));
    Inject(GUITest::RightRelease(25, 15));
    EXPECT_FLOAT_EQ(4.0f, param.GetValue());
    EXPECT_EQ("begin end", gestures.Take());
    for (char key : {'d', 'D'})
    {
        param.SetValue(10.0f);
        list.Play({CharDown(key), CharUp(key)});
        EXPECT_FLOAT_EQ(4.0f, param.GetValue()) << key;
        EXPECT_EQ("", gestures.Take()) << key;
    }
    EXPECT_TRUE(Platform::Headless::ShownMenus().empty());
    Tavro::GUI::IKeyboardTarget& keys = *list.widget->GetKeyboardTarget();
    EXPECT_TRUE(keys.WantsKey(CSyntheticEvent({0, 0}, 0, 0, IKeyEvent::kReturn, -1)));
    EXPECT_FALSE(keys.WantsKey(CSyntheticEvent({0, 0}, 0, 0, IKeyEvent::kCharacter, 'e')));
    EXPECT_FALSE(keys.WantsKey(CSyntheticEvent({0, 0}, 0, 0, IKeyEvent::kSpace, -1)));
}

// Released outside the list: no menu, like any action button.
TEST_P(DropDownList, AReleaseOutsideOpensNoMenu)
{
    Build(GetParam());
    list.control->SetPositionsCount(3);
    Inject(GUITest::MoveTo(25, 15));
    Inject(GUITest::Press(25, 15));
    Inject(GUITest::Drag(100, 50));
    Inject(GUITest::Release(100, 50));
    EXPECT_TRUE(Platform::Headless::ShownMenus().empty());
}

INSTANTIATE_TEST_SUITE_P(Variants, DropDownList, BothVariants(), VariantTestName);

// A list not placed in a host window opens no menu and begins no gesture.
TEST(DropDownListWithoutHost, OpensNoMenu)
{
    for (EVariant variant : {EVariant::Image, EVariant::Invisible})
    {
        CCaptureParam param;
        Describe(param, kFloatType, 0.0f, 10.0f);
        SList list = MakeList(variant, param);
        list.control->SetPositionsCount(3);
        Platform::Headless::ClearShown();
        CGestureLog gestures(param);
        list.Play({Enter(5, 5), Down(5, 5), Up(5, 5), KeyDown(IKeyEvent::kReturn), KeyUp(IKeyEvent::kReturn)});
        EXPECT_TRUE(Platform::Headless::ShownMenus().empty()) << VariantName(variant);
        EXPECT_EQ("", gestures.Take()) << VariantName(variant);
    }
}

} // namespace
