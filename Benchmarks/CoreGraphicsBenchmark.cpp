// Core Graphics stand-in: the cost of showing one frame of a film strip, the commonest
// drawing of a skin (a knob or meter picture), into a window-sized context.
#include "Platform/CoreGraphics/CoreGraphics.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr size_t kFrame = 64;
constexpr size_t kFrames = 64; // a 64 x 4096 strip
constexpr size_t kWidth = 600;
constexpr size_t kHeight = 400;

struct Layout
{
    size_t bitsPerComponent;
    size_t bytesPerPixel;
    CGBitmapInfo info;
    bool grey;
};

void FilmStripFrame(benchmark::State& state, Layout layout)
{
    std::vector<uint32_t> strip(kFrame * kFrame * kFrames);
    for (size_t i = 0; i < strip.size(); ++i)
        strip[i] = 0xff000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    CGImageRef image = CGImageCreateWithPremultipliedBGRA(strip.data(), kFrame, kFrame * kFrames, 4 * kFrame, 32);

    const size_t rowBytes = (kWidth * layout.bytesPerPixel + 3) / 4 * 4;
    std::vector<uint8_t> memory(rowBytes * kHeight);
    CGColorSpaceRef space = layout.grey ? CGColorSpaceCreateDeviceGray() : CGColorSpaceCreateDeviceRGB();
    CGContextRef c =
        CGBitmapContextCreate(memory.data(), kWidth, kHeight, layout.bitsPerComponent, rowBytes, space, layout.info);
    CGColorSpaceRelease(space);
    if (!c)
    {
        state.SkipWithError("no context");
        CGImageRelease(image);
        return;
    }
    CGContextTranslateCTM(c, 0, kHeight);
    CGContextScaleCTM(c, 1, -1);

    size_t frame = 0;
    for (auto _ : state)
    {
        // As the graphics layer copies a part of an image: sub-image, flip, draw, release.
        CGImageRef part =
            CGImageCreateWithImageInRect(image, CGRectMake(0, double(frame * kFrame), double(kFrame), double(kFrame)));
        CGContextSaveGState(c);
        CGContextTranslateCTM(c, 0, 100 + double(kFrame));
        CGContextScaleCTM(c, 1, -1);
        CGContextDrawImage(c, CGRectMake(200, 0, double(kFrame), double(kFrame)), part);
        CGContextRestoreGState(c);
        CGImageRelease(part);
        frame = (frame + 1) % kFrames;
        benchmark::ClobberMemory();
    }
    CGContextRelease(c);
    CGImageRelease(image);
}

} // namespace

BENCHMARK_CAPTURE(FilmStripFrame, Bits32, Layout{8, 4, 0x2002, false})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FilmStripFrame, Bits16, Layout{5, 2, 0x1006, false})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FilmStripFrame, Bits8, Layout{8, 1, 0, true})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
