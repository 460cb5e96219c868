// Skin widgets redrawn through the light-widget host: a model change reaches the widget, which
// invalidates its rectangle up to the host, and the window's display pass repaints it.
//
// - KnobValueToRepaint: a knob at its default size, one 64 x 64 frame of a 64-frame strip
//   (64 x 4096), the value alternating between two frames. Aim: under 100 us.
// - CurveGraphRedraw: a 200 x 100 curve graph (anti-aliased line, sample rate 1) whose curve
//   changes between two functions before every display pass. Aim: under 250 us.

#include "Platform/Foundation/ObjCRuntime.h"
#include "Platform/AppKit/NSApplication.h"
#include "Platform/AppKit/NSWindow.h"
#include "Platform/Foundation/AutoreleasePool.h"
#include "Platform/Headless/WindowServer.h"
#include "Tavro/DataModel/GUIWidgets/CGUICurveViewer.h"
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamKnob.h"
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
    Graphics::CDIBBitmap bitmap(Core::C2DSize(64, 64 * 64), 32);
    {
        std::unique_ptr<Graphics::IAdaptedDrawSurface> s(bitmap.NewDrawSurface());
        for (int f = 0; f < 64; ++f)
        {
            s->SetBrushColor(Graphics::CRGBColor(static_cast<unsigned char>(4 * f), 80, 160));
            s->FillRectangle(Core::C2DRectangle(0, 64 * f, 64, 64 * (f + 1)));
        }
    }
    std::unique_ptr<Graphics::IImage> image(bitmap.CreateImage());
    return std::unique_ptr<Graphics::ISharedImage>(dynamic_cast<Graphics::ISharedImage*>(image.release()));
}

void KnobValueToRepaint(benchmark::State& state)
{
    using namespace Tavro;
    void* pool = Platform::Foundation::AutoreleasePoolPush();
    id window = Send<id, NSRect, NSUInteger, NSUInteger, BOOL>(
        Send<id>(Platform::AppKit::NSWindowClass(), Sel("alloc")), Sel("initWithContentRect:styleMask:backing:defer:"),
        CGRectMake(0, 0, 200, 200), NSWindowStyleMaskTitled, NSBackingStoreBuffered, YES);
    {
        DataModel::Objects::CCaptureParam param;
        param.GetParamInfo().SetType(2);
        param.GetParamInfo().SetMinValue(0.0f);
        param.GetParamInfo().SetMaxValue(1.0f);
        auto strip = KnobStrip();
        DataModel::GUIWidgets::CGUIImageParamKnob knob(param);
        auto& graphics = knob.GetKnobGraphics();
        graphics.SetImagesCount(64);
        for (int look = 0; look < 5; ++look)
            graphics.SetNormalImage(look, *strip, nullptr);
        graphics.UpdateSize();
        {
            GUI::CLightWidgetAdapter host(&knob, 0);
            host.SetPosition(Core::C2DPoint(20, 20));
            host.CreateCustomView(Send<id>(window, Sel("contentView")));
            Send<void>(window, Sel("displayIfNeeded"));
            float value = 0.0f;
            for (auto _ : state)
            {
                value = value == 0.0f ? 1.0f : 0.0f;
                param.SetValue(value);
                Send<void>(window, Sel("displayIfNeeded"));
            }
        }
    }
    Send<void>(window, Sel("release"));
    Platform::Foundation::AutoreleasePoolPop(pool);
}

void Describe(Tavro::DataModel::Objects::CParamInfo& info)
{
    info.SetType(2);
    info.SetMinValue(0);
    info.SetMaxValue(1);
    info.SetDefaultValue(0);
}

void CurveGraphRedraw(benchmark::State& state)
{
    NSApplicationLoad();
    Platform::Headless::SetScreenFrames({CGRect{{0, 0}, {1440, 900}}});
    void* pool = Platform::Foundation::AutoreleasePoolPush();
    id window = Send<id, NSRect, NSUInteger, NSUInteger, BOOL>(
        Send<id>(Platform::AppKit::NSWindowClass(), Sel("alloc")), Sel("initWithContentRect:styleMask:backing:defer:"),
        CGRectMake(100, 100, 240, 140), NSWindowStyleMaskTitled, NSBackingStoreBuffered, NO);
    Send<void, BOOL>(window, Sel("setReleasedWhenClosed:"), NO);
    Send<void, id>(window, Sel("makeKeyAndOrderFront:"), nil);
    {
        Tavro::DataModel::Objects::CCaptureCurve curve;
        Describe(curve.GetCurveInfo().GetWritableXInfo());
        Describe(curve.GetCurveInfo().GetWritableYInfo());
        const Tavro::Math::TFunction<&FL::Square> square;
        const Tavro::Math::TFunction<&FL::SquareRoot> root;
        curve.SetValue(square);

        Tavro::DataModel::GUIWidgets::CGUICurveViewer graph(curve);
        graph.GetCurveGraphics().SetAntiAlias(true);
        graph.SetSize(Tavro::Core::C2DSize(200, 100));
        Tavro::GUI::CLightWidgetAdapter host(&graph, 0);
        host.SetPosition(Tavro::Core::C2DPoint(20, 20));
        if (!host.CreateCustomView(Send<id>(window, Sel("contentView"))))
            state.SkipWithError("the host made no view");
        Send<void>(window, Sel("displayIfNeeded"));

        bool flip = false;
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
    Send<void>(window, Sel("close"));
    Send<void>(window, Sel("release"));
    Platform::Foundation::AutoreleasePoolPop(pool);
    Platform::Headless::SetScreenFrames({});
}

} // namespace

BENCHMARK(KnobValueToRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(CurveGraphRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
