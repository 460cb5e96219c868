// The colour scale, the surface colour map and the image group box in a window: clicks pass
// through them to the widget behind (unless the box is made mouse sensitive), and the three
// together match their golden picture.

#include "GUIWidgets/ColorWidgetsTestSupport.h"

#include "Support/GUI/FlatPicture.h"
#include "Support/GUI/LightWidgetWindow.h"
#include "Support/GUI/PressCountingPanel.h"
#include "Tavro/DataModel/GUIWidgets/CGUIColorScaleViewer.h"
#include "Tavro/DataModel/GUIWidgets/CGUIImageGroupBox.h"
#include "Tavro/DataModel/GUIWidgets/CGUISurfaceColorMap.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace {

using namespace ColorWidgetsTest;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::DataModel::GUIWidgets::CGUIColorScaleViewer;
using Tavro::DataModel::GUIWidgets::CGUIImageGroupBox;
using Tavro::DataModel::GUIWidgets::CGUISurfaceColorMap;
using Tavro::DataModel::GUIWidgets::CImageGroupBoxGraphics;
using Tavro::DataModel::Objects::CCaptureSurface;
using Tavro::DataModel::Objects::CParamInfo;
using Tavro::Graphics::CRGBColor;

// A frame of eight flat pieces around a hole (no centre): corners dark, edges lighter.
struct CFrame
{
    // Indices 0 to 3 are corners of 8 x 8. eTop and eBottom are 4 x 8, and the other two edges are
    // 8 x 4. The corners are darker than the edges.
    CFrame()
    {
        for (int i = 0; i < 8; ++i)
        {
            const bool corner = i < 4;
            const bool horizontal = i == CImageGroupBoxGraphics::eTop || i == CImageGroupBoxGraphics::eBottom;
            const C2DSize size = corner ? C2DSize(8, 8) : horizontal ? C2DSize(4, 8) : C2DSize(8, 4);
            pictures[size_t(i)] =
                Tavro::Test::FlatPicture(size, corner ? CRGBColor(40, 60, 90) : CRGBColor(90, 120, 160));
        }
    }
    // Only the eight frame pieces are set. With no centre image, the middle of the box stays a
    // hole.
    void Apply(CImageGroupBoxGraphics& box) const
    {
        for (int i = 0; i < 8; ++i)
            box.SetImage(i, *pictures[size_t(i)], nullptr);
    }
    std::array<std::unique_ptr<Tavro::Graphics::ISharedImage>, 8> pictures;
};

struct CModel
{
    CModel()
    {
        Describe(info, kFloatType, 0, 1, 0);
        DescribeSurface(surface, [](float x, float y) { return x * y; });
    }
    CParamInfo info;
    CCaptureSurface surface;
    CFrame frame;
};

class ColorWidgetsWindow : public GUITest::LightWidgetWindowTest
{
protected:
    ColorWidgetsWindow() : LightWidgetWindowTest({300, 200}, C2DPoint(0, 0)) {}
    // Each widget is removed from the root before the vector destroys it, because the root is a
    // member that outlives the cleared vector.
    void TearDown() override
    {
        LightWidgetWindowTest::TearDown();
        for (auto& widget : widgets)
            root.RemoveChild(widget.get());
        widgets.clear();
    }
    // Add takes ownership of a newly allocated widget. It then sizes and places it and adds it at
    // the next index, so later widgets get higher indices.
    Tavro::GUI::CLightWidget& Add(Tavro::GUI::CLightWidget* widget, C2DPoint position, C2DSize size)
    {
        widgets.emplace_back(widget);
        widget->SetSize(size);
        widget->SetPosition(position);
        root.AddChild(widget, int(widgets.size()) - 1);
        return *widget;
    }

    CModel model;
    // The panel counts the presses that reach it.
    GUITest::CPressCountingPanel root{C2DSize(300, 200)};
    std::vector<std::unique_ptr<Tavro::GUI::CLightWidget>> widgets;
};

struct WidgetCase
{
    const char* name;
    std::function<Tavro::GUI::CLightWidget*(CModel&)> make;
};

class ColorWidgetsClicks : public ColorWidgetsWindow, public ::testing::WithParamInterface<WidgetCase>
{
};

// The widget covers x 20..219 and y 20..119. (22, 22) is near its top-left corner, (120, 70) is
// inside it, and (5, 5) lies outside it.
TEST_P(ColorWidgetsClicks, PassThroughToTheWidgetBehind)
{
    auto& widget = Add(GetParam().make(model), C2DPoint(20, 20), C2DSize(200, 100));
    EXPECT_FALSE(widget.IsMouseSensitive()) << "created not mouse sensitive";
    ASSERT_TRUE(HostTree(root));
    Click(22, 22);
    Click(120, 70);
    EXPECT_EQ(root.Presses(), 2) << "both presses over the widget reached the panel behind it";
    Click(5, 5);
    EXPECT_EQ(root.Presses(), 3) << "and so did one beside it";
}

const WidgetCase kWidgets[] = {
    {"ColorScale", [](CModel& m) { return new CGUIColorScaleViewer(m.info); }},
    {"SurfaceColorMap", [](CModel& m) { return new CGUISurfaceColorMap(m.surface); }},
    {"ImageGroupBox",
     [](CModel& m) {
         auto* box = new CGUIImageGroupBox;
         m.frame.Apply(box->GetImageGraphics());
         return box;
     }},
};

INSTANTIATE_TEST_SUITE_P(Widgets, ColorWidgetsClicks, ::testing::ValuesIn(kWidgets), CCaseNameOf<WidgetCase>());

// The box is made mouse sensitive only after it is added. (22, 22) falls in the 8 x 8 corner at
// 20..27, (120, 23) falls in the top edge spanning rows 20..27, and (120, 70) falls in the hole.
TEST_F(ColorWidgetsWindow, AMouseSensitiveBoxTakesTheClicksOnItsFrameOnly)
{
    auto* box = new CGUIImageGroupBox;
    model.frame.Apply(box->GetImageGraphics());
    Add(box, C2DPoint(20, 20), C2DSize(200, 100));
    box->SetMouseSensitive(true);
    ASSERT_TRUE(HostTree(root));
    Click(22, 22);
    Click(120, 23);
    EXPECT_EQ(root.Presses(), 0) << "the corner and the top edge took the presses";
    Click(120, 70);
    EXPECT_EQ(root.Presses(), 1) << "the hole without a centre picture let the press through";
}

TEST_F(ColorWidgetsWindow, MatchesTheGolden)
{
    // The horizontal scale gets its own colours. The vertical scale keeps the drawer's initial
    // colours and only changes orientation.
    auto* scale = new CGUIColorScaleViewer(model.info);
    scale->GetDrawer().SetLowColor(CRGBColor(20, 40, 200));
    scale->GetDrawer().SetHighColor(CRGBColor(250, 220, 30));
    Add(scale, C2DPoint(10, 10), C2DSize(180, 16));
    auto* vertical = new CGUIColorScaleViewer(model.info);
    vertical->GetDrawer().SetOrientation(1);
    Add(vertical, C2DPoint(270, 10), C2DSize(16, 120));
    auto* map = new CGUISurfaceColorMap(model.surface);
    map->GetDrawer().SetLowColor(CRGBColor(0, 0, 80));
    map->GetDrawer().SetHighColor(CRGBColor(255, 80, 0));
    Add(map, C2DPoint(10, 40), C2DSize(120, 80));
    auto* box = new CGUIImageGroupBox;
    model.frame.Apply(box->GetImageGraphics());
    Add(box, C2DPoint(140, 40), C2DSize(110, 150));
    ASSERT_TRUE(HostTree(root));
    EXPECT_TRUE(WindowMatchesGolden("ColorWidgets", Tavro::Test::kExactGolden));
}

} // namespace
