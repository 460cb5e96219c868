// The UTF-8/UTF-16 codec that the stand-ins and the framework share: a table of well-formed
// and malformed UTF-8 (overlong forms, surrogates, code points past U+10FFFF, cut sequences,
// stray continuation bytes, embedded NULs) through every entry, and UTF-16 back to UTF-8.
#include "Platform/CoreFoundation/UTFCodec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace UTFCodec = Platform::CoreFoundation::UTFCodec;

// One row of the UTF-8 table. The expected units matter only when valid is true; refused rows
// carry an empty string.
struct SUtf8Case
{
    const char* name;
    std::string bytes;
    bool valid;
    std::u16string units; // when valid
};

class Utf8Input : public testing::TestWithParam<SUtf8Case>
{
};

TEST_P(Utf8Input, IsAcceptedOrRefusedAlikeByEveryEntry)
{
    const SUtf8Case& c = GetParam();
    const auto* bytes = reinterpret_cast<const unsigned char*>(c.bytes.data());
    // 12345 is a sentinel. IsValidUTF8 may write the count only when it accepts the text, which
    // the else branch checks.
    size_t utf16Length = 12345;
    EXPECT_EQ(c.valid, UTFCodec::IsValidUTF8(bytes, c.bytes.size(), &utf16Length));

    // The non-empty start shows that UTF8ToUTF16 replaces its output rather than appending to it,
    // and that a refusal clears it.
    std::u16string units = u"stale";
    EXPECT_EQ(c.valid, UTFCodec::UTF8ToUTF16(c.bytes.data(), c.bytes.size(), units));
    if (c.valid)
    {
        EXPECT_EQ(c.units, units);
        // The validator's count is in UTF-16 units. For example, the four-byte guitar sequence
        // counts 2, a surrogate pair.
        EXPECT_EQ(c.units.size(), utf16Length);
        // Valid text survives the way back unchanged.
        EXPECT_EQ(c.bytes, UTFCodec::UTF16ToUTF8(units.data(), units.size()));
    }
    else
    {
        EXPECT_TRUE(units.empty()) << "nothing of a refused text is kept";
        EXPECT_EQ(12345u, utf16Length) << "the count is left alone";
    }
}

// The case name becomes the test-name suffix, so names must be unique identifiers. Rows with
// embedded NULs use the length-taking string constructor, because a plain literal would stop at
// the first NUL.
INSTANTIATE_TEST_SUITE_P(
    UTFCodec, Utf8Input,
    testing::Values(
        SUtf8Case{"Empty", "", true, u""}, SUtf8Case{"Ascii", "Flange", true, u"Flange"},
        SUtf8Case{"TwoBytes", "\xC3\xA9", true, u"\u00E9"}, SUtf8Case{"ThreeBytes", "\xE2\x82\xAC", true, u"\u20AC"},
        SUtf8Case{"FourBytesMakeASurrogatePair", "\xF0\x9F\x8E\xB8", true, u"\U0001F3B8"},
        SUtf8Case{"LastCodePoint", "\xF4\x8F\xBF\xBF", true, u"\U0010FFFF"},
        SUtf8Case{"JustBelowTheSurrogates", "\xED\x9F\xBF", true, u"\uD7FF"},
        SUtf8Case{"JustAboveTheSurrogates", "\xEE\x80\x80", true, u"\uE000"},
        SUtf8Case{"SmallestOfEachLength", std::string("\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80"), true,
                  u"\u0080\u0800\U00010000"},
        SUtf8Case{"EmbeddedNulIsACharacter", std::string("a\0b", 3), true, std::u16string(u"a\0b", 3)},
        SUtf8Case{"OverlongNul", "\xC0\x80", false, u""}, SUtf8Case{"OverlongTwoBytes", "\xC1\xBF", false, u""},
        SUtf8Case{"OverlongThreeBytes", "\xE0\x9F\xBF", false, u""},
        SUtf8Case{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", false, u""},
        SUtf8Case{"HighSurrogate", "\xED\xA0\x80", false, u""}, SUtf8Case{"LowSurrogate", "\xED\xBF\xBF", false, u""},
        SUtf8Case{"EncodedSurrogatePair", "\xED\xA0\xBC\xED\xBE\xB8", false, u""},
        SUtf8Case{"PastTheLastCodePoint", "\xF4\x90\x80\x80", false, u""},
        SUtf8Case{"LeadF5", "\xF5\x80\x80\x80", false, u""},
        SUtf8Case{"FiveByteForm", "\xF8\x88\x80\x80\x80", false, u""}, SUtf8Case{"ByteFF", "\xFF", false, u""},
        SUtf8Case{"StrayContinuation", "a\x80", false, u""}, SUtf8Case{"ContinuationMissing", "\xC3\x28", false, u""},
        SUtf8Case{"ContinuationMissingInTheMiddle", "\xE2\x28\xA1", false, u""},
        SUtf8Case{"CutTwoBytes", "\xC3", false, u""}, SUtf8Case{"CutThreeBytes", "ab\xE2\x82", false, u""},
        SUtf8Case{"CutFourBytes", "\xF0\x9F\x8E", false, u""},
        SUtf8Case{"MalformedAfterAnEmbeddedNul", std::string("a\0\xFF", 3), false, u""},
        SUtf8Case{"CutAfterAnEmbeddedNul", std::string("\0\xC3", 2), false, u""},
        SUtf8Case{"NulInsideASequence", std::string("\xE2\0\xAC", 3), false, u""}),
    [](const testing::TestParamInfo<SUtf8Case>& info) { return std::string(info.param.name); });

TEST(UTFCodec, DecodesOneSequenceAndItsSize)
{
    const unsigned char text[] = {0xE2, 0x82, 0xAC, 'x'};
    char32_t codePoint = 0;
    size_t size = 0;
    // DecodeUTF8 decodes only the first sequence and reports its byte count: E2 82 AC gives U+20AC
    // and size 3, with the trailing x left unread.
    ASSERT_TRUE(UTFCodec::DecodeUTF8(text, sizeof text, codePoint, size));
    EXPECT_EQ(U'\u20AC', codePoint);
    EXPECT_EQ(3u, size);
    // Never reads past the length it is given, even where the bytes would go on.
    codePoint = 7;
    // A length of 2 cuts the three-byte sequence, so it is refused even though its third byte is
    // present in the array.
    EXPECT_FALSE(UTFCodec::DecodeUTF8(text, 2, codePoint, size));
    EXPECT_FALSE(UTFCodec::DecodeUTF8(text, 0, codePoint, size));
    EXPECT_EQ(U'\x07', codePoint) << "a refusal leaves the outputs alone";
}

TEST(UTFCodec, EveryCodePointGoesThroughBothFormsAndBack)
{
    // Steps by 1 below 0x3000, which covers the 1/2 and 2/3 byte boundaries. Above that it steps
    // by 97 as a sample of the rest.
    for (char32_t c = 0; c <= 0x10FFFF; c += (c < 0x3000 ? 1 : 97))
    {
        // Surrogate code points are skipped because they have no UTF-8 or single-scalar form of
        // their own.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        std::string utf8;
        UTFCodec::AppendUTF8(c, utf8);
        std::u16string units;
        UTFCodec::AppendUTF16(c, units);
        // Expected length by range: U+0041 gives 1, U+00E9 gives 2, U+20AC gives 3 and U+1F3B8
        // gives 4.
        ASSERT_EQ(c < 0x80 ? 1u : c < 0x800 ? 2u : c < 0x10000 ? 3u : 4u, utf8.size()) << std::hex << c;
        // The lead byte alone must predict the full sequence length.
        ASSERT_EQ(UTFCodec::SequenceSize(static_cast<unsigned char>(utf8[0])), utf8.size()) << std::hex << c;
        char32_t decoded = 0;
        size_t size = 0;
        ASSERT_TRUE(
            UTFCodec::DecodeUTF8(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size(), decoded, size))
            << std::hex << c;
        ASSERT_EQ(c, decoded);
        std::u16string fromUtf8;
        ASSERT_TRUE(UTFCodec::UTF8ToUTF16(utf8.data(), utf8.size(), fromUtf8));
        // Direct encoding to UTF-16 and conversion through UTF-8 must give the same units,
        // including surrogate pairs above U+FFFF.
        ASSERT_EQ(units, fromUtf8) << std::hex << c;
        ASSERT_EQ(utf8, UTFCodec::UTF16ToUTF8(units.data(), units.size())) << std::hex << c;
    }
}

struct SUtf16Case
{
    const char* name;
    std::u16string units;
    std::string utf8;
};

class Utf16Input : public testing::TestWithParam<SUtf16Case>
{
};

TEST_P(Utf16Input, BecomesUtf8WithBrokenPairsReplaced)
{
    const SUtf16Case& c = GetParam();
    // Each unpaired surrogate becomes one EF BF BD sequence while neighbouring characters are
    // kept. A pair in the wrong order is two lone surrogates and gives two of them.
    EXPECT_EQ(c.utf8, UTFCodec::UTF16ToUTF8(c.units.data(), c.units.size()));
}

INSTANTIATE_TEST_SUITE_P(UTFCodec, Utf16Input,
                         testing::Values(SUtf16Case{"Pair", u"\xD83C\xDFB8", "\xF0\x9F\x8E\xB8"},
                                         SUtf16Case{"LoneHighAtTheEnd", u"a\xD83C", "a\xEF\xBF\xBD"},
                                         SUtf16Case{"LoneLow", u"\xDFB8z", "\xEF\xBF\xBDz"},
                                         SUtf16Case{"HighBeforeANonSurrogate",
                                                    u"\xD83C"
                                                    u"b",
                                                    "\xEF\xBF\xBD"
                                                    "b"},
                                         SUtf16Case{"PairInTheWrongOrder", u"\xDFB8\xD83C", "\xEF\xBF\xBD\xEF\xBF\xBD"},
                                         SUtf16Case{"EmbeddedNul", std::u16string(u"a\0b", 3), std::string("a\0b", 3)}),
                         [](const testing::TestParamInfo<SUtf16Case>& info) { return std::string(info.param.name); });

TEST(UTFCodec, SteppingHelpersFollowTheLeadByte)
{
    EXPECT_FALSE(UTFCodec::IsContinuationByte('a'));
    // Continuation bytes lie in 0x80 to 0xBF. 0xC3 is a lead byte and the letter a is a single
    // byte.
    EXPECT_TRUE(UTFCodec::IsContinuationByte(0x80));
    EXPECT_TRUE(UTFCodec::IsContinuationByte(0xBF));
    EXPECT_FALSE(UTFCodec::IsContinuationByte(0xC3));
    // A stray continuation byte reports size 1, so code stepping by SequenceSize always advances.
    EXPECT_EQ(1u, UTFCodec::SequenceSize(0x80)) << "a continuation byte steps by one";
}

} // namespace
