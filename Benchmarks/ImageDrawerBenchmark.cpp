// Image drawers: successive frames of a 64-frame 64 x 4096 film strip, loaded through the
// graphic resources cache, drawn into a 600 x 400 32-bit surface with and without a clip
// region; and the stretch re-render of a 600 x 400 background.
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/CGraphicResourcesManager.h"
#include "Tavro/Graphics/CImageGraphics.h"
#include "Tavro/Graphics/CMultiFilmStripDrawer.h"
#include "Tavro/Graphics/CSimple2DRegion.h"
#include "Tavro/Graphics/IAdaptedDrawSurface.h"
#include "Tavro/Graphics/ISharedImage.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace Tavro::Graphics;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DRectangle;
using Tavro::Core::C2DSize;

namespace {

// A picture of the given size with a colour per 64-row band, written as a PNG.
std::string WriteStrip(C2DSize size)
{
    // The size goes into the name, so the two benchmarks' pictures never share a file.
    const std::string path =
        "/tmp/tavro-bench-strip-" + std::to_string(size.cx) + "x" + std::to_string(size.cy) + ".png";
    CDIBBitmap bitmap(size, 32);
    {
        // The draw surface lives in an inner scope, so it is destroyed before the image is taken
        // from the bitmap.
        std::unique_ptr<IAdaptedDrawSurface> s(bitmap.NewDrawSurface());
        // Each 64-row band takes colours cast to uint8, which wrap. At y = 64 the colour is (192,
        // 192, 191), and at y = 320 the blue is 255 - 320 = -65, which becomes 191. A 4096-row
        // strip gets 64 bands, one per 64 x 64 frame.
        for (int y = 0; y < size.cy; y += 64)
        {
            s->SetBrushColor(CRGBColor(uint8_t(y * 7), uint8_t(y * 3), uint8_t(255 - y)));
            s->FillRectangle(C2DRectangle(0, y, size.cx, 64));
        }
    }
    std::unique_ptr<IImage> image(bitmap.CreateImage());
    // The picture is written to disk so that the cache below loads it by decoding the file.
    CGImageWritePNGFile(image->GetPlatformImage(), path.c_str());
    return path;
}

void FilmStripFrames(benchmark::State& state)
{
    const std::string path = WriteStrip(C2DSize(64, 4096));
    CGraphicResourcesManager cache;
    std::unique_ptr<ISharedImage> strip(cache.GetImage(path.c_str()));
    // A strip that did not load stops the benchmark with an error instead of timing nothing.
    if (!strip)
    {
        state.SkipWithError("no strip");
        return;
    }
    CMultiFilmStripDrawer drawer;
    drawer.GetCatalog().SetCount(1);
    drawer.GetCatalog().SetNormalImage(0, *strip, nullptr);
    // The single strip is split into 64 frames, and FitSizeToImages then sizes the drawer from its
    // image.
    drawer.SetFrameCount(64);
    drawer.FitSizeToImages();
    CDIBBitmap window(C2DSize(600, 400), 32);
    std::unique_ptr<IAdaptedDrawSurface> surface(window.NewDrawSurface());
    // Moving the origin places the drawing at (200, 150), inside the 600 x 400 surface.
    surface->MoveOrigin(C2DPoint(200, 150));
    CSimple2DRegion clip(C2DRectangle(8, 8, 48, 48));
    // Arg(1) draws through the clip region and Arg(0) draws without one.
    const bool clipped = state.range(0) != 0;
    int frame = 0;
    for (auto _ : state)
    {
        drawer.SetCurrentFrame(frame);
        // The frame index wraps from 63 back to 0, so every iteration draws a different frame from
        // the last.
        frame = (frame + 1) % 64;
        drawer.Draw(*surface, clipped ? &clip : nullptr);
    }
    std::remove(path.c_str());
}

void StretchRerender(benchmark::State& state)
{
    // The 200 x 128 picture is stretched to about three times its size in each direction.
    const std::string path = WriteStrip(C2DSize(200, 128));
    CGraphicResourcesManager cache;
    std::unique_ptr<ISharedImage> picture(cache.GetImage(path.c_str()));
    CImageGraphics background;
    background.SetImage(*picture, nullptr);
    background.SetDrawMode(CImageGraphics::eStretch);
    CDIBBitmap window(C2DSize(600, 400), 32);
    std::unique_ptr<IAdaptedDrawSurface> surface(window.NewDrawSurface());
    int grow = 0;
    for (auto _ : state)
    {
        // Every size change renders the cache anew.
        background.SetSize(C2DSize(600 - grow, 400));
        // The width alternates between 600 and 599, so each iteration changes the size.
        grow ^= 1;
        background.Draw(*surface, nullptr);
    }
    // The temporary PNG is removed once timing ends.
    std::remove(path.c_str());
}

} // namespace

BENCHMARK(FilmStripFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(StretchRerender)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
