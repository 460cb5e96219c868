// The golden-picture helper: tolerances on the largest channel difference and on the share of
// differing pixels, failure pictures, and rewriting on request.
#include "Support/GoldenImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

// Each test writes a 4 x 4 golden of one colour into its own folder under the test temp directory,
// named by process id, and removes the folder afterwards along with every picture written into it.
class GoldenImage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = testing::TempDir() + "/golden-" + std::to_string(getpid());
        ASSERT_EQ(0, std::system(("mkdir -p " + folder).c_str()));
        goldenPath = folder + "/golden.png";
        CGImageRef golden = Make(pixels);
        ASSERT_TRUE(CGImageWritePNGFile(golden, goldenPath.c_str()));
        CGImageRelease(golden);
    }
    void TearDown() override { std::system(("rm -rf " + folder).c_str()); }

    static CGImageRef Make(const std::vector<uint32_t>& p)
    {
        return CGImageCreateWithPremultipliedBGRA(p.data(), 4, 4, 16, 32);
    }

    static bool Exists(const std::string& path) { return std::ifstream(path).good(); }

    // Initialised before SetUp runs, so the golden is made from these 16 equal pixels.
    std::vector<uint32_t> pixels = std::vector<uint32_t>(16, 0xff204060u);
    std::string folder;
    std::string goldenPath;
};

TEST_F(GoldenImage, OnePixelDifferenceInsideAndOutsideTheTolerance)
{
    std::vector<uint32_t> changed = pixels;
    changed[5] = 0xff204062u; // one channel of one pixel (1/16 = 6.25 %) off by 2
    // Tolerances are channel difference and pixel percent; the changed pixel is 2 off in one
    // channel and is 1 of 16 pixels, 6.25 %: {1, 6.0} fails because 2 exceeds 1 and 6.25 exceeds
    // 6.0, {1, 6.25} passes because a share equal to the limit is allowed, and {0, 7.0} passes
    // because 6.25 is below 7.
    struct Case
    {
        Tavro::Test::GoldenTolerance tolerance;
        bool matches;
    } cases[] = {
        {Tavro::Test::kExactGolden, false},
        {Tavro::Test::kAntiAliasedGolden, true}, // a difference of 2 still counts as equal
        {{1, 6.0}, false},
        {{1, 6.25}, true}, // the share of differing pixels is allowed
        {{0, 7.0}, true},
    };
    CGImageRef image = Make(changed);
    for (const Case& k : cases)
    {
        // Each case compares the same image; a failing case writes its pictures under the name
        // "case", over those of an earlier case.
        const auto result = Tavro::Test::CompareWithGoldenFile(image, goldenPath, k.tolerance, folder, "case");
        EXPECT_EQ(k.matches, bool(result))
            << k.tolerance.channelDifference << " / " << k.tolerance.pixelPercent << ": " << result.message();
    }
    CGImageRelease(image);
}

TEST_F(GoldenImage, FailureWritesTheActualAndDifferencePictures)
{
    std::vector<uint32_t> changed = pixels;
    changed[0] = 0xffffffffu;
    CGImageRef image = Make(changed);
    const auto result = Tavro::Test::CompareWithGoldenFile(image, goldenPath, Tavro::Test::kExactGolden, folder, "out");
    EXPECT_FALSE(result);
    // The message counts differing pixels: one white pixel gives "1 pixels".
    EXPECT_NE(std::string::npos, std::string(result.message()).find("1 pixels"));
    ASSERT_TRUE(Exists(folder + "/out.actual.png"));
    CGImageRef diff = CGImageCreateWithPNGFile((folder + "/out.diff.png").c_str());
    ASSERT_NE(nullptr, diff);
    // Premultiplied BGRA at 4 bytes per pixel: byte 2 is pixel 0's red, byte 6 pixel 1's red.
    const uint8_t* d = CGImageGetPremultipliedBGRA(diff, nullptr);
    EXPECT_EQ(0xff, d[2]) << "the differing pixel is red";
    EXPECT_EQ(0x00, d[4 + 2]) << "an equal pixel is black";
    CGImageRelease(diff);
    CGImageRelease(image);
}

TEST_F(GoldenImage, SizeMismatchAndMissingGoldenFail)
{
    CGImageRef small = CGImageCreateWithPremultipliedBGRA(pixels.data(), 2, 2, 16, 32);
    // {255, 100} lets each pixel differ by any amount, so each failure here comes from size, a
    // missing golden or a null image, never from pixel values.
    EXPECT_FALSE(Tavro::Test::CompareWithGoldenFile(small, goldenPath, {255, 100}, folder, "small"));
    EXPECT_FALSE(Tavro::Test::CompareWithGoldenFile(small, folder + "/none.png", {255, 100}, folder, "none"));
    EXPECT_FALSE(Tavro::Test::CompareWithGoldenFile(nullptr, goldenPath, {255, 100}, folder, "null"));
    CGImageRelease(small);
}

TEST_F(GoldenImage, UpdateRequestRewritesTheGolden)
{
    std::vector<uint32_t> changed(16, 0xff000000u);
    CGImageRef image = Make(changed);
    // The old value is saved so it can be put back and no later test runs in update mode.
    const char* before = std::getenv("TAVRO_UPDATE_GOLDEN");
    const std::string saved = before ? before : "";
    setenv("TAVRO_UPDATE_GOLDEN", "1", 1);
    // With the update request the black image passes although the golden holds other pixels,
    // because the golden is rewritten.
    EXPECT_TRUE(Tavro::Test::CompareWithGoldenFile(image, goldenPath, Tavro::Test::kExactGolden, folder, "u"));
    if (before)
        setenv("TAVRO_UPDATE_GOLDEN", saved.c_str(), 1);
    else
        unsetenv("TAVRO_UPDATE_GOLDEN");
    // Update mode is off again, so this exact comparison passes only if the golden now holds the
    // black image.
    EXPECT_TRUE(Tavro::Test::CompareWithGoldenFile(image, goldenPath, Tavro::Test::kExactGolden, folder, "u"));
    CGImageRelease(image);
}

} // namespace
