// ImageIO stand-in: decoding a skin's film strip, a 64 x 4096 RGBA PNG.
#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/CoreGraphics/CGExtension.h"
#include "Platform/ImageIO/ImageIO.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void DecodeFilmStrip(benchmark::State& state)
{
    // This builds a 64 x 4096 picture with opaque alpha in the top byte of every pixel.
    std::vector<uint32_t> strip(64 * 4096);
    for (size_t i = 0; i < strip.size(); ++i)
        strip[i] = 0xff000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    // The row stride of 256 bytes is 64 pixels at 4 bytes each, with 32 bits per pixel.
    CGImageRef image = CGImageCreateWithPremultipliedBGRA(strip.data(), 64, 4096, 256, 32);
    // The process id in the name keeps runs going at the same time from sharing one file.
    const std::string path = "/tmp/tavro-strip-" + std::to_string(getpid()) + ".png";
    CGImageWritePNGFile(image, path.c_str());
    CGImageRelease(image);

    CFStringRef text = CFStringCreateWithCString(nullptr, path.c_str(), kCFStringEncodingUTF8);
    // The URL is built once outside the loop, so each iteration times only creating the source and
    // decoding frame 0.
    CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, text, kCFURLPOSIXPathStyle, false);
    for (auto _ : state)
    {
        CGImageSourceRef source = CGImageSourceCreateWithURL(url, nullptr);
        CGImageRef decoded = CGImageSourceCreateImageAtIndex(source, 0, nullptr);
        benchmark::DoNotOptimize(decoded);
        // Releasing the decoded image and the source on every iteration stops memory from growing
        // over the run.
        CGImageRelease(decoded);
        CFRelease(source);
    }
    CFRelease(url);
    CFRelease(text);
    // The PNG file is deleted only after the URL and the string are released.
    std::remove(path.c_str());
}

} // namespace

BENCHMARK(DecodeFilmStrip)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
