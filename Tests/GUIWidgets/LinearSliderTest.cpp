#include "Tavro/DataModel/GUIWidgets/CSkinLinearParamSlider.h"

#include "GUIWidgets/GUIWidgetsTestSupport.h"
#include "GUIWidgets/GraphTestSupport.h"
#include "GUIWidgets/LinearWidgetsTestSupport.h"
#include "GUIWidgets/SyntheticEvents.h"
#include "Support/GUI/GestureLog.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/GUI/IKeyEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace GUIWidgetsTest;
using namespace LinearWidgetsTest;
using GUITest::CGestureLog;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::DataModel::GUIWidgets::CSkinLinearParamSlider;
using Tavro::DataModel::GUIWidgets::CSkinParamLinearSliderGraphics;
using Tavro::DataModel::Objects::CCaptureParam;
using Tavro::GUI::IKeyEvent;
using Tavro::GUI::IWidgetBase;
using Tavro::Tests::CCanvas;
namespace Look = Tavro::DataModel::GUIWidgets::PushableWidget;

// The sliders of the tables: a bar of 108 pixels with margins 4 and 4 (a track of A = 100) and a
// thumb 21 pixels along the track, so the bar lies 6 pixels in: the track runs over x (or y)
// 10..109 of the widget. A horizontal thumb at value v covers x = P..P + 20 with
// P = trunc(99 v + 0.5); a vertical one y = Q..Q + 20 with Q = trunc(99 (1 - v) + 0.5).
enum class ELayout
{
    kHorizontal,
    kVertical,
    kNegativeTrack, // horizontal, margins 60 and 60: A = -12
    kNoTrack        // horizontal, margins 54 and 54: A = 0
};

struct SLayoutSizes
{
    bool horizontal;
    int marginBefore;
    int marginAfter;
};

SLayoutSizes Sizes(ELayout layout)
{
    switch (layout)
    {
    case ELayout::kVertical:
        return {false, 4, 4};
    case ELayout::kNegativeTrack:
        return {true, 60, 60};
    case ELayout::kNoTrack:
        return {true, 54, 54};
    case ELayout::kHorizontal:
        break;
    }
    return {true, 4, 4};
}

// A slider on a float parameter 0..1 dressed as the skin builder does: orientation, margins, the
// pictures of every state (bar in grey levels by state, thumb in the thumb colour), the bar's
// UpdateSize, the thumb's FitSizeToImages, the graphics at their natural size.
class CSliderRig
{
public:
    explicit CSliderRig(ELayout layout, float defaultValue = 0.0f)
    {
        const SLayoutSizes sizes = Sizes(layout);
        Describe(param, kFloatType, 0.0f, 1.0f);
        param.GetParamInfo().SetDefaultValue(defaultValue);
        slider = std::make_unique<CSkinLinearParamSlider>(param);
        slider->SetHorizontal(sizes.horizontal);
        auto& bar = graphics().GetBarDrawer();
        bar.SetMarginBefore(sizes.marginBefore);
        bar.SetMarginAfter(sizes.marginAfter);
        const C2DSize barSize = sizes.horizontal ? C2DSize(108, 10) : C2DSize(10, 108);
        const C2DSize thumbSize = sizes.horizontal ? C2DSize(21, 14) : C2DSize(14, 21);
        for (int state = 0; state < 4; ++state)
        {
            m_pictures.push_back(Tavro::Test::FlatPicture(barSize, StateBarColor(state, false)));
            m_pictures.push_back(Tavro::Test::FlatPicture(barSize, StateBarColor(state, true)));
            m_pictures.push_back(Tavro::Test::FlatPicture(thumbSize, StateThumbColor(state)));
            const size_t first = m_pictures.size() - 3;
            bar.GetNormalImages().SetNormalImage(state, *m_pictures[first], nullptr);
            bar.GetSelectedImages().SetNormalImage(state, *m_pictures[first + 1], nullptr);
            graphics().GetThumbDrawer().GetCatalog().SetNormalImage(state, *m_pictures[first + 2], nullptr);
        }
        bar.UpdateSize();
        graphics().GetThumbDrawer().FitSizeToImages();
        graphics().SetSize(graphics().ComputeNaturalSize());
    }

    // The bar of state s: grey 40 + 40 s, selected half as bright; the thumb green by state.
    static Tavro::Graphics::CRGBColor StateBarColor(int state, bool selected)
    {
        const auto level = static_cast<unsigned char>((40 + 40 * state) / (selected ? 2 : 1));
        return Tavro::Graphics::CRGBColor(level, level, level);
    }
    static Tavro::Graphics::CRGBColor StateThumbColor(int state)
    {
        return Tavro::Graphics::CRGBColor(0, static_cast<unsigned char>(60 + 40 * state), 0);
    }
    static unsigned PixelOf(const Tavro::Graphics::CRGBColor& color)
    {
        return unsigned(color.R) << 16 | unsigned(color.G) << 8 | color.B;
    }

    CSkinParamLinearSliderGraphics& graphics() { return slider->GetSliderGraphics(); }
    void Play(const std::vector<SStep>& steps)
    {
        GUIWidgetsTest::Play(steps, *slider->GetMouseTarget(), *slider->GetKeyboardTarget());
    }

    CCaptureParam param;
    std::unique_ptr<CSkinLinearParamSlider> slider;

private:
    std::vector<std::unique_ptr<Tavro::Graphics::ISharedImage>> m_pictures;
};

// ---- presses, drags, keys -------------------------------------------------------------------

struct SSliderRow
{
    const char* name;
    ELayout layout;
    float start;
    std::vector<SStep> steps;
    float expected;
    const char* gestures;
    float defaultValue = 0.0f;
    int positions = -1;
};

void PrintTo(const SSliderRow& row, std::ostream* out)
{
    *out << row.name;
}

// Counts the parameter's value changes made while no gesture was open.
class CWritesOutsideGestures : public Tavro::Core::ICommand
{
public:
    explicit CWritesOutsideGestures(CCaptureParam& param) : m_param(param)
    {
        m_param.GetValueChangedEvent().AddListener(this);
    }
    ~CWritesOutsideGestures() override { m_param.GetValueChangedEvent().DetachListener(this); }
    void Execute() override { count += m_param.IsCaptured() ? 0 : 1; }
    int count = 0;

private:
    CCaptureParam& m_param;
};

class SliderEditing : public ::testing::TestWithParam<SSliderRow>
{
};

TEST_P(SliderEditing, EndsWithTheValueAndBalancedGestures)
{
    const SSliderRow& row = GetParam();
    CSliderRig rig(row.layout, row.defaultValue);
    if (row.positions > 0)
        rig.slider->GetControl().SetPositionsCount(row.positions);
    rig.param.SetValue(row.start);
    CGestureLog gestures(rig.param);
    CWritesOutsideGestures outside(rig.param);
    rig.Play(row.steps);
    EXPECT_NEAR(row.expected, rig.param.GetValue(), 1e-5f);
    EXPECT_EQ(row.gestures, gestures.Take());
    EXPECT_TRUE(gestures.IsBalanced());
    EXPECT_EQ(0, outside.count) << "every change inside a gesture";
}

const SSliderRow kSliderRows[] = {
    // A press on the track jumps there: x = 10 is 0, 10 + A is 1, halfway 0.5.
    {"TrackStartIsZero", ELayout::kHorizontal, 0.9f, {Down(10, 6), Up(10, 6)}, 0.0f, "begin end"},
    {"TrackEndIsOne", ELayout::kHorizontal, 0.1f, {Down(110, 6), Up(110, 6)}, 1.0f, "begin end"},
    {"HalfwayIsHalf", ELayout::kHorizontal, 0.9f, {Down(60, 6), Up(60, 6)}, 0.5f, "begin end"},
    {"MarginBeforeClampsToZero", ELayout::kHorizontal, 0.9f, {Down(3, 6), Up(3, 6)}, 0.0f, "begin end"},
    {"MarginAfterClampsToOne", ELayout::kHorizontal, 0.1f, {Down(117, 6), Up(117, 6)}, 1.0f, "begin end"},
    // The thumb (89..109 at 0.9) is grabbed where it is, even off its centre and off the bar.
    {"OnTheThumbOffCentreKeepsTheValue", ELayout::kHorizontal, 0.9f, {Down(92, 1), Up(92, 1)}, 0.9f, "begin end"},
    {"OnTheThumbThenDrag", ELayout::kHorizontal, 0.5f, {Down(52, 6), DragTo(72, 6), Up(72, 6)}, 0.7f, "begin end"},
    // The jump and the drag after it are one gesture; the drag measures from the jumped value,
    // one track pixel per pixel, so the thumb stays under the pointer.
    {"TrackPressThenDrag", ELayout::kHorizontal, 0.9f, {Down(30, 6), DragTo(70, 6), Up(70, 6)}, 0.6f, "begin end"},
    {"TrackPressDragPastTheEnd",
     ELayout::kHorizontal,
     0.9f,
     {Down(30, 6), DragTo(300, 6), Up(300, 6)},
     1.0f,
     "begin end"},
    // Option resets anywhere, on the thumb too.
    {"OptionOnTheTrackResets",
     ELayout::kHorizontal,
     0.9f,
     {Down(30, 6, kOptionHeld), Up(30, 6)},
     0.3f,
     "begin end",
     0.3f},
    {"OptionOnTheThumbResets",
     ELayout::kHorizontal,
     0.9f,
     {Down(95, 6, kOptionHeld), Up(95, 6)},
     0.3f,
     "begin end",
     0.3f},
    // A continuous key step is one track pixel, 1 / A; a wheel step the same per unit.
    {"KeyStepIsOneTrackPixel",
     ELayout::kHorizontal,
     0.5f,
     {KeyDown(IKeyEvent::kUp), KeyUp(IKeyEvent::kUp)},
     0.51f,
     "begin end"},
    {"WheelStepIsOneTrackPixelPerUnit", ELayout::kHorizontal, 0.5f, {WheelBy(-3)}, 0.47f, "begin end"},
    // A stepped parameter: the jump lands on a position, the keys step positions.
    {"SteppedJumpQuantises", ELayout::kHorizontal, 0.0f, {Down(62, 6), Up(62, 6)}, 0.5f, "begin end", 0.0f, 5},
    {"SteppedKeyStepsAPosition",
     ELayout::kHorizontal,
     0.5f,
     {KeyDown(IKeyEvent::kUp), KeyUp(IKeyEvent::kUp)},
     0.75f,
     "begin end",
     0.0f,
     5},
    // Vertical: value 1 at the top track pixel y = 10, 0 at y = 110.
    {"VerticalTrackTopIsOne", ELayout::kVertical, 0.1f, {Down(6, 10), Up(6, 10)}, 1.0f, "begin end"},
    {"VerticalTrackBottomIsZero", ELayout::kVertical, 0.9f, {Down(6, 110), Up(6, 110)}, 0.0f, "begin end"},
    {"VerticalHalfwayIsHalf", ELayout::kVertical, 0.9f, {Down(6, 60), Up(6, 60)}, 0.5f, "begin end"},
    {"VerticalDragUp", ELayout::kVertical, 0.9f, {Down(6, 60), DragTo(6, 40), Up(6, 40)}, 0.7f, "begin end"},
    {"VerticalOnTheThumb", ELayout::kVertical, 0.5f, {Down(2, 52), Up(2, 52)}, 0.5f, "begin end"},
    // No track: a press beside the thumb sets 0; drags and continuous steps do nothing.
    {"NegativeTrackPressSetsZero", ELayout::kNegativeTrack, 0.7f, {Down(5, 6), Up(5, 6)}, 0.0f, "begin end"},
    {"NegativeTrackDragDoesNothing",
     ELayout::kNegativeTrack,
     0.7f,
     {Down(5, 6), DragTo(100, 6), Up(100, 6)},
     0.0f,
     "begin end"},
    {"NegativeTrackKeyDoesNothing",
     ELayout::kNegativeTrack,
     0.7f,
     {KeyDown(IKeyEvent::kUp), KeyUp(IKeyEvent::kUp)},
     0.7f,
     "begin end"},
    {"ZeroTrackPressSetsZero", ELayout::kNoTrack, 0.7f, {Down(5, 6), DragTo(100, 6), Up(100, 6)}, 0.0f, "begin end"},
    {"ZeroTrackWheelDoesNothing", ELayout::kNoTrack, 0.7f, {WheelBy(5)}, 0.7f, "begin end"},
    // One gesture whatever else happens during a drag.
    {"ArrowKeyDuringATrackDrag",
     ELayout::kHorizontal,
     0.9f,
     {Down(30, 6), KeyDown(IKeyEvent::kUp), KeyUp(IKeyEvent::kUp), DragTo(40, 6), Up(40, 6)},
     0.3f,
     "begin end"},
    {"WheelDuringATrackDrag",
     ELayout::kHorizontal,
     0.9f,
     {Down(30, 6), WheelBy(4), DragTo(40, 6), Up(40, 6)},
     0.3f,
     "begin end"},
    {"RightClickDuringATrackDrag",
     ELayout::kHorizontal,
     0.9f,
     {Down(30, 6), RightDown(), RightUp(), DragTo(40, 6), Up(40, 6)},
     0.3f,
     "begin end"},
    {"OptionPressDuringATrackDrag",
     ELayout::kHorizontal,
     0.9f,
     {Down(30, 6), Down(60, 6, kOptionHeld), DragTo(40, 6), Up(40, 6)},
     0.3f,
     "begin end"},
    {"SecondPressDuringADragDoesNotJump",
     ELayout::kHorizontal,
     0.9f,
     {Down(30, 6), Down(90, 6), Up(90, 6)},
     0.2f,
     "begin end"},
    {"KeyHeldAcrossATrackPress",
     ELayout::kHorizontal,
     0.5f,
     {KeyDown(IKeyEvent::kUp), Down(30, 6), DragTo(40, 6), Up(40, 6), KeyUp(IKeyEvent::kUp)},
     0.3f,
     "begin end"},
    {"ShiftReleasedDuringATrackDrag",
     ELayout::kHorizontal,
     0.9f,
     {Down(30, 6), KeyDown(IKeyEvent::kShift, kShiftHeld), KeyUp(IKeyEvent::kShift), DragTo(40, 6), Up(40, 6)},
     0.3f,
     "begin end"},
};

INSTANTIATE_TEST_SUITE_P(Table, SliderEditing, ::testing::ValuesIn(kSliderRows), Tavro::Tests::CCaseName());

// After a press on the track the thumb's centre stands within a pixel of the press, and a
// drag keeps it under the pointer.
TEST(SliderThumb, FollowsThePointer)
{
    CSliderRig rig(ELayout::kHorizontal);
    rig.param.SetValue(0.9f);
    const auto centre = [&] { return rig.graphics().GetThumbOffset().x + 10; };
    rig.Play({Down(33, 6)});
    EXPECT_NEAR(33, centre(), 1);
    for (int x : {47, 80, 101, 12})
    {
        rig.Play({DragTo(x, 6)});
        EXPECT_NEAR(x, centre(), 1) << x;
    }
    rig.Play({Up(12, 6)});
}

TEST(SliderGestures, DeletingTheSliderMidDragEndsItsGesture)
{
    CCaptureParam param;
    Describe(param, kFloatType, 0.0f, 1.0f);
    CGestureLog gestures(param);
    for (const auto& steps : {std::vector<SStep>{Down(30, 6), DragTo(40, 6)}, std::vector<SStep>{Down(30, 6)},
                              std::vector<SStep>{KeyDown(IKeyEvent::kUp)}, std::vector<SStep>{RightDown()}})
    {
        auto slider = std::make_unique<CSkinLinearParamSlider>(param);
        Play(steps, *slider->GetMouseTarget(), *slider->GetKeyboardTarget());
        EXPECT_TRUE(param.IsCaptured());
        slider.reset();
        EXPECT_EQ("begin end", gestures.Take());
        EXPECT_TRUE(gestures.IsBalanced());
    }
}

// ---- pixel range ----------------------------------------------------------------------------

TEST(SliderPixelRange, FollowsTheTrackLengthOnEveryBarSizeChange)
{
    CCaptureParam param;
    Describe(param, kFloatType, 0.0f, 1.0f);
    CSkinLinearParamSlider fresh(param);
    EXPECT_EQ(60.0f, fresh.GetMouseControl().GetPixelRange()) << "the knob's until the bar has a size";

    CSliderRig rig(ELayout::kHorizontal);
    auto& slider = *rig.slider;
    EXPECT_EQ(100.0f, slider.GetMouseControl().GetPixelRange());
    EXPECT_EQ(100.0f, slider.GetKeyboardControl().GetPixelRange());
    slider.SetPixelRange(250); // "pixel_range"
    EXPECT_EQ(250.0f, slider.GetMouseControl().GetPixelRange());
    EXPECT_EQ(250.0f, slider.GetKeyboardControl().GetPixelRange());
    rig.graphics().SetSize(C2DSize(120, 14));
    EXPECT_EQ(250.0f, slider.GetMouseControl().GetPixelRange()) << "the bar kept its size";
    rig.graphics().SetSize(C2DSize(80, 14));
    EXPECT_EQ("68x10", GUITest::Text(rig.graphics().GetBarDrawer().GetSize()));
    EXPECT_EQ(60.0f, slider.GetMouseControl().GetPixelRange()) << "the new track replaces the given range";
    EXPECT_EQ(60.0f, slider.GetKeyboardControl().GetPixelRange());
    rig.graphics().SetSize(C2DSize(10, 14));
    EXPECT_EQ(0.0f, slider.GetMouseControl().GetPixelRange()) << "a negative track is no track";
    EXPECT_EQ(0.0f, slider.GetKeyboardControl().GetPixelRange());
}

TEST(SliderSetUp, SetHorizontalTurnsTheBarAndTheDragAxis)
{
    CCaptureParam param;
    Describe(param, kFloatType, 0.0f, 1.0f);
    CSkinLinearParamSlider slider(param);
    EXPECT_FALSE(slider.GetSliderGraphics().GetBarDrawer().IsHorizontal());
    EXPECT_FALSE(slider.GetMouseControl().IsHorizontal());
    slider.SetHorizontal(true);
    EXPECT_TRUE(slider.GetSliderGraphics().GetBarDrawer().IsHorizontal());
    EXPECT_TRUE(slider.GetMouseControl().IsHorizontal());
    EXPECT_TRUE(slider.IsAutoFocus());
}

// ---- pictures by state ----------------------------------------------------------------------

struct SStateRow
{
    const char* name;
    IWidgetBase::EWidgetState state;
};

const SStateRow kStates[] = {{"Disabled", IWidgetBase::kDisabled},
                             {"Normal", IWidgetBase::kNormal},
                             {"Focused", IWidgetBase::kFocused},
                             {"MouseOver", IWidgetBase::kMouseOver}};

class SliderStatePictures : public ::testing::TestWithParam<SStateRow>
{
};

TEST_P(SliderStatePictures, TheWidgetStateChoosesBarAndThumb)
{
    const int state = GetParam().state;
    CSliderRig rig(ELayout::kHorizontal);
    rig.param.SetValue(0.5f);
    if (state == IWidgetBase::kDisabled)
        rig.slider->SetEnabled(false);
    else
        rig.slider->GetStateValue().SetValue(GetParam().state);
    CCanvas canvas(120, 14);
    rig.graphics().Draw(canvas.Surface(), nullptr);
    EXPECT_EQ(CSliderRig::PixelOf(CSliderRig::StateBarColor(state, true)), canvas.Pixel(20, 6));
    EXPECT_EQ(CSliderRig::PixelOf(CSliderRig::StateBarColor(state, false)), canvas.Pixel(100, 6));
    EXPECT_EQ(CSliderRig::PixelOf(CSliderRig::StateThumbColor(state)), canvas.Pixel(60, 1));
}

INSTANTIATE_TEST_SUITE_P(Table, SliderStatePictures, ::testing::ValuesIn(kStates), Tavro::Tests::CCaseName());

// The look is pushed during a drag, but the slider has no pushed pictures: the widget state
// keeps choosing them.
TEST(SliderStatePictures, ADragPushesTheLookButNotThePictures)
{
    CSliderRig rig(ELayout::kHorizontal);
    rig.slider->GetStateValue().SetValue(IWidgetBase::kMouseOver);
    rig.Play({Down(30, 6)});
    EXPECT_EQ(Look::Pushed, rig.slider->GetLook().GetValue());
    EXPECT_EQ(IWidgetBase::kMouseOver, rig.graphics().GetBarDrawer().GetCurrentImage());
    rig.Play({Up(30, 6)});
    EXPECT_NE(Look::Pushed, rig.slider->GetLook().GetValue());
}

} // namespace
