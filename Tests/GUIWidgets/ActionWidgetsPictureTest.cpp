// The image action button, the image toggle switch and the image drop-down list in their normal,
// hover, pushed and disabled looks, and their invisible twins drawing nothing, compared with an
// exact golden picture.

#include "Tavro/DataModel/GUIWidgets/CGUIImageActionButton.h"
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamDropDownList.h"
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamToggleSwitch.h"
#include "Tavro/DataModel/GUIWidgets/CGUIInvisibleActionButton.h"
#include "Tavro/DataModel/GUIWidgets/CGUIInvisibleParamDropDownList.h"
#include "Tavro/DataModel/GUIWidgets/CGUIInvisibleParamToggleSwitch.h"

#include "GUIWidgetsTestSupport.h"
#include "Support/GUI/FlatPicture.h"
#include "Support/GUI/LightWidgetWindow.h"
#include "SyntheticEvents.h"
#include "Tavro/DataModel/Objects/CAction.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace GUIWidgetsTest;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::DataModel::GUIWidgets::CGUIImageActionButton;
using Tavro::DataModel::GUIWidgets::CGUIImageParamDropDownList;
using Tavro::DataModel::GUIWidgets::CGUIImageParamToggleSwitch;
using Tavro::DataModel::GUIWidgets::CGUIInvisibleActionButton;
using Tavro::DataModel::GUIWidgets::CGUIInvisibleParamDropDownList;
using Tavro::DataModel::GUIWidgets::CGUIInvisibleParamToggleSwitch;
using Tavro::DataModel::GUIWidgets::CPushableImageWidgetGraphics;
using Tavro::DataModel::GUIWidgets::CPushableWidgetState;
using Tavro::DataModel::Objects::CAction;
using Tavro::DataModel::Objects::CCaptureParam;
using Tavro::Graphics::CRGBColor;
namespace Look = Tavro::DataModel::GUIWidgets::PushableWidget;

// The colour of a look; each kind of widget has its own size.
CRGBColor LookColor(int look)
{
    // Looks index this table directly, so every look number passed in must be below five, the
    // number of colours listed here.
    static const CRGBColor colors[] = {CRGBColor(128, 128, 128), CRGBColor(0, 0, 255), CRGBColor(0, 200, 0),
                                       CRGBColor(255, 200, 0), CRGBColor(200, 0, 0)};
    return colors[look];
}

// Every look from 0 up to kLookCount gets a flat picture of the same size in its own colour.
// UpdateSize runs only after all of them are set.
void Dress(CPushableImageWidgetGraphics& graphics, C2DSize size)
{
    for (int look = 0; look < CPushableImageWidgetGraphics::kLookCount; ++look)
        graphics.SetNormalImage(look, *Tavro::Test::FlatPicture(size, LookColor(look)), nullptr);
    graphics.UpdateSize();
}

// Columns of looks: normal, hover, pushed, disabled.
enum EColumn
{
    // The numeric order matters. The column number sets the x position (5 + 34 × column) and
    // indexes the expected looks, so kNormal must stay 0 and the others must follow in this order.
    kNormal,
    kHover,
    kPushed,
    kDisabled
};

// A white root 140 x 110 at (10, 10) of a 160 x 130 content: a row of action buttons (20 x 20),
// one of switches (12 x 24), one of drop-down lists (30 x 16), one column per look; below them
// the three invisible widgets, 30 x 16 each, on the white.
class ActionWidgetsPictureTest : public GUITest::LightWidgetWindowTest
{
protected:
    // The 160 x 130 content leaves a 10-pixel white margin on every side of the 140 x 110 root
    // placed at (10, 10): 10 + 140 + 10 = 160 and 10 + 110 + 10 = 130.
    ActionWidgetsPictureTest() : LightWidgetWindowTest({160, 130}, C2DPoint(10, 10)) {}
    void SetUp() override
    {
        LightWidgetWindowTest::SetUp();
        root = WhiteRoot(C2DSize(140, 110));
    }
    // The widgets are released first, then the root they were added to, then the actions and
    // parameters they were built from.
    void TearDown() override
    {
        LightWidgetWindowTest::TearDown();
        widgets.clear();
        root.reset();
        actions.clear();
        params.clear();
    }

    // Each parameter is owned through a unique_ptr, so the reference handed out stays valid as the
    // vector grows. Each column calls this twice, first for the switch and then for the list, so
    // params[2 × column] is that column's switch parameter.
    CCaptureParam& NewParam()
    {
        params.push_back(std::make_unique<CCaptureParam>());
        Describe(*params.back(), kFloatType, 0.0f, 1.0f);
        return *params.back();
    }
    CAction& NewAction()
    {
        actions.push_back(std::make_unique<CAction>(nullptr, false));
        return *actions.back();
    }
    // The reference is taken before the pointer is moved into widgets, because the moved-from
    // pointer is empty afterwards.
    template <class TWidget>
    TWidget& Add(std::unique_ptr<TWidget> widget, int x, int y)
    {
        TWidget& added = *widget;
        added.SetPosition(C2DPoint(x, y));
        root->AddChild(&added, 0);
        widgets.push_back(std::move(widget));
        return added;
    }
    // Puts a widget in the look of its column through its own input and enabled flag.
    static void Pose(Tavro::GUI::CLightWidget& widget, EColumn column)
    {
        if (column == kHover)
            Play({Enter(1, 1)}, *widget.GetInternalMouseTarget(), *widget.GetInternalKeyboardTarget());
        if (column == kPushed)
            Play({Enter(1, 1), Down(1, 1)}, *widget.GetInternalMouseTarget(), *widget.GetInternalKeyboardTarget());
    }

    std::vector<std::unique_ptr<CCaptureParam>> params;
    std::vector<std::unique_ptr<CAction>> actions;
    std::unique_ptr<Tavro::GUI::LightWidgets::CGraphicsLightWidget> root;
    std::vector<std::unique_ptr<Tavro::GUI::CLightWidget>> widgets;
};

TEST_F(ActionWidgetsPictureTest, NormalHoverPushedAndDisabledLooks)
{
    // Each column appends three states in the order button, switch, list, so entry i belongs to
    // column i / 3. For example, i = 7 is column 2 (pushed) and is the switch.
    std::vector<CPushableWidgetState*> looks;
    for (int column = kNormal; column <= kDisabled; ++column)
    {
        // The columns start at x = 5, 39, 73 and 107. The widest widget is 30 pixels, so the last
        // one ends at 137, inside the 140-wide root.
        const int x = 5 + 34 * column;
        CAction& action = NewAction();
        auto& button = Add(std::make_unique<CGUIImageActionButton>(action), x, 5);
        Dress(button.GetImageGraphics(), C2DSize(20, 20));
        auto& toggle = Add(std::make_unique<CGUIImageParamToggleSwitch>(NewParam()), x, 30);
        Dress(toggle.GetImageGraphics(), C2DSize(12, 24));
        auto& list = Add(std::make_unique<CGUIImageParamDropDownList>(NewParam()), x, 60);
        Dress(list.GetImageGraphics(), C2DSize(30, 16));
        list.GetControl().SetPositionsCount(3);
        // Each widget is disabled through its own route: the button through its action, the switch
        // directly, and the list through its drop-down action.
        if (column == kDisabled)
        {
            action.SetEnabled(false);
            toggle.SetEnabled(false);
            list.GetDropDownAction().SetEnabled(false);
        }
        for (Tavro::GUI::CLightWidget* widget :
             {static_cast<Tavro::GUI::CLightWidget*>(&button), static_cast<Tavro::GUI::CLightWidget*>(&toggle),
              static_cast<Tavro::GUI::CLightWidget*>(&list)})
            Pose(*widget, static_cast<EColumn>(column));
        looks.insert(looks.end(), {&button.GetLook(), &toggle.GetLook(), &list.GetLook()});
    }
    // The three invisible widgets share the first three column positions at y = 85, below the
    // lists that end at y = 76. The golden expects white there.
    Add(std::make_unique<CGUIInvisibleActionButton>(NewAction()), 5, 85).SetSize(C2DSize(30, 16));
    Add(std::make_unique<CGUIInvisibleParamToggleSwitch>(NewParam()), 39, 85).SetSize(C2DSize(30, 16));
    Add(std::make_unique<CGUIInvisibleParamDropDownList>(NewParam()), 73, 85).SetSize(C2DSize(30, 16));
    ASSERT_TRUE(HostTree(*root));

    const Look::EStateValue expected[] = {Look::Normal, Look::Hover, Look::Pushed, Look::Disabled};
    for (size_t i = 0; i < looks.size(); ++i)
        EXPECT_EQ(expected[i / 3], looks[i]->GetValue()) << "widget " << i;
    // params[4] is the pushed column's switch parameter. The press alone must have moved it to 1,
    // the maximum of its 0..1 range.
    EXPECT_FLOAT_EQ(1.0f, params[2 * kPushed]->GetValue()) << "the pushed switch holds its parameter";
    EXPECT_TRUE(WindowMatchesGolden("ActionWidgetsLooks", Tavro::Test::kExactGolden));
}

} // namespace
