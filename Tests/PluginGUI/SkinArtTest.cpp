// The factory skin's pictures as the build draws them with skin-art: the same bytes at every
// run, each picture of the size the skin lays out, the knob strip's frames all different.

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/CoreGraphics/CGExtension.h"
#include "Support/ChildProcess.h"
#include "Support/TemporarySkinFolder.h"

namespace Tavro::Tests {
namespace {

namespace fs = std::filesystem;

// One knob frame is 48 × 48 pixels. The strip stacks kKnobFrames of them, so knob.png must be 48
// wide and 48 × 64 = 3072 pixels tall.
constexpr size_t kKnobSize = 48;
constexpr size_t kKnobFrames = 64;

// Each Draw call writes into its own subfolder of m_root, so the two runs of
// TwoRunsWriteTheSameBytes never share a file.
class SkinArt : public ::testing::Test
{
protected:
    // Runs skin-art into a new folder of the test's and returns the folder.
    fs::path Draw(const char* name)
    {
        const fs::path folder = m_root.PathOf(name);
        fs::create_directories(folder);
        Tavro::Test::ChildProcess tool;
        Tavro::Test::ChildProcess::Options options;
        // The tool's output log goes next to the folder rather than into it, so the log is not
        // among the files counted and compared.
        options.stdoutPath = m_root.PathOf(std::string(name) + ".log");
        EXPECT_TRUE(tool.Start(TAVRO_SKIN_ART, {folder.string()}, options));
        // A nonzero exit code fails the test here, but the folder is still returned, so the checks
        // that follow report which pictures are missing or wrong.
        EXPECT_EQ(0, Tavro::Test::ChildProcess::ExitCode(tool.Wait(60.0))) << "skin-art into " << folder;
        return folder;
    }

    CTemporarySkinFolder m_root;
};

// Reads the whole file in binary mode; a file that cannot be opened yields an empty string.
std::string Bytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST_F(SkinArt, TwoRunsWriteTheSameBytes)
{
    const fs::path first = Draw("first");
    const fs::path second = Draw("second");
    // Only the entries of first are walked. The count catches a run that wrote too few or too many
    // files, and the ASSERT stops at the first file that second lacks.
    size_t count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(first))
    {
        ++count;
        const fs::path other = second / entry.path().filename();
        ASSERT_TRUE(fs::is_regular_file(other)) << other;
        // Comparing with == inside EXPECT_TRUE keeps the binary contents out of the failure
        // message; only the file name is printed.
        EXPECT_TRUE(Bytes(entry.path()) == Bytes(other)) << entry.path().filename();
    }
    // The tally in the message is 1 knob + 2 switches + 3 menu states + 9 group pieces + 1
    // background = 16.
    EXPECT_EQ(16u, count) << "knob, two switches, three menu states, nine group pieces, background";
}

struct SPicture
{
    const char* file;
    size_t width;
    size_t height;
};

TEST_F(SkinArt, EveryPictureHasTheSizeTheSkinLaysOut)
{
    // Widths and heights are in pixels. Each switch holds two 24-pixel states stacked vertically,
    // so it is 40 × 48.
    static const SPicture kPictures[] = {
        {"knob.png", kKnobSize, kKnobSize * kKnobFrames},
        {"bypass_switch.png", 40, 2 * 24},
        {"readouts_switch.png", 40, 2 * 24},
        {"menu_normal.png", 32, 24},
        {"menu_hover.png", 32, 24},
        {"menu_pushed.png", 32, 24},
        {"background.png", 640, 304},
        {"group_tl.png", 8, 8},
        {"group_t.png", 8, 8},
        {"group_tr.png", 8, 8},
        {"group_l.png", 8, 8},
        {"group_c.png", 8, 8},
        {"group_r.png", 8, 8},
        {"group_bl.png", 8, 8},
        {"group_b.png", 8, 8},
        {"group_br.png", 8, 8},
    };
    const fs::path folder = Draw("sizes");
    for (const SPicture& picture : kPictures)
    {
        // A null image means the file is missing or not a readable PNG; the ASSERT ends the test
        // there, before any release is needed.
        CGImageRef image = CGImageCreateWithPNGFile((folder / picture.file).c_str());
        ASSERT_NE(nullptr, image) << picture.file;
        EXPECT_EQ(picture.width, CGImageGetWidth(image)) << picture.file;
        EXPECT_EQ(picture.height, CGImageGetHeight(image)) << picture.file;
        CGImageRelease(image);
    }
}

// The frames are stacked from the lowest value down; each one shows another position, and
// nothing of a frame spills into its neighbour (the rows between frames are clear).
TEST_F(SkinArt, TheKnobStripHoldsSixtyFourDistinctFrames)
{
    const fs::path folder = Draw("knob");
    CGImageRef image = CGImageCreateWithPNGFile((folder / "knob.png").c_str());
    ASSERT_NE(nullptr, image);
    ASSERT_EQ(kKnobSize * kKnobFrames, CGImageGetHeight(image));
    size_t bytesPerRow = 0;
    // Pixels are premultiplied BGRA, 4 bytes each, so byte 3 of a pixel is its alpha. Rows are
    // stepped by bytesPerRow, which may be more than 4 × 48.
    const uint8_t* pixels = CGImageGetPremultipliedBGRA(image, &bytesPerRow);
    ASSERT_NE(nullptr, pixels);
    // One frame spans 48 rows, so frame f starts f × frameBytes into the buffer; for example,
    // frame 2 starts at row 96.
    const size_t frameBytes = bytesPerRow * kKnobSize;
    for (size_t frame = 0; frame < kKnobFrames; ++frame)
    {
        const uint8_t* top = pixels + frame * frameBytes;
        if (frame > 0)
        {
            // Each frame is compared only with the frame just above it, byte for byte over all its
            // rows.
            EXPECT_NE(0, std::memcmp(top - frameBytes, top, frameBytes)) << "frame " << frame << " repeats";
        }
        for (size_t x = 0; x < kKnobSize; ++x)
        {
            // Alpha must be 0 across the first row and the last row of every frame. frameBytes -
            // bytesPerRow is the offset of row 47 within the frame.
            EXPECT_EQ(0, top[x * 4 + 3]) << "frame " << frame << " top row, x " << x;
            EXPECT_EQ(0, top[frameBytes - bytesPerRow + x * 4 + 3]) << "frame " << frame << " bottom row, x " << x;
        }
    }
    CGImageRelease(image);
}

} // namespace
} // namespace Tavro::Tests
