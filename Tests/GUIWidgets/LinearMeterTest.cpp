#include "Tavro/DataModel/GUIWidgets/CGUIImageParamLinearMeter.h"

#include "GUIWidgets/ColorWidgetsTestSupport.h"
#include "GUIWidgets/GUIWidgetsTestSupport.h"
#include "GUIWidgets/GraphTestSupport.h"
#include "GUIWidgets/LinearWidgetsTestSupport.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/Graphics/CSimple2DRegion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace LinearWidgetsTest;
using ColorWidgetsTest::CRedrawCounter;
using GUIWidgetsTest::Describe;
using GUIWidgetsTest::kFloatType;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::DataModel::GUIWidgets::CGUIImageParamLinearMeter;
using Tavro::DataModel::GUIWidgets::CGUIImageParamLinearMeterGraphics;
using Tavro::DataModel::Objects::CCaptureParam;
using Tavro::GUI::IWidgetBase;
using Tavro::Tests::CCanvas;
using Tavro::Tests::ESurfaceKind;
namespace Inactive = Tavro::DataModel::GUIWidgets::InactiveWidget;

const Tavro::Graphics::CRGBColor kGrey(128, 128, 128);
constexpr unsigned kGreyPixel = 0x808080;

// The look of one linear meter: bar and thumb sizes (a thumb of 0 x 0 is none), margins and
// centres (-1 automatic).
struct SLayout
{
    bool horizontal;
    C2DSize bar;
    int marginBefore;
    int marginAfter;
    C2DSize thumb;
    C2DPoint barCenter{-1, -1};
    C2DPoint thumbCenter{-1, -1};
};

// A meter on a float parameter 0..1 dressed as the skin builder does: element 1 (enabled) of
// bar and thumb in the flat colours, element 0 (disabled) grey; bar UpdateSize, thumb
// FitSizeToImages, the graphics at their natural size.
class CLinearMeterRig
{
public:
    explicit CLinearMeterRig(const SLayout& layout)
        : m_pictures(layout.bar),
          m_greyBar(Tavro::Test::FlatPicture(layout.bar, kGrey))
    {
        Describe(param, kFloatType, 0.0f, 1.0f);
        meter = std::make_unique<CGUIImageParamLinearMeter>(param);
        auto& bar = graphics().GetBarDrawer();
        bar.SetHorizontal(layout.horizontal);
        bar.SetMarginBefore(layout.marginBefore);
        bar.SetMarginAfter(layout.marginAfter);
        bar.GetNormalImages().SetNormalImage(1, *m_pictures.normal, nullptr);
        bar.GetSelectedImages().SetNormalImage(1, *m_pictures.selected, nullptr);
        bar.GetNormalImages().SetNormalImage(0, *m_greyBar, nullptr);
        bar.GetSelectedImages().SetNormalImage(0, *m_greyBar, nullptr);
        if (layout.thumb.cx > 0 && layout.thumb.cy > 0)
        {
            m_thumb = Tavro::Test::FlatPicture(layout.thumb, kThumbColor);
            m_greyThumb = Tavro::Test::FlatPicture(layout.thumb, kGrey);
            graphics().GetThumbDrawer().GetCatalog().SetNormalImage(1, *m_thumb, nullptr);
            graphics().GetThumbDrawer().GetCatalog().SetNormalImage(0, *m_greyThumb, nullptr);
        }
        graphics().SetBarCenter(layout.barCenter);
        graphics().SetThumbCenter(layout.thumbCenter);
        bar.UpdateSize();
        graphics().GetThumbDrawer().FitSizeToImages();
        graphics().SetSize(graphics().ComputeNaturalSize());
    }

    CGUIImageParamLinearMeterGraphics& graphics() { return meter->GetMeterGraphics(); }

    CCaptureParam param;
    std::unique_ptr<CGUIImageParamLinearMeter> meter;

private:
    CBarPictures m_pictures;
    std::unique_ptr<Tavro::Graphics::ISharedImage> m_greyBar;
    std::unique_ptr<Tavro::Graphics::ISharedImage> m_thumb;
    std::unique_ptr<Tavro::Graphics::ISharedImage> m_greyThumb;
};

// ---- offsets and natural size ---------------------------------------------------------------

struct SGeometry
{
    const char* name;
    SLayout layout;
    float value;
    C2DPoint barOffset;
    C2DPoint thumbOffset;
    C2DSize natural;
};

const SGeometry kGeometry[] = {
    // A 21-pixel thumb (centre 10) on margins 4 and 4 sticks out 6 pixels at either end; the
    // thumb centre (offset + 10) sits on the first track pixel 6 + 4 at 0, the last 6 + 4 + 91 at 1.
    {"Thumb21_Horizontal_0", {true, {100, 10}, 4, 4, {21, 14}}, 0.0f, {6, 2}, {0, 0}, {112, 14}},
    {"Thumb21_Horizontal_Half", {true, {100, 10}, 4, 4, {21, 14}}, 0.5f, {6, 2}, {46, 0}, {112, 14}},
    {"Thumb21_Horizontal_1", {true, {100, 10}, 4, 4, {21, 14}}, 1.0f, {6, 2}, {91, 0}, {112, 14}},
    // Vertical: value 1 puts the thumb centre on the top track pixel BO.y + MA = 10.
    {"Thumb21_Vertical_1", {false, {10, 100}, 4, 4, {14, 21}}, 1.0f, {2, 6}, {0, 0}, {14, 112}},
    {"Thumb21_Vertical_0", {false, {10, 100}, 4, 4, {14, 21}}, 0.0f, {2, 6}, {0, 91}, {14, 112}},
    // Without a thumb the bar is not shifted and the natural size is the bar's.
    {"NoThumb_Horizontal", {true, {100, 10}, 4, 4, {0, 0}}, 0.5f, {0, 0}, {50, 4}, {100, 10}},
    {"NoThumb_Vertical", {false, {10, 100}, 4, 4, {0, 0}}, 0.5f, {0, 0}, {4, 50}, {10, 100}},
    // Given centres: bar row 2 and thumb point (3, 1) on one line.
    {"GivenCentres", {true, {50, 8}, 0, 0, {7, 5}, {-1, 2}, {3, 1}}, 0.5f, {3, 0}, {25, 1}, {56, 8}},
    // A thumb larger than the bar in both directions.
    {"ThumbLargerThanTheBar", {true, {20, 4}, 0, 0, {30, 30}}, 0.0f, {14, 13}, {0, 0}, {49, 30}},
    // Margins wider than the bar: a negative track, the thumb stays at the margin's end.
    {"MarginsWiderThanTheBar", {true, {10, 4}, 8, 8, {5, 4}}, 1.0f, {0, 0}, {0, 0}, {10, 4}},
};

class LinearMeterGeometry : public ::testing::TestWithParam<SGeometry>
{
};

TEST_P(LinearMeterGeometry, OffsetsAndNaturalSize)
{
    const SGeometry& row = GetParam();
    CLinearMeterRig rig(row.layout);
    rig.param.SetValue(row.value);
    EXPECT_EQ(GUITest::Text(row.barOffset), GUITest::Text(rig.graphics().GetBarOffset()));
    EXPECT_EQ(GUITest::Text(row.thumbOffset), GUITest::Text(rig.graphics().GetThumbOffset()));
    EXPECT_EQ(GUITest::Text(row.natural), GUITest::Text(rig.graphics().ComputeNaturalSize()));
    EXPECT_EQ(GUITest::Text(row.layout.bar), GUITest::Text(rig.graphics().GetBarDrawer().GetSize()))
        << "the natural size gives the bar its own length back";
}

INSTANTIATE_TEST_SUITE_P(Table, LinearMeterGeometry, ::testing::ValuesIn(kGeometry), Tavro::Tests::CCaseName());

// ---- size -----------------------------------------------------------------------------------

struct SFit
{
    const char* name;
    C2DSize size;
    C2DSize graphics;
    C2DSize bar;
};

// A 21-pixel thumb on margins 4 and 4 takes 12 pixels of the length.
const SFit kFits[] = {
    {"Natural", {112, 14}, {112, 14}, {100, 10}},
    {"Shorter", {80, 14}, {80, 14}, {68, 10}},
    {"Longer", {200, 30}, {200, 30}, {188, 10}},
    {"BelowTheOverflow", {5, 14}, {5, 14}, {0, 10}},
    {"Zero", {0, 0}, {0, 0}, {0, 10}},
    {"Negative", {-7, -1}, {0, 0}, {0, 10}},
};

class LinearMeterFit : public ::testing::TestWithParam<SFit>
{
};

TEST_P(LinearMeterFit, SetSizeFitsTheBarLengthIntoIt)
{
    const SFit& row = GetParam();
    CLinearMeterRig rig({true, {100, 10}, 4, 4, {21, 14}});
    CRedrawCounter redraws(rig.graphics());
    rig.graphics().SetSize(row.size);
    EXPECT_EQ(GUITest::Text(row.graphics), GUITest::Text(rig.graphics().GetSize()));
    EXPECT_EQ(GUITest::Text(row.bar), GUITest::Text(rig.graphics().GetBarDrawer().GetSize()));
    EXPECT_EQ(0, redraws.count) << "a size change redraws nothing by itself";
}

INSTANTIATE_TEST_SUITE_P(Table, LinearMeterFit, ::testing::ValuesIn(kFits), Tavro::Tests::CCaseName());

TEST(LinearMeter, AVerticalBarFitsItsHeight)
{
    CLinearMeterRig rig({false, {10, 100}, 4, 4, {14, 21}});
    rig.graphics().SetSize(C2DSize(14, 50));
    EXPECT_EQ("10x38", GUITest::Text(rig.graphics().GetBarDrawer().GetSize()));
}

// ---- drawing --------------------------------------------------------------------------------

class LinearMeterDrawing : public ::testing::TestWithParam<ESurfaceKind>
{
};

// The bar at its offset, the thumb over it at its own, on a surface whose origin was already
// moved; afterwards the origin is where it was.
TEST_P(LinearMeterDrawing, BarAndThumbAtTheirOffsetsAndTheOriginPutBack)
{
    CLinearMeterRig rig({true, {100, 10}, 4, 4, {21, 14}});
    rig.param.SetValue(0.5f);
    CCanvas canvas(120, 20, GetParam());
    canvas.Surface().MoveOrigin(C2DPoint(2, 1));
    const C2DPoint before = canvas.Surface().GetOrigin();
    rig.graphics().Draw(canvas.Surface(), nullptr);
    EXPECT_EQ(GUITest::Text(before), GUITest::Text(canvas.Surface().GetOrigin()));

    // Row 1 of the bar: 2 + 6 blank columns, margin 4 and 46 filled pixels selected, 46 and the
    // margin normal, the thumb over columns 46..66 of the graphics.
    std::string expected = std::string(8, '.') + std::string(50, 'S') + std::string(50, 'N') + std::string(12, '.');
    expected.replace(2 + 46, 21, std::string(21, 'T'));
    EXPECT_EQ(expected, AlongBar(canvas, true, 1 + 2 + 1));
    EXPECT_EQ(std::string(2 + 46, '.') + std::string(21, 'T') + std::string(120 - 69, '.'), AlongBar(canvas, true, 1))
        << "above the bar only the thumb";
}

TEST_P(LinearMeterDrawing, AClipDoesNotCutTheBarAndTheOriginIsPutBack)
{
    CLinearMeterRig rig({false, {6, 40}, 3, 3, {10, 5}});
    rig.param.SetValue(1.0f);
    CCanvas canvas(20, 50, GetParam());
    const C2DPoint before = canvas.Surface().GetOrigin();
    Tavro::Graphics::CSimple2DRegion clip(Tavro::Core::C2DRectangle(0, 0, 4, 4));
    rig.graphics().Draw(canvas.Surface(), &clip);
    EXPECT_EQ(GUITest::Text(before), GUITest::Text(canvas.Surface().GetOrigin()));
    // Column 1 of the bar (bar offset (2, 0)) from the bottom: the full bar on rows 39..0, the
    // thumb (centre (4, 2)) over rows 5..1 with its centre on the top track pixel 3.
    EXPECT_EQ(std::string(10, '.') + std::string(34, 'S') + std::string(5, 'T') + "S", AlongBar(canvas, false, 3));
}

INSTANTIATE_TEST_SUITE_P(BothSurfaces, LinearMeterDrawing,
                         ::testing::Values(ESurfaceKind::kBitmap, ESurfaceKind::kCoreGraphics),
                         [](const ::testing::TestParamInfo<ESurfaceKind>& info) {
                             return info.param == ESurfaceKind::kBitmap ? "Bitmap" : "CoreGraphics";
                         });

// At the parameter's minimum a reversed meter shows its thumb at the value-1 end and no
// selected part.
TEST(LinearMeter, AReversedMeterAtTheMinimumStandsAtTheValueOneEnd)
{
    CLinearMeterRig rig({true, {40, 4}, 0, 0, {3, 4}});
    rig.param.SetValue(0.0f);
    rig.meter->GetViewer().SetReverse(true);
    EXPECT_TRUE(rig.graphics().GetBarDrawer().IsReversed());
    CCanvas canvas(42, 4);
    rig.graphics().Draw(canvas.Surface(), nullptr);
    EXPECT_EQ("." + std::string(38, 'N') + "TTT", AlongBar(canvas, true, 1));
}

TEST(LinearMeter, ADisabledMeterShowsTheDisabledBarAndThumb)
{
    CLinearMeterRig rig({true, {40, 4}, 0, 0, {3, 4}});
    rig.param.SetValue(0.5f);
    CRedrawCounter redraws(rig.graphics());
    rig.meter->SetEnabled(false);
    EXPECT_EQ(1, redraws.count);
    {
        CCanvas canvas(42, 4);
        rig.graphics().Draw(canvas.Surface(), nullptr);
        std::string row;
        for (int x = 0; x < 42; ++x)
            row += canvas.Pixel(x, 1) == kGreyPixel ? 'G' : Letter(canvas.Pixel(x, 1));
        EXPECT_EQ("." + std::string(40, 'G') + ".", row) << "the bar on columns 1..40, the thumb over it";
    }
    rig.meter->SetEnabled(true);
    CCanvas canvas(42, 4);
    rig.graphics().Draw(canvas.Surface(), nullptr);
    EXPECT_EQ("." + std::string(19, 'S') + "TTT" + std::string(18, 'N') + ".", AlongBar(canvas, true, 1));
}

// Every value, reverse and state change redraws the whole graphics, whether or not a picture
// changed; the state index is 0 only for a disabled widget.
TEST(LinearMeter, ValueReverseAndStateChangesRedrawTheWholeGraphics)
{
    CLinearMeterRig rig({true, {100, 10}, 4, 4, {21, 14}});
    CRedrawCounter redraws(rig.graphics());
    rig.param.SetValue(0.5f);
    EXPECT_EQ(1, redraws.count);
    EXPECT_EQ("0,0 112x14", GUITest::Text(redraws.last));
    rig.meter->GetViewer().SetReverse(true);
    EXPECT_GE(redraws.count, 2);
    const int afterReverse = redraws.count;
    rig.meter->GetStateValue().SetValue(IWidgetBase::kFocused);
    EXPECT_EQ(afterReverse + 1, redraws.count) << "redrawn although the pictures stay";
    EXPECT_EQ(Inactive::Active, rig.graphics().ConvertState(IWidgetBase::kFocused));
    EXPECT_EQ(Inactive::Active, rig.graphics().ConvertState(IWidgetBase::kMouseOver));
    EXPECT_EQ(Inactive::Active, rig.graphics().ConvertState(IWidgetBase::kNormal));
    EXPECT_EQ(Inactive::Inactive, rig.graphics().ConvertState(IWidgetBase::kDisabled));
}

// A parameter set beyond its range by the host shows as the nearest end.
TEST(LinearMeter, AValueOutsideTheRangeShowsTheNearestEnd)
{
    CLinearMeterRig rig({true, {100, 10}, 4, 4, {21, 14}});
    for (float value : {5.0f, -5.0f})
    {
        rig.param.SetValue(value);
        const float end = value > 0.0f ? 1.0f : 0.0f;
        EXPECT_EQ(end, rig.graphics().GetBarDrawer().GetValue()) << value;
        EXPECT_EQ(value > 0.0f ? 91 : 0, rig.graphics().GetThumbOffset().x) << value;
    }
}

TEST(LinearMeter, TransparentWhenTheBarIsOrTheThumbSticksOut)
{
    EXPECT_FALSE(CLinearMeterRig({true, {100, 10}, 4, 4, {0, 0}}).graphics().IsTransparent());
    EXPECT_TRUE(CLinearMeterRig({true, {100, 10}, 4, 4, {21, 14}}).graphics().IsTransparent());
    EXPECT_FALSE(CLinearMeterRig({true, {100, 10}, 10, 10, {21, 10}}).graphics().IsTransparent())
        << "a thumb within the margins";
    CLinearMeterRig missing({true, {100, 10}, 4, 4, {0, 0}});
    missing.graphics().GetBarDrawer().SetCurrentImage(3);
    EXPECT_TRUE(missing.graphics().IsTransparent());
}

TEST(LinearMeter, HitTestAsksTheBarThenTheThumb)
{
    CLinearMeterRig rig({true, {100, 10}, 4, 4, {21, 14}});
    rig.param.SetValue(0.0f);
    EXPECT_TRUE(rig.graphics().HitTest(C2DPoint(2, 0))) << "the thumb, left of the bar";
    EXPECT_TRUE(rig.graphics().HitTest(C2DPoint(60, 5))) << "the bar";
    EXPECT_FALSE(rig.graphics().HitTest(C2DPoint(60, 0))) << "above the bar, away from the thumb";
    rig.param.SetValue(1.0f);
    EXPECT_FALSE(rig.graphics().HitTest(C2DPoint(2, 0)));
    EXPECT_TRUE(rig.graphics().HitTest(C2DPoint(100, 0)));
}

} // namespace
