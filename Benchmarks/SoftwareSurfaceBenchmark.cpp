// Software surfaces: a 512-point polyline across a 600 x 400 32-bit bitmap, aliased (integer
// points) and anti-aliased (float points). The anti-aliased counter reports pixels per second
// (two blends per major step).
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Tavro/Graphics/CBitmapSurface.h"
#include "Tavro/Graphics/CoreGraphicsUtilities.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace Tavro::Graphics;
using Tavro::Core::C2DFloatPoint;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;

namespace {

// The canvas size and point count are shared by the drawing and by the MajorPixels counter.
constexpr int kWidth = 600;
constexpr int kHeight = 400;
constexpr int kPoints = 512;

struct Bitmap
{
    // Creates a 32-bit flipped context, keeps its pixel buffer, and draws through a surface built
    // on that context in a fixed pen color.
    Bitmap()
    {
        context = CreateFlippedBitmapContext(C2DSize(kWidth, kHeight), 32);
        memory = static_cast<uint8_t*>(CGBitmapContextGetData(context));
        surface.reset(CBitmapSurface::CreateForContext(context));
        surface->SetPenColor(CRGBColor(120, 220, 255));
    }
    // The surface is released first, while the pixel buffer it draws into still exists.
    ~Bitmap()
    {
        surface.reset();
        delete[] memory;
    }
    CGContextRef context;
    uint8_t* memory;
    std::unique_ptr<CBitmapSurface> surface;
};

// x spreads evenly from 0 to 599 (i * 599 / 511), and y is 200 ± 190, so every point stays inside
// the 400-pixel height.
std::vector<C2DFloatPoint> Wave()
{
    std::vector<C2DFloatPoint> points;
    for (int i = 0; i < kPoints; ++i)
        points.push_back(
            C2DFloatPoint(float(i) * (kWidth - 1) / (kPoints - 1), 200.0f + 190.0f * std::sin(float(i) * 0.07f)));
    return points;
}

// Pixels a polyline's segments cover along their major axes.
double MajorPixels(const std::vector<C2DFloatPoint>& points)
{
    double pixels = 0;
    for (size_t i = 1; i < points.size(); ++i)
        pixels += std::fmax(std::fabs(points[i].x - points[i - 1].x), std::fabs(points[i].y - points[i - 1].y));
    return pixels;
}

void AliasedPolyline(benchmark::State& state)
{
    Bitmap bitmap;
    std::vector<C2DPoint> points;
    for (const C2DFloatPoint& p : Wave())
        points.push_back(C2DPoint(int(p.x), int(p.y)));
    for (auto _ : state)
    {
        bitmap.surface->DrawPolyline(points.data(), kPoints);
        // ClobberMemory keeps the pixel writes from being treated as dead.
        benchmark::ClobberMemory();
    }
}

void AntiAliasedPolyline(benchmark::State& state)
{
    Bitmap bitmap;
    const std::vector<C2DFloatPoint> points = Wave();
    for (auto _ : state)
    {
        bitmap.surface->DrawPolyline(points.data(), kPoints);
        benchmark::ClobberMemory();
    }
    // Two blends per major step, times the iterations, reported as a rate: pixels per second.
    state.counters["pixels"] =
        benchmark::Counter(2.0 * MajorPixels(points) * double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(AliasedPolyline);
BENCHMARK(AntiAliasedPolyline);
BENCHMARK_MAIN();
