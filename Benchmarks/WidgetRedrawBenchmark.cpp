// Skin widgets redrawn through the light-widget host: a model change reaches the widget, which
// invalidates its rectangle up to the host, and the window's display pass draws it.
//
// CurveGraphRedraw: a 200 x 100 curve graph (anti-aliased line, sample rate 1) whose curve
// changes between two functions before every display pass. Aim: under 250 us.

#include "Platform/AppKit/NSApplication.h"
#include "Platform/AppKit/NSWindow.h"
#include "Platform/Foundation/AutoreleasePool.h"
#include "Platform/Headless/WindowServer.h"
#include "Tavro/DataModel/GUIWidgets/CGUICurveViewer.h"
#include "Tavro/DataModel/Objects/CCaptureCurve.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/GUI/OSX/CLightWidgetAdapter.h"
#include "Tavro/Math/FunctionsLibrary.h"
#include "Tavro/Math/TFunction.h"

#include <benchmark/benchmark.h>

namespace {

namespace FL = Tavro::Math::FunctionsLibrary;

SEL S(const char* name)
{
    return sel_registerName(name);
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
    id window = Send<id, NSRect, NSUInteger, NSUInteger, BOOL>(Send<id>(Platform::AppKit::NSWindowClass(), S("alloc")),
                                                               S("initWithContentRect:styleMask:backing:defer:"),
                                                               CGRectMake(100, 100, 240, 140), NSWindowStyleMaskTitled,
                                                               NSBackingStoreBuffered, NO);
    Send<void, BOOL>(window, S("setReleasedWhenClosed:"), NO);
    Send<void, id>(window, S("makeKeyAndOrderFront:"), nil);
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
        if (!host.CreateCustomView(Send<id>(window, S("contentView"))))
            state.SkipWithError("the host made no view");
        Send<void>(window, S("displayIfNeeded"));

        bool flip = false;
        for (auto _ : state)
        {
            if (flip)
                curve.SetValue(square);
            else
                curve.SetValue(root);
            flip = !flip;
            Send<void>(window, S("displayIfNeeded"));
        }
    }
    Send<void>(window, S("close"));
    Send<void>(window, S("release"));
    Platform::Foundation::AutoreleasePoolPop(pool);
    Platform::Headless::SetScreenFrames({});
}

} // namespace

BENCHMARK(CurveGraphRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
