// The graph widgets only display: each is created not mouse sensitive, so a click injected
// into the window over it reaches the widget behind it.
#include "GUIWidgets/GraphTestSupport.h"

#include "Support/GUI/LightWidgetWindow.h"
#include "Support/GUI/PressCountingPanel.h"
#include "Tavro/DataModel/GUIWidgets/CGUICurveGridViewer.h"
#include "Tavro/DataModel/GUIWidgets/CGUICurveViewer.h"
#include "Tavro/DataModel/GUIWidgets/CGUIGrid.h"
#include "Tavro/DataModel/GUIWidgets/CGUIRuler.h"
#include "Tavro/DataModel/GUIWidgets/CGUIXCurveRuler.h"
#include "Tavro/DataModel/GUIWidgets/CGUIYCurveRuler.h"
#include "Tavro/DataModel/GUIWidgets/CXYCurvesViewer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::DataModel::Objects::CCaptureCurve;
using Tavro::DataModel::Objects::CParamInfo;
using Tavro::Graphics::CRGBColor;
using namespace Tavro::DataModel::GUIWidgets;
using namespace Tavro::Tests;

namespace {

// Every row's factory reads this model: a float parameter over 0..1 that defaults to 0.5, and an
// identity curve over 0..1. As a fixture member declared before root and widget, it is destroyed
// after both, so the widget never outlives what it was built on.
struct CModel
{
    CModel()
    {
        Describe(info, kFloatType, 0, 1, 0.5f);
        DescribeCurve(curve, [](float x) { return x; });
    }
    CParamInfo info;
    CCaptureCurve curve;
};

struct WidgetCase
{
    // CCaseName turns this into the name of the instantiated test.
    const char* name;
    // Returns a new widget, which the fixture's unique_ptr then owns.
    std::function<Tavro::GUI::CLightWidget*(CModel&)> make;
};

class GraphWidgetsInput : public GUITest::LightWidgetWindowTest, public ::testing::WithParamInterface<WidgetCase>
{
protected:
    GraphWidgetsInput() : LightWidgetWindowTest({300, 200}, C2DPoint(10, 10)) {}
    // Once the window is torn down, the widget is taken out of the panel before the unique_ptr
    // deletes it, because the panel was handed only a raw pointer in AddChild.
    void TearDown() override
    {
        LightWidgetWindowTest::TearDown();
        if (widget)
            root.RemoveChild(widget.get());
        widget.reset();
    }

    CModel model;
    // The widget under test is placed over this panel, which counts the presses it receives.
    GUITest::CPressCountingPanel root{C2DSize(260, 160)};
    std::unique_ptr<Tavro::GUI::CLightWidget> widget;
};

TEST_P(GraphWidgetsInput, ClicksPassThroughToTheWidgetBehind)
{
    widget.reset(GetParam().make(model));
    EXPECT_FALSE(widget->IsMouseSensitive()) << "created not mouse sensitive";
    widget->SetSize(C2DSize(200, 100));
    widget->SetPosition(C2DPoint(20, 20));
    root.AddChild(widget.get(), 0);
    ASSERT_TRUE(HostTree(root));

    // The widget covers 20..219 by 20..119 in the panel, so this click lands on it. The one at 5,5
    // lands on the bare panel.
    Click(120, 70);
    EXPECT_EQ(1, root.Presses()) << "the press over the widget reached the panel behind it";
    Click(5, 5);
    EXPECT_EQ(2, root.Presses()) << "and so did one beside it";
}

// The grid reads one parameter for both axes, and the XY graph reads one curve for both.
const WidgetCase kWidgets[] = {
    {"CurveGraph", [](CModel& m) { return new CGUICurveViewer(m.curve); }},
    {"Grid", [](CModel& m) { return new CGUIGrid(m.info, m.info); }},
    {"CurveGrid", [](CModel& m) { return new CGUICurveGridViewer(m.curve); }},
    {"Ruler", [](CModel& m) { return new CGUIRuler(m.info); }},
    {"CurveXRuler", [](CModel& m) { return new CGUIXCurveRuler(m.curve); }},
    {"CurveYRuler", [](CModel& m) { return new CGUIYCurveRuler(m.curve); }},
    {"XYCurvesGraph", [](CModel& m) { return new CXYCurvesViewer(m.curve, m.curve); }},
};

INSTANTIATE_TEST_SUITE_P(Table, GraphWidgetsInput, ::testing::ValuesIn(kWidgets), CCaseName());

} // namespace
