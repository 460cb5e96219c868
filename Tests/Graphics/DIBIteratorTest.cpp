// The four pixel layouts: packing of colours, row strides, addresses and blending, as tables.
#include "Tavro/Graphics/CDIB16BGRIterator.h"
#include "Tavro/Graphics/CDIB24BGRIterator.h"
#include "Tavro/Graphics/CDIB32BGRIterator.h"
#include "Tavro/Graphics/CDIB8MonoIterator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tavro::Graphics;

namespace {

// Writes each byte as two lowercase hex digits in memory order, so {0x7c, 0x00} gives "7c00".
std::string Hex(const uint8_t* bytes, size_t count)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < count; ++i)
    {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// Gives the number of bytes one pixel takes in each layout. Only the four specialised iterators
// are passed in, so the primary value 0 is never used.
template <class Iterator>
constexpr size_t kBytesPerPixel = 0;
template <>
constexpr size_t kBytesPerPixel<CDIB32BGRIterator> = 4;
template <>
constexpr size_t kBytesPerPixel<CDIB24BGRIterator> = 3;
template <>
constexpr size_t kBytesPerPixel<CDIB16BGRIterator> = 2;
template <>
constexpr size_t kBytesPerPixel<CDIB8MonoIterator> = 1;

// The bytes pixel (1, 1) of a 4 x 3 picture holds after storing colour.
template <class Iterator>
std::string Packed(const CRGBColor& colour)
{
    // 64 zeroed bytes hold the 4 x 3 picture in every layout. The widest, 32 bits, needs 48.
    std::vector<uint8_t> memory(64, 0);
    Iterator it(memory.data(), 4, 3);
    it.Store(1, 1, Iterator::PixelValue(colour));
    return Hex(it.Address(1, 1), kBytesPerPixel<Iterator>);
}

// The bytes of a pixel that starts as `start` after blending colour in with weight.
template <class Iterator>
std::string Blended(const std::vector<uint8_t>& start, const CRGBColor& colour, int weight)
{
    std::vector<uint8_t> memory(64, 0);
    Iterator it(memory.data(), 4, 3);
    // start is copied over the pixel's bytes, so it must be exactly one pixel long, or it would
    // write into the next pixel.
    std::copy(start.begin(), start.end(), it.Address(2, 1));
    it.BlendPixel(2, 1, Iterator::PixelValue(colour), weight);
    return Hex(it.Address(2, 1), kBytesPerPixel<Iterator>);
}

const CRGBColor kWhite(255, 255, 255);
const CRGBColor kBlack(0, 0, 0);

TEST(DIBIterators, PackColoursIntoEachLayout)
{
    // The 32- and 24-bit layouts store blue, green, red, and 32 bits adds alpha ff. The 16-bit
    // layout packs red << 10 | green << 5 | blue with five bits each: (8, 8, 8) gives 1 per
    // channel, 0x0421, stored as "2104", and 7 drops to 0. The 8-bit values fit (R + 2G + B) / 4:
    // red 255 gives 63 (3f) and green gives 127 (7f).
    struct Case
    {
        CRGBColor colour;
        const char* bits32;
        const char* bits24;
        const char* bits16; // little-endian word
        const char* bits8;
    } cases[] = {
        {kWhite, "ffffffff", "ffffff", "ff7f", "ff"},
        {CRGBColor(255, 0, 0), "0000ffff", "0000ff", "007c", "3f"},
        {CRGBColor(0, 255, 0), "00ff00ff", "00ff00", "e003", "7f"},
        {CRGBColor(0, 0, 255), "ff0000ff", "ff0000", "1f00", "3f"},
        {CRGBColor(8, 8, 8), "080808ff", "080808", "2104", "08"},
        {CRGBColor(7, 7, 7), "070707ff", "070707", "0000", "07"},
    };
    for (const Case& c : cases)
    {
        const std::string name =
            std::to_string(c.colour.R) + "," + std::to_string(c.colour.G) + "," + std::to_string(c.colour.B);
        EXPECT_EQ(c.bits32, Packed<CDIB32BGRIterator>(c.colour)) << name;
        EXPECT_EQ(c.bits24, Packed<CDIB24BGRIterator>(c.colour)) << name;
        EXPECT_EQ(c.bits16, Packed<CDIB16BGRIterator>(c.colour)) << name;
        EXPECT_EQ(c.bits8, Packed<CDIB8MonoIterator>(c.colour)) << name;
    }
}

TEST(DIBIterators, StridesAndAddressesFollowTheRowsOfEachLayout)
{
    // The 32- and 16-bit strides count pixels, while the 24- and 8-bit strides count bytes. The
    // 24- and 8-bit rows round up to four bytes, so width 5 goes from 15 to 16 and from 5 to 8.
    // The 16-bit pixel count rounds up to even, so 5 becomes 6. Every row therefore ends on a
    // four-byte boundary.
    struct Case
    {
        int width;
        int stride32, stride24, stride16, stride8; // pixels, bytes, pixels, bytes
        ptrdiff_t at32, at24, at16, at8;           // byte offset of pixel (1, 2)
    } cases[] = {
        {5, 5, 16, 6, 8, 4 * (2 * 5 + 1), 2 * 16 + 3, 2 * (2 * 6 + 1), 2 * 8 + 1},
        {1, 1, 4, 2, 4, 4 * (2 * 1 + 1), 2 * 4 + 3, 2 * (2 * 2 + 1), 2 * 4 + 1},
        {4, 4, 12, 4, 4, 4 * (2 * 4 + 1), 2 * 12 + 3, 2 * (2 * 4 + 1), 2 * 4 + 1},
    };
    // Eight bytes are enough because only offsets from Address are compared. No pixel is read or
    // written here.
    uint8_t memory[8];
    for (const Case& c : cases)
    {
        const CDIB32BGRIterator i32(memory, c.width, 3);
        const CDIB24BGRIterator i24(memory, c.width, 3);
        const CDIB16BGRIterator i16(memory, c.width, 3);
        const CDIB8MonoIterator i8(memory, c.width, 3);
        EXPECT_EQ(c.stride32, i32.GetStride()) << c.width;
        EXPECT_EQ(c.stride24, i24.GetStride()) << c.width;
        EXPECT_EQ(c.stride16, i16.GetStride()) << c.width;
        EXPECT_EQ(c.stride8, i8.GetStride()) << c.width;
        EXPECT_EQ(c.at32, i32.Address(1, 2) - memory) << c.width;
        EXPECT_EQ(c.at24, i24.Address(1, 2) - memory) << c.width;
        EXPECT_EQ(c.at16, i16.Address(1, 2) - memory) << c.width;
        EXPECT_EQ(c.at8, i8.Address(1, 2) - memory) << c.width;
    }
}

TEST(DIBIterators, BlendMovesEachChannelByTheWeightOverTwoHundredFiftySix)
{
    // The expected values fit old + (new − old) × weight / 256, rounded down. White into black at
    // 255 is 255 × 255 / 256 = 254 (fe), and at 128 it is 127. Black into white at 128 is 255 −
    // 128 = 127. A 16-bit channel of 31 at weight 255 becomes 30, giving 0x7bde, stored as "de7b".
    struct Case
    {
        const char* description;
        bool fromWhite; // else from black
        CRGBColor colour;
        int weight;
        const char* bits32;
        const char* bits24;
        const char* bits16;
        const char* bits8;
    } cases[] = {
        {"white into black, 255", false, kWhite, 255, "fefefeff", "fefefe", "de7b", "fe"},
        {"white into black, 128", false, kWhite, 128, "7f7f7fff", "7f7f7f", "ef3d", "7f"},
        {"black into white, 128", true, kBlack, 128, "7f7f7fff", "7f7f7f", "ef3d", "7f"},
        // Weight 0 keeps the colour but makes the 32-bit pixel opaque and clears bit 15.
        {"weight 0", false, kWhite, 0, "000000ff", "000000", "0000", "00"},
    };
    for (const Case& c : cases)
    {
        // v fills the colour bytes of the starting pixel. The 32-bit start has alpha 0 and the
        // 16-bit black start has bit 15 set, so the results show that the blend makes alpha ff and
        // clears bit 15.
        const uint8_t v = c.fromWhite ? 0xff : 0x00;
        const std::vector<uint8_t> start32{v, v, v, 0x00};
        const std::vector<uint8_t> start16 =
            c.fromWhite ? std::vector<uint8_t>{0xff, 0xff} : std::vector<uint8_t>{0x00, 0x80};
        EXPECT_EQ(c.bits32, Blended<CDIB32BGRIterator>(start32, c.colour, c.weight)) << c.description;
        EXPECT_EQ(c.bits24, Blended<CDIB24BGRIterator>({v, v, v}, c.colour, c.weight)) << c.description;
        EXPECT_EQ(c.bits16, Blended<CDIB16BGRIterator>(start16, c.colour, c.weight)) << c.description;
        EXPECT_EQ(c.bits8, Blended<CDIB8MonoIterator>({v}, c.colour, c.weight)) << c.description;
    }
}

} // namespace
