// libFuzzer target: arbitrary bytes as a skin picture file, loaded through the ImageIO
// stand-in as skin pictures are loaded (a source on the file's URL, image 0 with the RGB32
// and cache options). A decoded image must respect the decoder's size limits,
// report one of its depths, and every pixel row must be readable. Not part of the CI build:
// see run.sh.
#include "FuzzFiles.h"
#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreFoundation/CFNumber.h"
#include "Platform/CoreFoundation/CFString.h"
#include "Platform/CoreFoundation/CFURL.h"
#include "Platform/CoreGraphics/CGExtension.h"
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/ImageIO/ImageIO.h"
#include "Platform/ImageIO/PNGDecoder.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = FuzzFiles::MakeScratchFile("tavro-pngfuzz");
    FuzzFiles::WriteFile(path, data, size);

    CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(path.c_str()),
                                                           static_cast<CFIndex>(path.size()), false);
    if (url == nullptr)
        std::abort();
    const void* keys[] = {kCGImageSourceShouldPreferRGB32, kCGImageSourceShouldCache};
    const void* values[] = {kCFBooleanTrue, kCFBooleanTrue};
    CFDictionaryRef options =
        CFDictionaryCreate(nullptr, keys, values, 2, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CGImageSourceRef source = CGImageSourceCreateWithURL(url, options);
    if (source != nullptr)
    {
        if (CGImageSourceGetCount(source) != 1 || CGImageSourceCreateImageAtIndex(source, 1, options) != nullptr)
            std::abort();
        if (CGImageRef image = CGImageSourceCreateImageAtIndex(source, 0, options))
        {
            const size_t width = CGImageGetWidth(image);
            const size_t height = CGImageGetHeight(image);
            const size_t depth = CGImageGetBitsPerPixel(image);
            if (width == 0 || height == 0 || width > ImageIOPrivate::kMaxSide || height > ImageIOPrivate::kMaxSide ||
                static_cast<uint64_t>(width) * height > ImageIOPrivate::kMaxPixels)
                std::abort();
            if (depth != 8 && depth != 24 && depth != 32)
                std::abort();
            size_t bytesPerRow = 0;
            const uint8_t* pixels = CGImageGetPremultipliedBGRA(image, &bytesPerRow);
            if (pixels == nullptr || bytesPerRow < width * 4)
                std::abort();
            volatile uint8_t sink = 0;
            for (size_t y = 0; y < height; ++y)
                sink = sink + pixels[y * bytesPerRow] + pixels[y * bytesPerRow + width * 4 - 1];
            CGImageRelease(image);
        }
        CFRelease(source);
    }
    CFRelease(options);
    CFRelease(url);
    return 0;
}
