// The pad and joystick elements of the skin UI builder built from skin files by their real
// handlers in a headless window: the warning when no axis is bound (one table with the size
// of each pad), the binding of each axis by its own id, the scratch pad's pixel ranges and
// their published properties, the joystick's axes switched off and on, and its margins,
// which its layout cell reads too.
#include "SkinUIElementsFixture.h"

#include "Tavro/DataModel/GUIWidgets/CGUIImageParamJoystick.h"
#include "Tavro/DataModel/GUIWidgets/CGUIParamMouseCoordinates.h"
#include "Tavro/DataModel/GUIWidgets/CGUIXYZoomSelector.h"
#include "Tavro/DataModel/GUIWidgets/CParamScratchPad.h"


namespace {

using namespace SkinUITest;
using Tavro::Core::C2DSize;
using Tavro::DataModel::Controls::CParamControl;
using Tavro::SkinEngine::SkinModelTypes::IConstParamObject;
using Tavro::SkinEngine::SkinModelTypes::IParamObject;
namespace GUIWidgets = Tavro::DataModel::GUIWidgets;

// The real pad elements watched; IMAGE stays a 10 x 10 test widget.
class PadElements : public SkinUIElements
{
protected:
    void SetUp() override
    {
        SkinUIElements::SetUp();
        m_standIns = {"IMAGE"};
        for (const auto& element : CSkinUIElementsHandler::GetPadElements())
            m_watched[element.element] = element.open;
    }

    // Whether the control shows the model's parameter of that id (else the placeholder).
    bool BoundTo(CParamControl& control, const char* id)
    {
        // Compares addresses rather than values: the control is bound only if it holds the very
        // object the model finds under id. An id the model lacks gives null, and therefore false.
        IParamObject* param = Find<IParamObject>(id);
        return param != nullptr && &control.GetParam() == static_cast<IConstParamObject*>(param);
    }
    bool OnPlaceholder(CParamControl& control)
    {
        // An unbound axis points at the model's one shared unknown parameter, so an address
        // comparison against it tells whether an axis was never bound.
        return &control.GetParam() == static_cast<IConstParamObject*>(&Model().GetUnknownParam());
    }
};

// ---- warnings and sizes -----------------------------------------------------------------------

struct SPadCase
{
    // Row label; RowName turns it into the test's name.
    const char* name;
    // Element name, spliced into the skin as the pad's tag.
    const char* element;
    // Spliced verbatim after id='pad', so it may be empty.
    const char* attributes;
    // The one warning expected, or null.
    const char* warning;
    // Expected size of the pad's graphics. A dimension the skin does not give stays 0 here,
    // because the pad is alone at the skin's top level with nothing to lay it out against.
    int width;
    int height;
};

// Each row of kPadCases runs as its own instance of the test below.
class PadWarnings : public PadElements, public ::testing::WithParamInterface<SPadCase>
{
};

// Every row builds one PARAM p and the pad. The load must succeed whether or not a warning is
// expected; Log(0) is printed only when the assertion fails.
TEST_P(PadWarnings, NoAxisBoundIsWarnedAboutAndThePadIsBuilt)
{
    const SPadCase& c = GetParam();
    ASSERT_TRUE(Load(std::string("<SKIN><PARAM id='p'/><") + c.element + " id='pad' " + c.attributes + "/></SKIN>"))
        << Log(0);
    // Entries(1) must hold exactly the row's warning, or nothing. An extra or a repeated warning
    // fails the row as surely as a missing one.
    EXPECT_EQ(c.warning != nullptr ? std::vector<std::string>{c.warning} : std::vector<std::string>{}, Entries(1));
    ASSERT_NE(nullptr, m_built["pad"].widget);
    const C2DSize size = m_built["pad"].widget->GetGraphics()->GetSize();
    EXPECT_EQ(c.width, size.cx);
    EXPECT_EQ(c.height, size.cy);
    // The pad takes the mouse in every row, including those left unbound.
    EXPECT_TRUE(m_built["pad"].widget->IsMouseSensitive());
}

// The xy pad warns only when neither x nor y is given, so a z id alone still warns. The scratch
// pad and the joystick accept any one of x, y or z. The zoom selector never warns. A width of -5
// becomes a fixed 0, and a height of 2147483647 is clamped to 16384.
const SPadCase kPadCases[] = {
    {"xy pad without ids", "XY_PARAM_PAD", "", "XY_PARAM_PAD, not connected to any parameter (x or y)", 0, 0},
    {"xy pad with y only", "XY_PARAM_PAD", "y_param_id='p' width='30' height='20'", nullptr, 30, 20},
    {"xy pad with a z id only", "XY_PARAM_PAD", "z_param_id='p'",
     "XY_PARAM_PAD, not connected to any parameter (x or y)", 0, 0},
    {"scratch pad without ids", "XYZ_PARAM_SCRATCH_PAD", "width='12'",
     "XYZ_PARAM_SCRATCH_PAD, not connected to any parameter (x, y or z)", 12, 0},
    {"scratch pad with z only", "XYZ_PARAM_SCRATCH_PAD", "z_param_id='p'", nullptr, 0, 0},
    {"joystick without ids", "XYZ_IMAGE_PARAM_JOYSTICK", "height='9'",
     "XYZ_IMAGE_PARAM_JOYSTICK, not connected to any parameter (x, y or z)", 0, 9},
    {"joystick with x only", "XYZ_IMAGE_PARAM_JOYSTICK", "x_param_id='p'", nullptr, 0, 0},
    {"zoom selector without ids is not warned about", "XY_ZOOM_SELECT_PAD", "", nullptr, 0, 0},
    {"a negative size is a fixed 0", "XY_ZOOM_SELECT_PAD", "width='-5' height='2147483647'", nullptr, 0, 16384},
};

// The lambda names each instance from its row, so a failure reports the row's label.
INSTANTIATE_TEST_SUITE_P(Cases, PadWarnings, ::testing::ValuesIn(kPadCases),
                         [](const auto& info) { return RowName(info.param.name); });

// A pad without a size follows the layout: in a column beside a 10 x 10 widget it takes the
// column's width and no height of its own; with a size it keeps it.
TEST_F(PadElements, APadWithoutASizeFollowsTheLayout)
{
    // Inside a column, the 10 x 10 IMAGE sets the width that the free pad follows, while the fixed
    // pad carries its own width and height.
    ASSERT_TRUE(Load("<SKIN><COLUMN><IMAGE/><XY_PARAM_PAD id='free'/><XY_PARAM_PAD id='fixed' width='4' height='3'/>"
                     "</COLUMN></SKIN>"));
    // C2DSize(4, 3).cx is just the given width 4; the fixed pad ignores the column.
    EXPECT_EQ(C2DSize(4, 3).cx, m_built["fixed"].widget->GetGraphics()->GetSize().cx);
    EXPECT_EQ(3, m_built["fixed"].widget->GetGraphics()->GetSize().cy);
    // The free pad gets no height of its own, and the column gives it none.
    EXPECT_EQ(0, m_built["free"].widget->GetGraphics()->GetSize().cy);
}

// ---- bindings ---------------------------------------------------------------------------------

TEST_F(PadElements, EachAxisIsBoundByItsOwnIdAndReadsItsOwnAttributes)
{
    // Six distinct parameters let each zoom axis be told apart from the others. The half selector
    // names only its y zoom id.
    ASSERT_TRUE(Load("<SKIN><PARAM id='a'/><PARAM id='b'/><PARAM id='c'/><PARAM id='d'/><PARAM id='e'/>"
                     "<PARAM id='f'/>"
                     "<XY_PARAM_PAD id='xy' x_param_id='a' y_param_id='b' x_fine_ratio='3' y_fine_ratio='7'/>"
                     "<XY_ZOOM_SELECT_PAD id='zoom' x_param_id='a' y_param_id='b' x_zoom_param_id='c' "
                     "y_zoom_param_id='d' x_offset_param_id='e' y_offset_param_id='f' x_zoom_fine_ratio='5'/>"
                     "<XY_ZOOM_SELECT_PAD id='half' y_zoom_param_id='d'/></SKIN>"))
        << Log(0);
    auto& xy = Widget<GUIWidgets::CGUIParamMouseCoordinates>("xy");
    EXPECT_TRUE(BoundTo(xy.GetXControl(), "a"));
    EXPECT_TRUE(BoundTo(xy.GetYControl(), "b"));
    // Each axis reads its own fine-ratio attribute: 3 reaches only x, and 7 reaches only y.
    EXPECT_EQ(3, xy.GetXControl().GetFineRatio());
    EXPECT_EQ(7, xy.GetYControl().GetFineRatio());

    auto& zoom = Widget<GUIWidgets::CGUIXYZoomSelector>("zoom");
    EXPECT_TRUE(BoundTo(zoom.GetXControl(), "a"));
    EXPECT_TRUE(BoundTo(zoom.GetYControl(), "b"));
    EXPECT_TRUE(BoundTo(zoom.GetXZoomControl(), "c"));
    EXPECT_TRUE(BoundTo(zoom.GetYZoomControl(), "d"));
    EXPECT_TRUE(BoundTo(zoom.GetXOffsetControl(), "e"));
    EXPECT_TRUE(BoundTo(zoom.GetYOffsetControl(), "f"));
    // x_zoom_fine_ratio reaches the x zoom control alone. The plain x control, given no
    // x_fine_ratio, keeps 10.
    EXPECT_EQ(5, zoom.GetXZoomControl().GetFineRatio());
    EXPECT_EQ(10, zoom.GetXControl().GetFineRatio());

    auto& half = Widget<GUIWidgets::CGUIXYZoomSelector>("half");
    EXPECT_TRUE(BoundTo(half.GetYZoomControl(), "d"));
    // Every axis of the half selector except its y zoom falls back to the shared placeholder.
    for (CParamControl* control : {&half.GetXControl(), &half.GetYControl(), &half.GetXZoomControl(),
                                   &half.GetXOffsetControl(), &half.GetYOffsetControl()})
        EXPECT_TRUE(OnPlaceholder(*control));
    // A half-bound zoom selector still produces no warning.
    EXPECT_TRUE(Entries(1).empty()) << Log(1);
}

// ---- scratch pad ------------------------------------------------------------------------------

TEST_F(PadElements, TheScratchPadsPixelRangesAndTheirProperties)
{
    // EXPOSED_OBJECTS names only pad.y_pixel_range. Of the three ranges, only that one is
    // published, even though x_pixel_range is also given.
    ASSERT_TRUE(Load("<SKIN><PARAM id='p'/><EXPOSED_OBJECTS object_ids='pad.y_pixel_range'/>"
                     "<XYZ_PARAM_SCRATCH_PAD id='pad' x_param_id='p' x_pixel_range='80' y_pixel_range='120'/>"
                     "</SKIN>"))
        << Log(0);
    auto& pad = Widget<GUIWidgets::CParamScratchPad>("pad");
    EXPECT_EQ(80, pad.GetXPixelRange());
    EXPECT_EQ(120, pad.GetYPixelRange());
    // No z_pixel_range attribute is given, so the z range keeps the widget's own 40.
    EXPECT_EQ(40, pad.GetZPixelRange()) << "the widget's own";
    // x_pixel_range is set on the widget but stays unpublished, because the exposed list does not
    // name it.
    EXPECT_EQ(nullptr, Find<IConstParamObject>("pad.x_pixel_range")) << "nothing refers to it";
    EXPECT_EQ(nullptr, Find<IConstParamObject>("pad.z_pixel_range"));
    IParamObject* range = Find<IParamObject>("pad.y_pixel_range");
    ASSERT_NE(nullptr, range);
    // The published property reports type 1 and a range from 0 up, with the given 120 as both its
    // default and its current value.
    EXPECT_EQ(1, range->GetInfo().GetType());
    EXPECT_FLOAT_EQ(0.0f, range->GetInfo().GetMinValue());
    EXPECT_FLOAT_EQ(2147483648.0f, range->GetInfo().GetMaxValue());
    EXPECT_FLOAT_EQ(120.0f, range->GetInfo().GetDefaultValue());
    EXPECT_FLOAT_EQ(120.0f, range->GetValue());
    // The property and the widget stay linked both ways: writing the property moves the widget's
    // range, and setting the widget updates the property.
    range->SetValue(200.0f);
    EXPECT_EQ(200, pad.GetYPixelRange());
    pad.SetYPixelRange(64);
    EXPECT_FLOAT_EQ(64.0f, range->GetValue());
}

TEST_F(PadElements, AScratchPadWithoutAZIdTakesNoZInput)
{
    // The pad xy binds x and y but no z. The pad z binds only z.
    ASSERT_TRUE(Load("<SKIN><PARAM id='p'/><XYZ_PARAM_SCRATCH_PAD id='xy' x_param_id='p' y_param_id='p'/>"
                     "<XYZ_PARAM_SCRATCH_PAD id='z' z_param_id='p'/></SKIN>"));
    auto& xy = Widget<GUIWidgets::CParamScratchPad>("xy");
    // Without a z id, the z input is switched off and left on the placeholder, while the bound x
    // input stays on.
    EXPECT_FALSE(xy.GetZControl().IsEnabled());
    EXPECT_TRUE(xy.GetXControl().IsEnabled());
    EXPECT_TRUE(OnPlaceholder(xy.GetZControl()));
    auto& z = Widget<GUIWidgets::CParamScratchPad>("z");
    // Binding z switches it on. x stays on as well, even though it is unbound here.
    EXPECT_TRUE(z.GetZControl().IsEnabled());
    EXPECT_TRUE(BoundTo(z.GetZControl(), "p"));
    EXPECT_TRUE(z.GetXControl().IsEnabled()) << "the scratch pad disables only its z input";
}

// ---- joystick ---------------------------------------------------------------------------------

TEST_F(PadElements, AJoystickWithOnlyAnXIdSwitchesTheOtherAxesOff)
{
    // Three joysticks. j binds only x. off binds x and z, but with x_enabled='false'. word binds
    // y, with y_enabled='False'.
    ASSERT_TRUE(Load("<SKIN><PARAM id='p'/><XYZ_IMAGE_PARAM_JOYSTICK id='j' x_param_id='p'/>"
                     "<XYZ_IMAGE_PARAM_JOYSTICK id='off' x_param_id='p' x_enabled='false' z_param_id='p'/>"
                     "<XYZ_IMAGE_PARAM_JOYSTICK id='word' y_param_id='p' y_enabled='False'/></SKIN>"))
        << Log(0);
    auto& j = Widget<GUIWidgets::CGUIImageParamJoystick>("j");
    EXPECT_TRUE(BoundTo(j.GetXControl(), "p"));
    EXPECT_TRUE(j.GetXControl().IsEnabled());
    // An axis with no id is switched off.
    EXPECT_FALSE(j.GetYControl().IsEnabled());
    EXPECT_FALSE(j.GetZControl().IsEnabled());
    EXPECT_TRUE(OnPlaceholder(j.GetYControl()));
    // One bound axis is enough to avoid the warning.
    EXPECT_TRUE(Entries(1).empty()) << Log(1);

    auto& off = Widget<GUIWidgets::CGUIImageParamJoystick>("off");
    // x_enabled='false' switches off even a bound axis, and the binding itself is kept.
    EXPECT_TRUE(BoundTo(off.GetXControl(), "p")) << "bound, and disabled";
    EXPECT_FALSE(off.GetXControl().IsEnabled());
    // Binding z switches it on, independently of x.
    EXPECT_TRUE(off.GetZControl().IsEnabled());
    // 'False' is not the exact word 'false', so y stays on.
    EXPECT_TRUE(Widget<GUIWidgets::CGUIImageParamJoystick>("word").GetYControl().IsEnabled())
        << "only the exact word switches an axis off";
}

TEST_F(PadElements, TheJoysticksEnabledPropertyOfABoundAxis)
{
    // Both enabled properties are named in the exposed list, but only x is bound.
    ASSERT_TRUE(Load("<SKIN><PARAM id='p'/><EXPOSED_OBJECTS object_ids='j.x_enabled;j.y_enabled'/>"
                     "<XYZ_IMAGE_PARAM_JOYSTICK id='j' x_param_id='p'/></SKIN>"))
        << Log(0);
    IParamObject* enabled = Find<IParamObject>("j.x_enabled");
    ASSERT_NE(nullptr, enabled);
    // The y_enabled property is never read for an unbound axis, so nothing is published under it.
    EXPECT_EQ(nullptr, Find<IConstParamObject>("j.y_enabled")) << "read for a bound axis only";
    auto& j = Widget<GUIWidgets::CGUIImageParamJoystick>("j");
    // Writing 0 to the published property switches the bound axis off at once.
    enabled->SetValue(0.0f);
    EXPECT_FALSE(j.GetXControl().IsEnabled());
}

// "h_margin" and "v_margin" are the drawer's margins and, read by the cell, the margins around
// what the skin nests in the joystick.
TEST_F(PadElements, TheJoysticksMarginsAlsoReachItsCell)
{
    // Two joysticks share a row, each nesting a 10 x 10 IMAGE. Only j gives margins.
    ASSERT_TRUE(Load("<SKIN><PARAM id='p'/><ROW><XYZ_IMAGE_PARAM_JOYSTICK id='j' x_param_id='p' h_margin='5' "
                     "v_margin='7'><IMAGE id='inside'/></XYZ_IMAGE_PARAM_JOYSTICK>"
                     "<XYZ_IMAGE_PARAM_JOYSTICK id='plain' x_param_id='p'><IMAGE/></XYZ_IMAGE_PARAM_JOYSTICK>"
                     "</ROW></SKIN>"))
        << Log(0);
    auto& j = Widget<GUIWidgets::CGUIImageParamJoystick>("j");
    // The drawer keeps the given margins.
    EXPECT_EQ(5, j.GetJoystickGraphics().GetHMargin());
    EXPECT_EQ(7, j.GetJoystickGraphics().GetVMargin());
    // The cell wraps the 10 x 10 child in the margins on both sides: 10 + 2 * 5 = 20 wide and 10 +
    // 2 * 7 = 24 high.
    EXPECT_EQ(10 + 2 * 5, j.GetGraphics()->GetSize().cx);
    EXPECT_EQ(10 + 2 * 7, j.GetGraphics()->GetSize().cy);
    // The nested widget starts at the margins, at (5, 7) inside the joystick.
    EXPECT_EQ(5, m_built["inside"].widget->GetPosition().x);
    EXPECT_EQ(7, m_built["inside"].widget->GetPosition().y);
    auto& plain = Widget<GUIWidgets::CGUIImageParamJoystick>("plain");
    // Without margins, the drawer has 0 and the cell is only as wide as the child.
    EXPECT_EQ(0, plain.GetJoystickGraphics().GetHMargin());
    EXPECT_EQ(10, plain.GetGraphics()->GetSize().cx);
}

TEST_F(PadElements, AJoystickWithoutItsThumbImageLoads)
{
    // The thumb picture does not exist, yet the load must still succeed.
    ASSERT_TRUE(Load("<SKIN><PARAM id='p' min='0' max='1'/><XYZ_IMAGE_PARAM_JOYSTICK id='j' x_param_id='p' "
                     "thumb_image='nosuch.png' width='40' height='40'/></SKIN>"))
        << Log(0);
    auto& j = Widget<GUIWidgets::CGUIImageParamJoystick>("j");
    // The middle of the 40 x 40 pad has nothing to hit, because no thumb was loaded.
    EXPECT_FALSE(j.GetJoystickGraphics().HitTest(Tavro::Core::C2DPoint(20, 20))) << "no thumb to take the mouse";
    // The axis still follows its parameter: 0.75 of the range 0..1 normalises to 0.75.
    Find<IParamObject>("p")->SetValue(0.75f);
    EXPECT_FLOAT_EQ(0.75f, j.GetXControl().GetNormalizedValue());
}

TEST_F(PadElements, AJoysticksThumbTakesTheImagesSize)
{
    // The thumb picture is 8 x 6, written into the skin folder before the load.
    WritePicture(m_folder.PathOf("thumb.png"), C2DSize(8, 6));
    ASSERT_TRUE(
        Load("<SKIN><PARAM id='p' min='0' max='1' default='0.5'/><XYZ_IMAGE_PARAM_JOYSTICK id='j' x_param_id='p' "
             "y_param_id='p' thumb_image='thumb.png' width='40' height='40'/></SKIN>"))
        << Log(0);
    auto& j = Widget<GUIWidgets::CGUIImageParamJoystick>("j");
    // With both axes at the default 0.5, the thumb sits in the middle of the 40 x 40 pad, so (20,
    // 20) hits it. A corner at (2, 2) lies outside the 8 x 6 thumb.
    EXPECT_TRUE(j.GetJoystickGraphics().HitTest(Tavro::Core::C2DPoint(20, 20))) << "the thumb in the middle";
    EXPECT_FALSE(j.GetJoystickGraphics().HitTest(Tavro::Core::C2DPoint(2, 2)));
}

} // namespace
