// Compares a drawn picture with a reviewed PNG under Tests/Data/Golden/.
//
// Header-only; a test that uses it links PlatformCoreGraphics. The comparison is made on the
// premultiplied B, G, R, A bytes of both pictures: a pixel differs when any of its four
// channels differs by more than the tolerance's channel difference, and the pictures match
// when their sizes agree and the share of differing pixels is at most the tolerance's share.
//
// On a mismatch the actual picture and a difference picture (red where a pixel differs) are
// written into the build folder and named in the failure message. With TAVRO_UPDATE_GOLDEN=1
// in the environment the golden is rewritten from the actual picture instead (never in CI; a
// rewritten golden is committed with its reason).
#pragma once

#include "Platform/CoreGraphics/CoreGraphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace Tavro::Test {

struct GoldenTolerance
{
    int channelDifference; // largest difference of one channel that still counts as equal
    double pixelPercent;   // largest share of pixels, in percent, allowed to differ
};

// The tolerances of the project: flat-colour drawing without anti-aliasing must be exact.
inline constexpr GoldenTolerance kExactGolden{0, 0.0};
inline constexpr GoldenTolerance kAntiAliasedGolden{2, 0.5};
inline constexpr GoldenTolerance kOpenGLGolden{2, 1.0};
inline constexpr GoldenTolerance kScreenshotGolden{16, 1.0};

// Compares image with the PNG at goldenPath; failure pictures go to outputFolder as
// <stem>.actual.png and <stem>.diff.png.
inline ::testing::AssertionResult CompareWithGoldenFile(CGImageRef image, const std::string& goldenPath,
                                                        GoldenTolerance tolerance, const std::string& outputFolder,
                                                        const std::string& stem)
{
    if (!image)
        return ::testing::AssertionFailure() << "no image to compare with " << goldenPath;
    const char* update = std::getenv("TAVRO_UPDATE_GOLDEN");
    if (update && std::strcmp(update, "1") == 0)
    {
        if (!CGImageWritePNGFile(image, goldenPath.c_str()))
            return ::testing::AssertionFailure() << "cannot rewrite golden " << goldenPath;
        return ::testing::AssertionSuccess() << "rewrote " << goldenPath;
    }

    CGImageRef golden = CGImageCreateWithPNGFile(goldenPath.c_str());
    if (!golden)
        return ::testing::AssertionFailure()
               << "golden " << goldenPath << " is missing or unreadable (TAVRO_UPDATE_GOLDEN=1 writes it)";
    const size_t width = CGImageGetWidth(image);
    const size_t height = CGImageGetHeight(image);
    if (CGImageGetWidth(golden) != width || CGImageGetHeight(golden) != height)
    {
        auto failure = ::testing::AssertionFailure()
                       << "size " << width << "x" << height << " differs from golden " << goldenPath << " ("
                       << CGImageGetWidth(golden) << "x" << CGImageGetHeight(golden) << ")";
        CGImageRelease(golden);
        return failure;
    }

    size_t actualRow = 0, goldenRow = 0;
    const uint8_t* actual = CGImageGetPremultipliedBGRA(image, &actualRow);
    const uint8_t* expected = CGImageGetPremultipliedBGRA(golden, &goldenRow);
    std::vector<uint32_t> diff(width * height, 0xFF000000u);
    size_t differing = 0;
    int largest = 0;
    for (size_t y = 0; y < height; ++y)
        for (size_t x = 0; x < width; ++x)
        {
            const uint8_t* a = actual + y * actualRow + 4 * x;
            const uint8_t* e = expected + y * goldenRow + 4 * x;
            int worst = 0;
            for (int k = 0; k < 4; ++k)
                worst = std::max(worst, std::abs(int(a[k]) - int(e[k])));
            largest = std::max(largest, worst);
            if (worst > tolerance.channelDifference)
            {
                ++differing;
                diff[y * width + x] = 0xFFFF0000u;
            }
        }
    CGImageRelease(golden);

    const double percent = 100.0 * double(differing) / double(width * height);
    if (percent <= tolerance.pixelPercent)
        return ::testing::AssertionSuccess();

    const std::string actualPath = outputFolder + "/" + stem + ".actual.png";
    const std::string diffPath = outputFolder + "/" + stem + ".diff.png";
    CGImageWritePNGFile(image, actualPath.c_str());
    CGImageRef diffImage = CGImageCreateWithPremultipliedBGRA(diff.data(), width, height, 4 * width, 32);
    CGImageWritePNGFile(diffImage, diffPath.c_str());
    CGImageRelease(diffImage);
    return ::testing::AssertionFailure() << differing << " pixels (" << percent << "%) differ from " << goldenPath
                                         << " by more than " << tolerance.channelDifference << " (largest " << largest
                                         << "); see " << actualPath << " and " << diffPath;
}

// Compares image with Tests/Data/Golden/<name>.png.
inline ::testing::AssertionResult MatchesGolden(CGImageRef image, const std::string& name, GoldenTolerance tolerance)
{
    return CompareWithGoldenFile(image, std::string(TAVRO_GOLDEN_FOLDER) + "/" + name + ".png", tolerance,
                                 TAVRO_GOLDEN_OUTPUT_FOLDER, name);
}

} // namespace Tavro::Test
