// The copy of a rendered buffer into a window bitmap: rows turned over (GL's bottom row first,
// the window's top row first), placement, clipping to the visible part and to the bitmap, and
// alpha 255.

#include "Platform/OpenGL/WindowPixelCopy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavro::Test {
namespace {

// A 3 x 2 buffer whose pixel (x, y from the bottom) is B = 10 x + y + 1, G = 100, R = 0 and
// alpha 0 (as GL clears with a transparent colour).
std::vector<uint8_t> Buffer3x2()
{
    std::vector<uint8_t> buffer(3 * 2 * 4);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
        {
            uint8_t* p = &buffer[(y * 3 + x) * 4];
            p[0] = static_cast<uint8_t>(10 * x + y + 1);
            p[1] = 100;
            p[2] = 0;
            p[3] = 0;
        }
    return buffer;
}

// The 5 x 4 window (bytes per row 24, with padding) as rows from the top: '.' untouched, else
// the buffer pixel's B value as a character (x, y of the buffer: 'A' + B - 1).
std::vector<std::string> Copy(long left, long bottom, CGRect clip)
{
    const std::vector<uint8_t> source = Buffer3x2();
    std::vector<uint8_t> window(24 * 4, 7);
    Platform::OpenGL::CopyToWindowBitmap(source.data(), 3, 2, left, bottom, clip, window.data(), 5, 4, 24);
    std::vector<std::string> rows;
    for (int y = 0; y < 4; ++y)
    {
        std::string row;
        for (int x = 0; x < 5; ++x)
        {
            const uint8_t* p = &window[y * 24 + x * 4];
            if (p[0] == 7 && p[1] == 7 && p[2] == 7 && p[3] == 7)
                row += '.';
            else
            {
                EXPECT_EQ(p[3], 255) << "alpha at " << x << ", " << y;
                EXPECT_EQ(p[1], 100);
                row += static_cast<char>('A' + p[0] - 1);
            }
        }
        rows.push_back(row);
    }
    for (size_t i = 20; i < 24; ++i)
        EXPECT_EQ(window[i], 7) << "row padding untouched";
    return rows;
}

constexpr CGRect kEverything = {{-100, -100}, {1000, 1000}};

TEST(WindowPixelCopy, PlacesTheBottomRowAtTheBottom)
{
    // Buffer pixel (x, y) has B = 10 x + y + 1: 'A' (0, 0), 'B' (0, 1), 'K' (1, 0), 'L' (1, 1),
    // 'U' (2, 0), 'V' (2, 1).
    const struct
    {
        const char* name;
        long left, bottom;
        CGRect clip;
        std::vector<std::string> rows;
    } cases[] = {
        {"bottom-left corner", 0, 0, kEverything, {".....", ".....", "BLV..", "AKU.."}},
        {"lifted and moved right", 2, 2, kEverything, {"..BLV", "..AKU", ".....", "....."}},
        {"hanging over the left and top edges", -1, 3, kEverything, {"KU...", ".....", ".....", "....."}},
        {"hanging over the right and bottom edges", 4, -1, kEverything, {".....", ".....", ".....", "....B"}},
        {"clipped to one column", 1, 1, CGRectMake(2, 0, 1, 4), {".....", "..L..", "..K..", "....."}},
        {"clip edges rounded to whole pixels",
         1,
         1,
         CGRectMake(1.4, 1.6, 1.2, 1.0),
         {".....", ".BL..", ".....", "....."}},
        {"clip outside the buffer", 0, 0, CGRectMake(3, 2, 2, 2), {".....", ".....", ".....", "....."}},
        {"empty clip", 0, 0, CGRectMake(1, 1, 0, 0), {".....", ".....", ".....", "....."}},
        {"entirely outside the window", 5, 0, kEverything, {".....", ".....", ".....", "....."}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Copy(c.left, c.bottom, c.clip), c.rows) << c.name;
}

TEST(WindowPixelCopy, NullBuffersAreIgnored)
{
    std::vector<uint8_t> window(16, 7);
    const std::vector<uint8_t> source = Buffer3x2();
    Platform::OpenGL::CopyToWindowBitmap(nullptr, 3, 2, 0, 0, kEverything, window.data(), 2, 2, 8);
    Platform::OpenGL::CopyToWindowBitmap(source.data(), 3, 2, 0, 0, kEverything, nullptr, 2, 2, 8);
    EXPECT_EQ(window, std::vector<uint8_t>(16, 7));
}

} // namespace
} // namespace Tavro::Test
