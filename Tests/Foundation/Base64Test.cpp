// Base64 of raw-data values: the standard alphabet with "=" padding, lenient decoding, and a
// decoded block sized by the same per-group rule that fills it.
#include "Tavro/Serialization/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tavro::Serialization::Base64Decode;
using Tavro::Serialization::Base64Encode;

namespace {

std::string Encode(const std::vector<unsigned char>& bytes)
{
    char* text = Base64Encode(bytes.empty() ? nullptr : bytes.data(), static_cast<int>(bytes.size()));
    std::string result(text);
    delete[] text;
    return result;
}

struct CDecoded
{
    bool isNull = true;
    int size = -7; // a sentinel: left untouched unless the decoder sets it
    std::vector<unsigned char> bytes;
};

CDecoded Decode(const char* text)
{
    CDecoded result;
    void* block = Base64Decode(text, result.size);
    result.isNull = block == nullptr;
    if (block != nullptr)
    {
        const unsigned char* p = static_cast<const unsigned char*>(block);
        result.bytes.assign(p, p + result.size);
        delete[] static_cast<char*>(block);
    }
    return result;
}

struct CRoundTripCase
{
    std::vector<unsigned char> bytes;
    const char* text;
};

TEST(Base64, EncodesWithTheStandardAlphabetAndPaddingAndDecodesBack)
{
    const CRoundTripCase cases[] = {
        {{}, ""},
        {{0x01}, "AQ=="},
        {{0x01, 0x02}, "AQI="},
        {{0x01, 0x02, 0x03}, "AQID"},
        {{0x01, 0x02, 0x03, 0x04}, "AQIDBA=="},
        {{'f', 'o', 'o', 'b', 'a', 'r'}, "Zm9vYmFy"},
        {{0xFB, 0xFF, 0xBF}, "+/+/"},
        {{0x00, 0x00, 0x00}, "AAAA"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "//////8="},
    };
    for (const CRoundTripCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.text, Encode(c.bytes));
        const CDecoded decoded = Decode(c.text);
        ASSERT_FALSE(decoded.isNull);
        EXPECT_EQ(static_cast<int>(c.bytes.size()), decoded.size);
        EXPECT_EQ(c.bytes, decoded.bytes);
    }
}

TEST(Base64, EveryByteValueSurvivesARoundTrip)
{
    std::vector<unsigned char> bytes(256 * 3 + 1);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + i / 256);
    const std::string text = Encode(bytes);
    EXPECT_EQ(4 * ((bytes.size() + 2) / 3), text.size());
    EXPECT_EQ(std::string::npos, text.find('\n'));
    EXPECT_EQ(bytes, Decode(text.c_str()).bytes);
}

TEST(Base64, EncodingNothingGivesTheEmptyText)
{
    const unsigned char byte = 9;
    for (int size : {0, -1})
    {
        char* text = Base64Encode(&byte, size);
        ASSERT_NE(nullptr, text);
        EXPECT_STREQ("", text);
        delete[] text;
    }
    char* text = Base64Encode(nullptr, 5);
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ("", text);
    delete[] text;
}

TEST(Base64, RejectsNullAndLengthsThatAreNotWholeGroups)
{
    for (const char* text : {static_cast<const char*>(nullptr), "A", "AQ", "AQI", "AQIDB", "AQID=="})
    {
        SCOPED_TRACE(text == nullptr ? "null" : text);
        const CDecoded decoded = Decode(text);
        EXPECT_TRUE(decoded.isNull);
        EXPECT_EQ(-7, decoded.size) << "size must stay untouched";
    }
}

TEST(Base64, EmptyTextDecodesToAnEmptyBlockNotNull)
{
    const CDecoded decoded = Decode("");
    EXPECT_FALSE(decoded.isNull);
    EXPECT_EQ(0, decoded.size);
}

struct CLenientCase
{
    const char* text;
    std::vector<unsigned char> bytes;
};

// Hand-edited values are decoded rather than refused. The byte count follows the pad rule
// group by group, and the fill writes exactly that many bytes (AddressSanitizer checks the
// block's bounds).
TEST(Base64, DecodesLenientlyWithOneRuleForCountAndFill)
{
    const CLenientCase cases[] = {
        // Characters outside the alphabet count as 63 (all six bits set), like '/'.
        {"AQI*", {0x01, 0x02, 0x3F}},
        {"****", {0xFF, 0xFF, 0xFF}},
        {"\x80\x80\x80\x80", {0xFF, 0xFF, 0xFF}},
        // A pad in the first or second position decodes as 0.
        {"==AA", {0x00, 0x00, 0x00}},
        {"=A==", {0x00}},
        // A pad in third position alone removes nothing (the group gives 3 bytes).
        {"AQ=D", {0x01, 0x00, 0x03}},
        // Pads are honoured in every group, not only the last.
        {"AQ==AQ==", {0x01, 0x01}},
        {"AQI=AQID", {0x01, 0x02, 0x01, 0x02, 0x03}},
        {"====", {0x00}},
    };
    for (const CLenientCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        const CDecoded decoded = Decode(c.text);
        ASSERT_FALSE(decoded.isNull);
        EXPECT_EQ(static_cast<int>(c.bytes.size()), decoded.size);
        EXPECT_EQ(c.bytes, decoded.bytes);
    }
}

} // namespace
