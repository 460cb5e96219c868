// A skin widget's value change up to its repainted rectangle in the light-widget host: the
// parameter moves, the widget picks its new picture, invalidates, and the window's display pass
// repaints the widget's rectangle. Aims: under 100 us each.
//
// - KnobValueToRepaint: a knob at its default size, one 64 x 64 frame of a 64-frame strip
//   (64 x 4096), the value alternating between two frames.

#include "Tavro/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/GUI/OSX/CLightWidgetAdapter.h"
#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/IAdaptedDrawSurface.h"
#include "Tavro/Graphics/ISharedImage.h"
#include "Platform/AppKit/NSWindow.h"
#include "Platform/Foundation/AutoreleasePool.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

SEL S(const char* name)
{
    return sel_registerName(name);
}

// 64 frames of 64 x 64 stacked vertically, each a flat shade of its own.
std::unique_ptr<Tavro::Graphics::ISharedImage> KnobStrip()
{
    using namespace Tavro;
    Graphics::CDIBBitmap bitmap(Core::C2DSize(64, 64 * 64), 32);
    {
        std::unique_ptr<Graphics::IAdaptedDrawSurface> s(bitmap.NewDrawSurface());
        for (int f = 0; f < 64; ++f) {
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
    id window = Send<id, NSRect, NSUInteger, NSUInteger, BOOL>(Send<id>(Platform::AppKit::NSWindowClass(), S("alloc")),
                                                               S("initWithContentRect:styleMask:backing:defer:"),
                                                               CGRectMake(0, 0, 200, 200), NSWindowStyleMaskTitled,
                                                               NSBackingStoreBuffered, YES);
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
            host.CreateCustomView(Send<id>(window, S("contentView")));
            Send<void>(window, S("displayIfNeeded"));
            float value = 0.0f;
            for (auto _ : state) {
                value = value == 0.0f ? 1.0f : 0.0f;
                param.SetValue(value);
                Send<void>(window, S("displayIfNeeded"));
            }
        }
    }
    Send<void>(window, S("release"));
    Platform::Foundation::AutoreleasePoolPop(pool);
}

} // namespace

BENCHMARK(KnobValueToRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
