/*
 * Checks the image-parameter meter: which frame of its film strips a parameter value selects, how
 * the images count sets the viewer's positions, and how the graphics' size follows a frame and
 * clamps in SetSize. It also checks that strip 1 is drawn while enabled and strip 0 while
 * disabled, and that focus and hover cause no redraw. Build describes the parameter, creates the
 * meter and hands it the two strips before UpdateSize. DrawnPixel draws one frame into a canvas
 * and reads its centre, which tests compare with StripFramePixel for a given frame and strip.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamMeter.h"

#include "GUIWidgets/ColorWidgetsTestSupport.h"
#include "GUIWidgets/GUIWidgetsTestSupport.h"
#include "GUIWidgets/GraphTestSupport.h"
#include "GUIWidgets/LinearWidgetsTestSupport.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace LinearWidgetsTest;
using ColorWidgetsTest::CRedrawCounter;
using GUIWidgetsTest::Describe;
using GUIWidgetsTest::kFloatType;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::DataModel::GUIWidgets::CGUIImageParamMeter;
using Tavro::DataModel::Objects::CCaptureParam;
using Tavro::GUI::IWidgetBase;
using Tavro::Tests::CCanvas;
namespace Inactive = Tavro::DataModel::GUIWidgets::InactiveWidget;

// Each strip frame is 8 x 6, and DrawnPixel's canvas is exactly one frame.
const C2DSize kFrameSize(8, 6);

// A meter on a float parameter 0..1 whose two strips hold `frames` frames each.
class ImageMeterTest : public ::testing::Test
{
protected:
    // Strip 1 gets the active film, and strip 0 the inactive one unless withDisabledStrip is
    // false. UpdateSize runs only after the images are set.
    void Build(int imagesCount, int frames, bool withDisabledStrip = true)
    {
        Describe(param, kFloatType, 0.0f, 1.0f);
        meter = std::make_unique<CGUIImageParamMeter>(param);
        auto& graphics = meter->GetMeterGraphics();
        graphics.SetImagesCount(imagesCount);
        active = FilmStrip(frames, 1, kFrameSize);
        inactive = FilmStrip(frames, 0, kFrameSize);
        graphics.SetNormalImage(1, *active, nullptr);
        if (withDisabledStrip)
            graphics.SetNormalImage(0, *inactive, nullptr);
        graphics.UpdateSize();
    }
    // The colour in the middle of the drawn frame.
    unsigned DrawnPixel()
    {
        CCanvas canvas(kFrameSize.cx, kFrameSize.cy);
        meter->GetMeterGraphics().Draw(canvas.Surface(), nullptr);
        // The centre of an 8 x 6 frame is (4, 3).
        return canvas.Pixel(kFrameSize.cx / 2, kFrameSize.cy / 2);
    }

    CCaptureParam param;
    // The strips stay owned by the fixture for as long as the meter that was given them.
    std::unique_ptr<Tavro::Graphics::ISharedImage> active;
    std::unique_ptr<Tavro::Graphics::ISharedImage> inactive;
    std::unique_ptr<CGUIImageParamMeter> meter;
};

// ---- frames by value ------------------------------------------------------------------------

struct SFrame
{
    const char* name;
    int imagesCount;
    float value;
    int frame;
};

// The images count is also the viewer's positions count; counts below 1 are one frame.
const SFrame kFrames[] = {
    {"Five_0", 5, 0.0f, 0},
    {"Five_Quarter", 5, 0.25f, 1},
    {"Five_Half", 5, 0.5f, 2},
    {"Five_ThreeQuarters", 5, 0.75f, 3},
    {"Five_1", 5, 1.0f, 4},
    {"Five_BetweenPositions", 5, 0.3f, 1},
    {"Five_AboveTheRange", 5, 7.0f, 4},
    {"Five_BelowTheRange", 5, -3.0f, 0},
    {"Two_Low", 2, 0.4f, 0},
    {"Two_High", 2, 0.6f, 1},
    {"One", 1, 1.0f, 0},
    {"Zero", 0, 1.0f, 0},
    {"Negative", -4, 1.0f, 0},
    {"AMillion_0", 1000000, 0.0f, 0},
    {"AMillion_1", 1000000, 1.0f, 999999},
};

class ImageMeterFrames : public ImageMeterTest, public ::testing::WithParamInterface<SFrame>
{
};

TEST_P(ImageMeterFrames, TheValueChoosesTheFrame)
{
    const SFrame& row = GetParam();
    // Every row builds strips of 5 frames whatever the images count, so the drawn pixel is
    // compared only when the count is 5 and the frames line up.
    Build(row.imagesCount, 5);
    param.SetValue(row.value);
    EXPECT_EQ(row.frame, meter->GetMeterGraphics().GetCurrentFrame());
    // An images count of 0 or below reads back as 1, and the viewer reports the same count.
    const int count = row.imagesCount < 1 ? 1 : row.imagesCount;
    EXPECT_EQ(count, meter->GetMeterGraphics().GetImagesCount());
    EXPECT_EQ(count, meter->GetViewer().GetPositionsCount()) << "one position per frame";
    if (row.imagesCount == 5)
    {
        EXPECT_EQ(StripFramePixel(row.frame, 1), DrawnPixel());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ImageMeterFrames, ::testing::ValuesIn(kFrames), Tavro::Tests::CCaseName());

TEST_F(ImageMeterTest, TwoFramesUntilTheImagesCountIsSet)
{
    Describe(param, kFloatType, 0.0f, 1.0f);
    param.SetValue(0.6f);
    // The meter is built before any images count is set, so it starts with 2 frames, and the value
    // already set picks frame 1.
    CGUIImageParamMeter fresh(param);
    EXPECT_EQ(2, fresh.GetMeterGraphics().GetImagesCount());
    EXPECT_EQ(1, fresh.GetMeterGraphics().GetCurrentFrame()) << "trunc(1 x 0.6 + 0.5)";
}

TEST_F(ImageMeterTest, SizeIsOneFrameOfTheLargestStrip)
{
    Build(5, 5);
    EXPECT_EQ("8x6", GUITest::Text(meter->GetMeterGraphics().GetSize()));
    EXPECT_EQ("8x6", GUITest::Text(meter->GetSize()));
    // After both strips are replaced by 4-frame strips of 5 x 3 frames and UpdateSize runs, the
    // size becomes one 5 x 3 frame.
    auto wide = FilmStrip(4, 1, C2DSize(5, 3), false);
    meter->GetMeterGraphics().SetImagesCount(4);
    meter->GetMeterGraphics().SetImageOrientation(0);
    meter->GetMeterGraphics().SetNormalImage(1, *wide, nullptr);
    meter->GetMeterGraphics().SetNormalImage(0, *wide, nullptr);
    meter->GetMeterGraphics().UpdateSize();
    EXPECT_EQ("5x3", GUITest::Text(meter->GetMeterGraphics().GetSize()));
}

TEST_F(ImageMeterTest, SetSizeClampsAndFiresEachSizeEventOnce)
{
    Build(5, 5);
    int events = 0;
    struct CCounter : Tavro::Core::ICommand
    {
        int* count;
        void Execute() override { ++*count; }
    } counter;
    counter.count = &events;
    auto& graphics = meter->GetMeterGraphics();
    graphics.GetSizeChangedEvent().AddListener(&counter);
    // A width of -5 clamps to 0. The change from 8 x 6 to 0 x 10 fires once, and the same request
    // again, or an explicit 0 x 10, fires nothing.
    graphics.SetSize(C2DSize(-5, 10));
    EXPECT_EQ(1, events);
    graphics.SetSize(C2DSize(-5, 10));
    graphics.SetSize(C2DSize(0, 10));
    EXPECT_EQ(1, events) << "the same size after clamping";
    EXPECT_EQ("0x10", GUITest::Text(graphics.GetSize()));
    graphics.GetSizeChangedEvent().DetachListener(&counter);
}

// ---- strips by state ------------------------------------------------------------------------

TEST_F(ImageMeterTest, DisablingShowsStripZeroAtTheSameFrame)
{
    Build(5, 5);
    // 0.75 of 5 frames is frame 3. Disabling keeps that frame, switches to strip 0 and redraws
    // once; enabling switches back and redraws once more.
    param.SetValue(0.75f);
    EXPECT_EQ(StripFramePixel(3, 1), DrawnPixel());
    CRedrawCounter redraws(meter->GetMeterGraphics());
    meter->SetEnabled(false);
    EXPECT_EQ(Inactive::Inactive, meter->GetInactiveState().GetValue());
    EXPECT_EQ(1, redraws.count);
    EXPECT_EQ(3, meter->GetMeterGraphics().GetCurrentFrame());
    EXPECT_EQ(StripFramePixel(3, 0), DrawnPixel());
    meter->SetEnabled(true);
    EXPECT_EQ(Inactive::Active, meter->GetInactiveState().GetValue());
    EXPECT_EQ(StripFramePixel(3, 1), DrawnPixel());
    EXPECT_EQ(2, redraws.count);
}

TEST_F(ImageMeterTest, FocusAndHoverRepaintNothing)
{
    Build(5, 5);
    CRedrawCounter redraws(meter->GetMeterGraphics());
    int stateChanges = 0;
    struct CCounter : Tavro::Core::ICommand
    {
        int* count;
        void Execute() override { ++*count; }
    } counter;
    counter.count = &stateChanges;
    meter->GetInactiveState().GetValueChangedEvent().AddListener(&counter);
    // Focused, hover and normal states must neither change the inactive state nor redraw, so both
    // counters stay at 0.
    for (IWidgetBase::EWidgetState state : {IWidgetBase::kFocused, IWidgetBase::kMouseOver, IWidgetBase::kNormal})
        meter->GetStateValue().SetValue(state);
    EXPECT_EQ(0, stateChanges);
    EXPECT_EQ(0, redraws.count);
    meter->GetInactiveState().GetValueChangedEvent().DetachListener(&counter);
}

TEST_F(ImageMeterTest, ADisabledMeterWithoutItsDisabledStripDrawsNothing)
{
    // Strip 0 is left unset. Disabled, the meter then draws no ink, reports itself transparent and
    // takes no hit; enabled again, it draws frame 2 of strip 1 for the value 0.5.
    Build(5, 5, false);
    param.SetValue(0.5f);
    meter->SetEnabled(false);
    CCanvas canvas(kFrameSize.cx, kFrameSize.cy);
    meter->GetMeterGraphics().Draw(canvas.Surface(), nullptr);
    EXPECT_EQ(0, canvas.InkCount());
    EXPECT_TRUE(meter->GetMeterGraphics().IsTransparent());
    EXPECT_FALSE(meter->GetMeterGraphics().HitTest(C2DPoint(2, 2)));
    meter->SetEnabled(true);
    EXPECT_EQ(StripFramePixel(2, 1), DrawnPixel());
}

TEST_F(ImageMeterTest, CreatedDisabledShowsStripZero)
{
    Describe(param, kFloatType, 0.0f, 1.0f);
    auto inactiveStrip = FilmStrip(2, 0, kFrameSize);
    auto activeStrip = FilmStrip(2, 1, kFrameSize);
    // The state follows the widget from its construction on.
    CGUIImageParamMeter fresh(param);
    // Disabling happens before any image is given, so the inactive state must already be in force
    // when the strips arrive.
    fresh.SetEnabled(false);
    EXPECT_EQ(Inactive::Inactive, fresh.GetInactiveState().GetValue());
    fresh.GetMeterGraphics().SetNormalImage(0, *inactiveStrip, nullptr);
    fresh.GetMeterGraphics().SetNormalImage(1, *activeStrip, nullptr);
    fresh.GetMeterGraphics().SetNormalImage(2, *activeStrip, nullptr); // no such strip: ignored
    fresh.GetMeterGraphics().UpdateSize();
    CCanvas canvas(kFrameSize.cx, kFrameSize.cy);
    fresh.GetMeterGraphics().Draw(canvas.Surface(), nullptr);
    // The pixel at (1, 1) is expected to be frame 0 of strip 0.
    EXPECT_EQ(StripFramePixel(0, 0), canvas.Pixel(1, 1));
}

} // namespace
