/*
 * Builds knob, button and text-control widgets on a white root and checks their looks against
 * golden pictures and injected mouse input. Strip paints every frame one flat colour from
 * FrameColor, so a picture shows at a glance which frame of which look's strip a widget drew. The
 * knob fixture makes five strips once, one per look, and AddKnob or AddButton gives each widget a
 * new param, dresses its graphics with all five strips, places it and adds it to the root. Each
 * test then hosts the root, injects input and compares the window. TearDown drops the widgets
 * before the root and the params last.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamButton.h"
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Tavro/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "GUIWidgetsTestSupport.h"
#include "Support/GUI/GestureLog.h"
#include "Support/GUI/LightWidgetWindow.h"
#include "Support/PinnedFonts.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/GUI/CGraphicsLightWidget.h"
#include "Tavro/Graphics/CColorDrawer.h"
#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/IAdaptedDrawSurface.h"
#include "Tavro/Graphics/ISharedImage.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using namespace GUIWidgetsTest;
using GUITest::CGestureLog;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::DataModel::GUIWidgets::CGUIImageParamButton;
using Tavro::DataModel::GUIWidgets::CGUIImageParamKnob;
using Tavro::DataModel::GUIWidgets::CGUIParamTextControl;
using Tavro::DataModel::GUIWidgets::CParamKnobGraphics;
using Tavro::DataModel::Objects::CCaptureParam;
using Tavro::Graphics::CRGBColor;
namespace Look = Tavro::DataModel::GUIWidgets::PushableWidget;

// Side of one frame in pixels; the dressed knob reports this size, as the "12x12" check shows.
constexpr int kFrame = 12;

// The colour naming frame f of the strip of look l: red grows with the frame, green with the look.
CRGBColor FrameColor(int frame, int look)
{
    // Frames 0 to 4 give red 20 to 180 and looks 0 to 4 give green 0 to 200, so every value used
    // here fits a byte; frame 4 of look 2, for example, is (180, 100, 160).
    return CRGBColor(static_cast<unsigned char>(40 * frame + 20), static_cast<unsigned char>(50 * look),
                     static_cast<unsigned char>(160));
}

// A strip of `frames` flat frames of kFrame x kFrame, stacked vertically.
std::unique_ptr<Tavro::Graphics::ISharedImage> Strip(int frames, int look)
{
    Tavro::Graphics::CDIBBitmap bitmap(C2DSize(kFrame, kFrame * frames), 32);
    {
        // The inner scope ends the draw surface before CreateImage reads the bitmap.
        std::unique_ptr<Tavro::Graphics::IAdaptedDrawSurface> s(bitmap.NewDrawSurface());
        for (int f = 0; f < frames; ++f)
        {
            s->SetBrushColor(FrameColor(f, look));
            // Frame f fills rows kFrame * f up to kFrame * (f + 1); frame 2 covers rows 24 to 36.
            s->FillRectangle(Tavro::Core::C2DRectangle(0, kFrame * f, kFrame, kFrame * (f + 1)));
        }
    }
    std::unique_ptr<Tavro::Graphics::IImage> image(bitmap.CreateImage());
    return std::unique_ptr<Tavro::Graphics::ISharedImage>(
        dynamic_cast<Tavro::Graphics::ISharedImage*>(image.release()));
}

// A white root 200 x 60 at (10, 10) of a 220 x 80 content: a row of knobs, a row of buttons.
class StripWidgetsPictureTest : public GUITest::LightWidgetWindowTest
{
protected:
    StripWidgetsPictureTest() : LightWidgetWindowTest({220, 80}, C2DPoint(10, 10)) {}

    void SetUp() override
    {
        LightWidgetWindowTest::SetUp();
        // The white background is sized to match the root's 200 x 60.
        auto* white = new Tavro::Graphics::CColorDrawer(CRGBColor(255, 255, 255), false);
        white->SetSize(C2DSize(200, 60));
        root = std::make_unique<Tavro::GUI::LightWidgets::CGraphicsLightWidget>(white, 1);
        // Five looks of five frames each; the strips are kept for the fixture's life and shared by
        // every widget it dresses.
        for (int look = 0; look < 5; ++look)
            strips.push_back(Strip(5, look));
    }
    void TearDown() override
    {
        // Widgets go before the root they were added to, and the params last, since each widget
        // was built on one.
        LightWidgetWindowTest::TearDown();
        knobs.clear();
        buttons.clear();
        root.reset();
        params.clear();
    }
    // Keeping each param in params lets it outlive the widget that refers to it.
    CCaptureParam& NewParam(float value) { return AddUnitParam(params, value); }
    void Dress(CParamKnobGraphics& graphics)
    {
        // Look index i gets strip i; UpdateSize runs after the images are set so the size comes
        // from them.
        graphics.SetImagesCount(5);
        for (int look = 0; look < 5; ++look)
            graphics.SetNormalImage(look, *strips[look], nullptr);
        graphics.UpdateSize();
    }
    CGUIImageParamKnob& AddKnob(int x, int y, float value)
    {
        knobs.push_back(std::make_unique<CGUIImageParamKnob>(NewParam(value)));
        Dress(knobs.back()->GetKnobGraphics());
        knobs.back()->SetPosition(C2DPoint(x, y));
        root->AddChild(knobs.back().get(), 0);
        return *knobs.back();
    }
    CGUIImageParamButton& AddButton(int x, int y, float value)
    {
        buttons.push_back(std::make_unique<CGUIImageParamButton>(NewParam(value)));
        Dress(buttons.back()->GetKnobGraphics());
        buttons.back()->SetPosition(C2DPoint(x, y));
        root->AddChild(buttons.back().get(), 0);
        return *buttons.back();
    }

    std::vector<std::unique_ptr<CCaptureParam>> params;
    std::vector<std::unique_ptr<Tavro::Graphics::ISharedImage>> strips;
    std::unique_ptr<Tavro::GUI::LightWidgets::CGraphicsLightWidget> root;
    std::vector<std::unique_ptr<CGUIImageParamKnob>> knobs;
    std::vector<std::unique_ptr<CGUIImageParamButton>> buttons;
};

// Knobs at positions 0..4 in the normal look, one disabled at position 2; buttons at positions
// 0, 1, 4 and one pushed by a real press.
TEST_F(StripWidgetsPictureTest, FrameAndStripFollowValueAndLook)
{
    // Values 0, 0.25, 0.5, 0.75 and 1 on five positions pick frames 0 to 4, drawn at x 10, 30, 50,
    // 70 and 90.
    for (int i = 0; i < 5; ++i)
        AddKnob(10 + 20 * i, 10, 0.25f * static_cast<float>(i));
    AddKnob(110, 10, 0.5f).SetEnabled(false);
    AddButton(10, 35, 0.0f);
    AddButton(30, 35, 0.25f);
    AddButton(50, 35, 1.0f);
    // The fourth button, at (70, 35) with value 0.5, is the one pressed below.
    CGUIImageParamButton& pressed = AddButton(70, 35, 0.5f);
    ASSERT_TRUE(HostTree(*root));
    EXPECT_EQ("12x12", GUITest::Text(knobs[0]->GetKnobGraphics().GetSize()));
    // (75, 40) is 5 pixels into the pressed button each way; only the press is injected, so the
    // golden captures it in its Pushed look.
    Inject(GUITest::Press(75, 40));
    EXPECT_EQ(Look::Pushed, pressed.GetLook().GetValue());
    EXPECT_TRUE(WindowMatchesGolden("ParamKnobsAndButtons", Tavro::Test::kExactGolden));
    Inject(GUITest::Release(75, 40));
    // 0.5 plus one step of 0.25 on five positions is 0.75.
    EXPECT_FLOAT_EQ(0.75f, params.back()->GetValue()) << "released over it: one step";
}

// A real drag through the window: 30 pixels up on a 5-position knob is half the range, two
// positions; the gesture spans press to release.
TEST_F(StripWidgetsPictureTest, ARealDragMovesTheKnob)
{
    CGUIImageParamKnob& knob = AddKnob(10, 10, 0.0f);
    ASSERT_TRUE(HostTree(*root));
    CGestureLog gestures(*params.back());
    // (15, 15) is 5 pixels into the knob at (10, 10); the drag then goes up to y 0 and on to y
    // -15, above the root, and the knob keeps tracking it.
    Inject(GUITest::MoveTo(15, 15));
    Inject(GUITest::Press(15, 15));
    Inject(GUITest::Drag(15, 0));
    Inject(GUITest::Drag(15, -15));
    EXPECT_EQ(Look::Pushed, knob.GetLook().GetValue());
    Inject(GUITest::Release(15, -15));
    EXPECT_FLOAT_EQ(0.5f, params.back()->GetValue());
    // Value 0.5 on five positions is frame 0.5 * 4 = 2.
    EXPECT_EQ(2, knob.GetKnobGraphics().GetCurrentFrame());
    EXPECT_EQ("begin end", gestures.Take());
    EXPECT_TRUE(gestures.IsBalanced());
}

// A text control in three looks: normal, hover (pointer over it) and disabled.
class TextControlPictureTest : public GUITest::LightWidgetWindowTest
{
protected:
    // Content 200 x 40 with the root at the origin, so the root covers it all.
    TextControlPictureTest() : LightWidgetWindowTest({200, 40}, C2DPoint(0, 0)) {}
    void SetUp() override
    {
        ASSERT_TRUE(Tavro::Test::PinFonts());
        LightWidgetWindowTest::SetUp();
        auto* white = new Tavro::Graphics::CColorDrawer(CRGBColor(255, 255, 255), false);
        white->SetSize(C2DSize(200, 40));
        root = std::make_unique<Tavro::GUI::LightWidgets::CGraphicsLightWidget>(white, 1);
        for (int i = 0; i < 3; ++i)
        {
            params.push_back(std::make_unique<CCaptureParam>());
            // Range 0 to 10 in ms, with values 2, 3 and 4 for the three controls.
            Describe(*params.back(), kFloatType, 0.0f, 10.0f, "ms");
            params.back()->SetValue(2.0f + static_cast<float>(i));
            controls.push_back(std::make_unique<CGUIParamTextControl>(*params.back(), true));
            auto& graphics = controls.back()->GetTextGraphics();
            graphics.SetSize(C2DSize(60, 20));
            // Each look gets its own text colour so the golden shows which look a control is in.
            graphics.SetStateTextColor(Look::Disabled, CRGBColor(160, 160, 160));
            graphics.SetStateTextColor(Look::Normal, CRGBColor(0, 0, 200));
            graphics.SetStateTextColor(Look::Focus, CRGBColor(0, 120, 0));
            graphics.SetStateTextColor(Look::Hover, CRGBColor(200, 0, 0));
            graphics.SetStateTextColor(Look::Pushed, CRGBColor(200, 0, 200));
            // Controls of width 60 at x 5, 70 and 135, leaving 5 pixels between them.
            controls.back()->SetPosition(C2DPoint(5 + 65 * i, 10));
            root->AddChild(controls.back().get(), 0);
        }
    }
    void TearDown() override
    {
        LightWidgetWindowTest::TearDown();
        controls.clear();
        root.reset();
        params.clear();
    }
    std::vector<std::unique_ptr<CCaptureParam>> params;
    std::unique_ptr<Tavro::GUI::LightWidgets::CGraphicsLightWidget> root;
    std::vector<std::unique_ptr<CGUIParamTextControl>> controls;
};

TEST_F(TextControlPictureTest, TextColourFollowsTheLook)
{
    ASSERT_TRUE(HostTree(*root));
    // (80, 20) lies inside the second control (x 70 to 130, y 10 to 30), so only it takes Hover.
    Inject(GUITest::MoveTo(80, 20));
    controls[2]->SetEnabled(false);
    EXPECT_EQ(Look::Normal, controls[0]->GetLook().GetValue());
    EXPECT_EQ(Look::Hover, controls[1]->GetLook().GetValue());
    EXPECT_EQ(Look::Disabled, controls[2]->GetLook().GetValue());
    EXPECT_TRUE(WindowMatchesGolden("ParamTextControlLooks", Tavro::Test::kAntiAliasedGolden));
}

} // namespace
