// The linear slider and the meters in a key window: pictures of both at a few values (exact
// goldens), real injected presses and drags on the slider, and clicks passing through the
// meters.
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamLinearMeter.h"
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamMeter.h"
#include "Tavro/DataModel/GUIWidgets/CSkinLinearParamSlider.h"

#include "GUIWidgets/GUIWidgetsTestSupport.h"
#include "GUIWidgets/LinearWidgetsTestSupport.h"
#include "Support/GUI/GestureLog.h"
#include "Support/GUI/LightWidgetWindow.h"
#include "Support/GUI/PressCountingPanel.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace GUIWidgetsTest;
using namespace LinearWidgetsTest;
using GUITest::CGestureLog;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::DataModel::GUIWidgets::CGUIImageParamLinearMeter;
using Tavro::DataModel::GUIWidgets::CGUIImageParamMeter;
using Tavro::DataModel::GUIWidgets::CMultiBitmapLinearDrawer;
using Tavro::DataModel::GUIWidgets::CSkinLinearParamSlider;
using Tavro::DataModel::Objects::CCaptureParam;
using Tavro::Graphics::CRGBColor;
using Tavro::Graphics::CMultiImageDrawer;
using Tavro::Graphics::ISharedImage;
using Tavro::GUI::IWidgetBase;

// The pictures of one state: the bar empty and full, and the thumb.
struct SStatePictures
{
    CRGBColor normal;
    CRGBColor selected;
    CRGBColor thumb;
};

const SStatePictures kEnabled{kNormalColor, kSelectedColor, kThumbColor};
const SStatePictures kDisabled{CRGBColor(190, 190, 190), CRGBColor(120, 120, 120), CRGBColor(90, 90, 90)};
const SStatePictures kHover{kNormalColor, CRGBColor(230, 120, 0), CRGBColor(220, 200, 0)};

// Sliders: a horizontal bar 60 x 6 with margins 3 and 3 (track 3..56) and a 7 x 10 thumb, so the
// widget is 60 x 10 with the bar 2 pixels down. Meters: a vertical bar 6 x 50 with margins 2 and
// 2 and a 10 x 4 thumb, 10 x 50 with the bar 2 pixels in.
class LinearWidgetsPictureTest : public GUITest::LightWidgetWindowTest
{
protected:
    LinearWidgetsPictureTest() : LightWidgetWindowTest({220, 100}, C2DPoint(10, 10)) {}

    void SetUp() override
    {
        LightWidgetWindowTest::SetUp();
        root = WhiteRoot(C2DSize(200, 80));
    }
    void TearDown() override
    {
        LightWidgetWindowTest::TearDown();
        sliders.clear();
        linearMeters.clear();
        root.reset();
        params.clear();
    }

    CCaptureParam& NewParam(float value) { return AddUnitParam(params, value); }
    ISharedImage& Picture(C2DSize size, CRGBColor color)
    {
        pictures.push_back(Tavro::Test::FlatPicture(size, color));
        return *pictures.back();
    }
    void Dress(CMultiBitmapLinearDrawer& bar, CMultiImageDrawer& thumb, int index, const SStatePictures& look,
               C2DSize barSize, C2DSize thumbSize)
    {
        bar.GetNormalImages().SetNormalImage(index, Picture(barSize, look.normal), nullptr);
        bar.GetSelectedImages().SetNormalImage(index, Picture(barSize, look.selected), nullptr);
        thumb.GetCatalog().SetNormalImage(index, Picture(thumbSize, look.thumb), nullptr);
    }

    CSkinLinearParamSlider& AddSlider(int x, int y, float value)
    {
        sliders.push_back(std::make_unique<CSkinLinearParamSlider>(NewParam(value)));
        CSkinLinearParamSlider& slider = *sliders.back();
        auto& graphics = slider.GetSliderGraphics();
        slider.SetHorizontal(true);
        graphics.GetBarDrawer().SetMarginBefore(3);
        graphics.GetBarDrawer().SetMarginAfter(3);
        const SStatePictures* looks[] = {&kDisabled, &kEnabled, &kEnabled, &kHover};
        for (int state = 0; state < 4; ++state)
            Dress(graphics.GetBarDrawer(), graphics.GetThumbDrawer(), state, *looks[state], C2DSize(60, 6),
                  C2DSize(7, 10));
        graphics.GetBarDrawer().UpdateSize();
        graphics.GetThumbDrawer().FitSizeToImages();
        graphics.SetSize(graphics.ComputeNaturalSize());
        slider.SetPosition(C2DPoint(x, y));
        root->AddChild(&slider, 0);
        return slider;
    }

    CGUIImageParamLinearMeter& AddLinearMeter(int x, int y, float value)
    {
        linearMeters.push_back(std::make_unique<CGUIImageParamLinearMeter>(NewParam(value)));
        CGUIImageParamLinearMeter& meter = *linearMeters.back();
        auto& graphics = meter.GetMeterGraphics();
        graphics.GetBarDrawer().SetMarginBefore(2);
        graphics.GetBarDrawer().SetMarginAfter(2);
        Dress(graphics.GetBarDrawer(), graphics.GetThumbDrawer(), 0, kDisabled, C2DSize(6, 50), C2DSize(10, 4));
        Dress(graphics.GetBarDrawer(), graphics.GetThumbDrawer(), 1, kEnabled, C2DSize(6, 50), C2DSize(10, 4));
        graphics.GetBarDrawer().UpdateSize();
        graphics.GetThumbDrawer().FitSizeToImages();
        graphics.SetSize(graphics.ComputeNaturalSize());
        meter.SetPosition(C2DPoint(x, y));
        root->AddChild(&meter, 0);
        return meter;
    }

    std::vector<std::unique_ptr<CCaptureParam>> params;
    std::vector<std::unique_ptr<ISharedImage>> pictures;
    std::unique_ptr<Tavro::GUI::LightWidgets::CGraphicsLightWidget> root;
    std::vector<std::unique_ptr<CSkinLinearParamSlider>> sliders;
    std::vector<std::unique_ptr<CGUIImageParamLinearMeter>> linearMeters;
};

// Sliders at 0, 0.3 and 1, one disabled at 0.5 and one at 0.7 under the pointer (its hover
// pictures), each 60 x 10 with a red fill, a blue rest and a green thumb centred on the value.
TEST_F(LinearWidgetsPictureTest, HorizontalSlidersAtAFewValues)
{
    AddSlider(5, 5, 0.0f);
    AddSlider(5, 20, 0.3f);
    AddSlider(5, 35, 1.0f);
    AddSlider(5, 50, 0.5f).SetEnabled(false);
    CSkinLinearParamSlider& hovered = AddSlider(5, 65, 0.7f);
    ASSERT_TRUE(HostTree(*root));
    EXPECT_EQ("60x10", GUITest::Text(hovered.GetSliderGraphics().GetSize()));
    Inject(GUITest::MoveTo(20, 70));
    EXPECT_EQ(IWidgetBase::kMouseOver, hovered.GetStateValue().GetValue());
    EXPECT_TRUE(WindowMatchesGolden("LinearSliders", Tavro::Test::kExactGolden));
}

// Vertical meters at 0, 0.25, 0.5, 0.75 and 1 filling from the bottom, and a disabled one at 0.6.
TEST_F(LinearWidgetsPictureTest, VerticalMetersAtAFewValues)
{
    for (int i = 0; i < 5; ++i)
        AddLinearMeter(80 + 16 * i, 10, 0.25f * static_cast<float>(i));
    AddLinearMeter(80 + 16 * 5, 10, 0.6f).SetEnabled(false);
    ASSERT_TRUE(HostTree(*root));
    EXPECT_EQ("10x50", GUITest::Text(linearMeters[0]->GetMeterGraphics().GetSize()));
    EXPECT_TRUE(WindowMatchesGolden("LinearMeters", Tavro::Test::kExactGolden));
}

// A real press on the track through the window jumps to it, a real drag carries the thumb
// along, all in one gesture.
TEST_F(LinearWidgetsPictureTest, ARealPressAndDragOnTheTrack)
{
    CSkinLinearParamSlider& slider = AddSlider(5, 5, 0.9f);
    ASSERT_TRUE(HostTree(*root));
    CGestureLog gestures(*params.back());
    // Track pixels 3..56 of the widget (A = 54): widget x 30 is 27 / 54.
    Inject(GUITest::MoveTo(35, 10));
    Inject(GUITest::Press(35, 10));
    EXPECT_FLOAT_EQ(0.5f, params.back()->GetValue());
    Inject(GUITest::Drag(49, 10));
    EXPECT_FLOAT_EQ(0.5f + 14.0f / 54.0f, params.back()->GetValue());
    EXPECT_NEAR(5 + 44, 5 + slider.GetSliderGraphics().GetThumbOffset().x + 3, 1) << "the thumb under the pointer";
    Inject(GUITest::Release(49, 10));
    EXPECT_EQ("begin end", gestures.Take());
    EXPECT_TRUE(gestures.IsBalanced());
}

// The meters only display: a click over them reaches the panel behind.
class MetersInputTest : public GUITest::LightWidgetWindowTest
{
protected:
    MetersInputTest() : LightWidgetWindowTest({200, 100}, C2DPoint(10, 10)) {}
    void TearDown() override
    {
        LightWidgetWindowTest::TearDown();
        panel.RemoveChild(&imageMeter);
        panel.RemoveChild(&linearMeter);
    }

    CCaptureParam param;
    std::unique_ptr<ISharedImage> strip = FilmStrip(2, 1, C2DSize(20, 20));
    std::unique_ptr<ISharedImage> bar = Tavro::Test::FlatPicture(C2DSize(20, 40), kNormalColor);
    CGUIImageParamMeter imageMeter{param};
    CGUIImageParamLinearMeter linearMeter{param};
    GUITest::CPressCountingPanel panel{C2DSize(160, 60)};
};

TEST_F(MetersInputTest, ClicksPassThroughBothMeters)
{
    imageMeter.GetMeterGraphics().SetNormalImage(1, *strip, nullptr);
    imageMeter.GetMeterGraphics().UpdateSize();
    linearMeter.GetMeterGraphics().GetBarDrawer().GetNormalImages().SetNormalImage(1, *bar, nullptr);
    linearMeter.GetMeterGraphics().GetBarDrawer().GetSelectedImages().SetNormalImage(1, *bar, nullptr);
    linearMeter.GetMeterGraphics().GetBarDrawer().UpdateSize();
    linearMeter.GetMeterGraphics().SetSize(linearMeter.GetMeterGraphics().ComputeNaturalSize());
    EXPECT_TRUE(imageMeter.GetMeterGraphics().HitTest(C2DPoint(5, 5))) << "their pictures would take the mouse";
    EXPECT_TRUE(linearMeter.GetMeterGraphics().HitTest(C2DPoint(5, 5)));
    EXPECT_FALSE(imageMeter.IsMouseSensitive());
    EXPECT_FALSE(linearMeter.IsMouseSensitive());
    imageMeter.SetPosition(C2DPoint(10, 10));
    linearMeter.SetPosition(C2DPoint(60, 10));
    panel.AddChild(&imageMeter, 0);
    panel.AddChild(&linearMeter, 0);
    ASSERT_TRUE(HostTree(panel));
    Click(15, 15);
    EXPECT_EQ(1, panel.Presses());
    Click(65, 25);
    EXPECT_EQ(2, panel.Presses());
}

} // namespace
