// Skin widgets redrawn through the light-widget host: a model change reaches the widget, which
// invalidates its rectangle up to the host, and the window's display pass repaints it.
//
// - KnobValueToRepaint: a knob at its default size, one 64 x 64 frame of a 64-frame strip
//   (64 x 4096), the value alternating between two frames. Aim: under 100 us.
// - CurveGraphRedraw: a 200 x 100 curve graph (anti-aliased line, sample rate 1) whose curve
//   changes between two functions before every display pass. Aim: under 250 us.
// - SliderValueToRepaint: a 200 x 24 horizontal slider (a 189 x 16 bar, a 12 x 24 thumb), the
//   value alternating between 0.25 and 0.75. Aim: under 100 us.
// - LinearMeterValueToRepaint: a 200 x 24 horizontal linear meter (bar only), the same values.
//   Aim: under 100 us.
// - ImageMeterValueToRepaint: an image meter showing one 64 x 64 frame of a 64-frame strip,
//   alternating between two frames. Aim: under 100 us.

#include "Platform/Foundation/ObjCRuntime.h"
#include "Platform/AppKit/NSApplication.h"
#include "Platform/AppKit/NSWindow.h"
#include "Platform/Foundation/AutoreleasePool.h"
#include "Platform/Headless/WindowServer.h"
#include "Tavro/DataModel/GUIWidgets/CGUICurveViewer.h"
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamLinearMeter.h"
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamMeter.h"
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Tavro/DataModel/GUIWidgets/CSkinLinearParamSlider.h"
#include "Tavro/DataModel/Objects/CCaptureCurve.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/GUI/OSX/CLightWidgetAdapter.h"
#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/IAdaptedDrawSurface.h"
#include "Tavro/Graphics/ISharedImage.h"
#include "Tavro/Math/FunctionsLibrary.h"
#include "Tavro/Math/TFunction.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace FL = Tavro::Math::FunctionsLibrary;

using Platform::Foundation::Sel;

// 64 frames of 64 x 64 stacked vertically, each a flat shade of its own.
std::unique_ptr<Tavro::Graphics::ISharedImage> KnobStrip()
{
    using namespace Tavro;
    // One bitmap, 64 wide and 64 * 64 = 4096 tall, holds every frame; frame f occupies rows 64 f
    // to 64 (f + 1).
    Graphics::CDIBBitmap bitmap(Core::C2DSize(64, 64 * 64), 32);
    {
        // The draw surface has its own scope, so it is destroyed before the image is taken from
        // the bitmap.
        std::unique_ptr<Graphics::IAdaptedDrawSurface> s(bitmap.NewDrawSurface());
        for (int f = 0; f < 64; ++f)
        {
            // The red channel 4 * f runs from 0 to 252, so it fits an unsigned char and gives each
            // frame its own shade.
            s->SetBrushColor(Graphics::CRGBColor(static_cast<unsigned char>(4 * f), 80, 160));
            s->FillRectangle(Core::C2DRectangle(0, 64 * f, 64, 64 * (f + 1)));
        }
    }
    std::unique_ptr<Graphics::IImage> image(bitmap.CreateImage());
    // Ownership moves from the IImage pointer to an ISharedImage pointer, the type the widget
    // setters below are given.
    return std::unique_ptr<Graphics::ISharedImage>(dynamic_cast<Graphics::ISharedImage*>(image.release()));
}

// One flat picture.
std::unique_ptr<Tavro::Graphics::ISharedImage> FlatImage(Tavro::Core::C2DSize size, Tavro::Graphics::CRGBColor color)
{
    using namespace Tavro;
    // Same pattern as KnobStrip, with a single frame of the given size.
    Graphics::CDIBBitmap bitmap(size, 32);
    {
        std::unique_ptr<Graphics::IAdaptedDrawSurface> s(bitmap.NewDrawSurface());
        s->SetBrushColor(color);
        s->FillRectangle(Core::C2DRectangle(0, 0, size.cx, size.cy));
    }
    std::unique_ptr<Graphics::IImage> image(bitmap.CreateImage());
    return std::unique_ptr<Graphics::ISharedImage>(dynamic_cast<Graphics::ISharedImage*>(image.release()));
}

// A float parameter 0..1.
void DescribeUnit(Tavro::DataModel::Objects::CCaptureParam& param)
{
    param.GetParamInfo().SetType(2);
    // These bounds match the values the benchmarks write, 0 to 1.
    param.GetParamInfo().SetMinValue(0.0f);
    param.GetParamInfo().SetMaxValue(1.0f);
}

// Hosts the widget at (20, 20) of a fresh window, then times a change of the parameter between
// two values followed by the window's display pass.
void RunValueToRepaint(benchmark::State& state, Tavro::GUI::ILightWidget& widget,
                       Tavro::DataModel::Objects::CCaptureParam& param, float low, float high)
{
    using namespace Tavro;
    // The pool collects objects autoreleased while the window and view are built and drawn; it is
    // popped only after the window is released.
    void* pool = Platform::Foundation::AutoreleasePoolPush();
    // A 260 x 200 titled window, which leaves room for the widget placed at (20, 20).
    id window = Send<id, NSRect, NSUInteger, NSUInteger, BOOL>(
        Send<id>(Platform::AppKit::NSWindowClass(), Sel("alloc")), Sel("initWithContentRect:styleMask:backing:defer:"),
        CGRectMake(0, 0, 260, 200), NSWindowStyleMaskTitled, NSBackingStoreBuffered, YES);
    {
        // The adapter is scoped so that it and its view are torn down before the window is
        // released.
        GUI::CLightWidgetAdapter host(&widget, 0);
        host.SetPosition(Core::C2DPoint(20, 20));
        host.CreateCustomView(Send<id>(window, Sel("contentView")));
        // A first display pass before the timed loop keeps the initial full paint out of the
        // measurement.
        Send<void>(window, Sel("displayIfNeeded"));
        float value = low;
        for (auto _ : state)
        {
            // Each iteration sets the other value, so every pass has a real change to invalidate
            // and repaint. The exact comparison works because value only ever holds low or high.
            value = value == low ? high : low;
            param.SetValue(value);
            // Times the path from SetValue, through the widget's invalidation, to the repaint done
            // in this display pass.
            Send<void>(window, Sel("displayIfNeeded"));
        }
    }
    Send<void>(window, Sel("release"));
    Platform::Foundation::AutoreleasePoolPop(pool);
}

void KnobValueToRepaint(benchmark::State& state)
{
    using namespace Tavro;
    DataModel::Objects::CCaptureParam param;
    DescribeUnit(param);
    auto strip = KnobStrip();
    DataModel::GUIWidgets::CGUIImageParamKnob knob(param);
    auto& graphics = knob.GetKnobGraphics();
    // The count matches the 64 frames the strip holds.
    graphics.SetImagesCount(64);
    // All five looks share the same strip, so whichever look is in use, the drawing cost is the
    // same.
    for (int look = 0; look < 5; ++look)
        graphics.SetNormalImage(look, *strip, nullptr);
    // Derives the knob's size from its images.
    graphics.UpdateSize();
    RunValueToRepaint(state, knob, param, 0.0f, 1.0f);
}

void SliderValueToRepaint(benchmark::State& state)
{
    using namespace Tavro;
    DataModel::Objects::CCaptureParam param;
    DescribeUnit(param);
    auto empty = FlatImage(Core::C2DSize(189, 16), Graphics::CRGBColor(0, 0, 200));
    auto full = FlatImage(Core::C2DSize(189, 16), Graphics::CRGBColor(200, 0, 0));
    auto thumb = FlatImage(Core::C2DSize(12, 24), Graphics::CRGBColor(0, 160, 0));
    DataModel::GUIWidgets::CSkinLinearParamSlider slider(param);
    auto& graphics = slider.GetSliderGraphics();
    slider.SetHorizontal(true);
    // Each of the four widget states gets the same bar and thumb images.
    for (int widgetState = 0; widgetState < 4; ++widgetState)
    {
        graphics.GetBarDrawer().GetNormalImages().SetNormalImage(widgetState, *empty, nullptr);
        graphics.GetBarDrawer().GetSelectedImages().SetNormalImage(widgetState, *full, nullptr);
        graphics.GetThumbDrawer().GetCatalog().SetNormalImage(widgetState, *thumb, nullptr);
    }
    graphics.GetBarDrawer().UpdateSize();
    graphics.GetThumbDrawer().FitSizeToImages();
    // The natural size is computed from the bar and thumb sizes.
    graphics.SetSize(graphics.ComputeNaturalSize());
    // SkipWithError before the loop means the loop in RunValueToRepaint runs no iterations, so a
    // wrongly sized slider reports an error instead of a time.
    if (graphics.GetSize().cx != 200 || graphics.GetSize().cy != 24)
        state.SkipWithError("the slider is not 200 x 24");
    RunValueToRepaint(state, slider, param, 0.25f, 0.75f);
}

void LinearMeterValueToRepaint(benchmark::State& state)
{
    using namespace Tavro;
    DataModel::Objects::CCaptureParam param;
    DescribeUnit(param);
    auto empty = FlatImage(Core::C2DSize(200, 24), Graphics::CRGBColor(0, 0, 200));
    auto full = FlatImage(Core::C2DSize(200, 24), Graphics::CRGBColor(200, 0, 0));
    DataModel::GUIWidgets::CGUIImageParamLinearMeter meter(param);
    auto& graphics = meter.GetMeterGraphics();
    // Here the horizontal setting is made on the bar drawer, whereas the slider sets it on the
    // widget itself.
    graphics.GetBarDrawer().SetHorizontal(true);
    // Two image indexes are filled on both the normal and the selected sets.
    for (int index = 0; index < 2; ++index)
    {
        graphics.GetBarDrawer().GetNormalImages().SetNormalImage(index, *empty, nullptr);
        graphics.GetBarDrawer().GetSelectedImages().SetNormalImage(index, *full, nullptr);
    }
    graphics.GetBarDrawer().UpdateSize();
    // The meter's size comes from its bar images, 200 x 24.
    graphics.SetSize(graphics.ComputeNaturalSize());
    RunValueToRepaint(state, meter, param, 0.25f, 0.75f);
}

void ImageMeterValueToRepaint(benchmark::State& state)
{
    using namespace Tavro;
    DataModel::Objects::CCaptureParam param;
    DescribeUnit(param);
    auto strip = KnobStrip();
    DataModel::GUIWidgets::CGUIImageParamMeter meter(param);
    auto& graphics = meter.GetMeterGraphics();
    // Only indexes 0 and 1 receive the strip.
    graphics.SetImagesCount(64);
    graphics.SetNormalImage(0, *strip, nullptr);
    graphics.SetNormalImage(1, *strip, nullptr);
    graphics.UpdateSize();
    RunValueToRepaint(state, meter, param, 0.0f, 1.0f);
}

// Like DescribeUnit, but it also sets a default of 0; it is used for the curve's axes.
void Describe(Tavro::DataModel::Objects::CParamInfo& info)
{
    info.SetType(2);
    info.SetMinValue(0);
    info.SetMaxValue(1);
    info.SetDefaultValue(0);
}

void CurveGraphRedraw(benchmark::State& state)
{
    // Loads the application before any window is made. The headless screen frame gives the window
    // a 1440 x 900 screen to sit on.
    NSApplicationLoad();
    Platform::Headless::SetScreenFrames({CGRect{{0, 0}, {1440, 900}}});
    void* pool = Platform::Foundation::AutoreleasePoolPush();
    id window = Send<id, NSRect, NSUInteger, NSUInteger, BOOL>(
        Send<id>(Platform::AppKit::NSWindowClass(), Sel("alloc")), Sel("initWithContentRect:styleMask:backing:defer:"),
        CGRectMake(100, 100, 240, 140), NSWindowStyleMaskTitled, NSBackingStoreBuffered, NO);
    // With released-when-closed turned off, close only takes the window off screen, and the
    // explicit release below frees it.
    Send<void, BOOL>(window, Sel("setReleasedWhenClosed:"), NO);
    // Puts the window on screen and makes it key before any display pass.
    Send<void, id>(window, Sel("makeKeyAndOrderFront:"), nil);
    {
        Tavro::DataModel::Objects::CCaptureCurve curve;
        Describe(curve.GetCurveInfo().GetWritableXInfo());
        Describe(curve.GetCurveInfo().GetWritableYInfo());
        const Tavro::Math::TFunction<&FL::Square> square;
        const Tavro::Math::TFunction<&FL::SquareRoot> root;
        // The curve starts as the square, which the untimed first pass draws.
        curve.SetValue(square);

        Tavro::DataModel::GUIWidgets::CGUICurveViewer graph(curve);
        graph.GetCurveGraphics().SetAntiAlias(true);
        graph.SetSize(Tavro::Core::C2DSize(200, 100));
        Tavro::GUI::CLightWidgetAdapter host(&graph, 0);
        host.SetPosition(Tavro::Core::C2DPoint(20, 20));
        // Without a view nothing is drawn, and the error makes the loop run no iterations.
        if (!host.CreateCustomView(Send<id>(window, Sel("contentView"))))
            state.SkipWithError("the host made no view");
        Send<void>(window, Sel("displayIfNeeded"));

        bool flip = false;
        // flip starts false, so the first timed pass switches to the square root, which differs
        // from the initial square; every later pass alternates between the two.
        for (auto _ : state)
        {
            if (flip)
                curve.SetValue(square);
            else
                curve.SetValue(root);
            flip = !flip;
            Send<void>(window, Sel("displayIfNeeded"));
        }
    }
    // The graph and its adapter are already destroyed here. The window is closed and released, and
    // the screen frames set above are cleared.
    Send<void>(window, Sel("close"));
    Send<void>(window, Sel("release"));
    Platform::Foundation::AutoreleasePoolPop(pool);
    Platform::Headless::SetScreenFrames({});
}

} // namespace

// Times are reported in microseconds, the scale of the aims.
BENCHMARK(KnobValueToRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(CurveGraphRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(SliderValueToRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(LinearMeterValueToRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(ImageMeterValueToRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
