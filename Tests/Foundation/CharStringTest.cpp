// The framework string: counts and buffers, searches, cuts, replacement, comparisons, number
// parsing, wildcard matching, formatting and the tokenizer.
#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/CStringTokenizer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using Tavro::Core::CCharEquals;
using Tavro::Core::CCharString;
using Tavro::Core::CCharStringEquals;
using Tavro::Core::CCharStringHash;
using Tavro::Core::CStringTokenizer;

namespace {

// ---------------------------------------------------------------------------------------------
// Counts and buffers

TEST(CharString, NullAndEmptyTextsReadTheSameButDifferInCount)
{
    // A string built from null owns no buffer at all: count and capacity both stay 0, yet
    // GetString still reads as an empty text rather than a null pointer.
    const CCharString fromNull(nullptr);
    EXPECT_EQ(0, fromNull.GetCount());
    EXPECT_EQ(0, fromNull.GetCapacity());
    EXPECT_STREQ("", fromNull.GetString());
    EXPECT_EQ(0, fromNull.GetLength());

    const CCharString fromEmpty("");
    // The empty literal is stored as its terminator alone, so the count is 1, and the test expects
    // a four-byte buffer behind that single byte.
    EXPECT_EQ(1, fromEmpty.GetCount());
    EXPECT_EQ(4, fromEmpty.GetCapacity());
    EXPECT_STREQ("", fromEmpty.GetString());
    // Equality compares texts, not counts: count 0 and count 1 both read as "" and compare equal.
    EXPECT_TRUE(fromNull == fromEmpty);
}

TEST(CharString, CountIncludesTheTerminator)
{
    CCharString s("hello");
    // "hello" has five characters plus the terminator, so the count is 6 and the length 5.
    EXPECT_EQ(6, s.GetCount());
    EXPECT_EQ(5, s.GetLength());
    s.Clear(false);
    EXPECT_EQ(0, s.GetLength());
    EXPECT_STREQ("", s.GetString());
    // The test expects an eight-byte buffer for this six-byte count, which Clear(false) leaves in
    // place while only the text becomes empty.
    EXPECT_EQ(8, s.GetCapacity()) << "Clear without shrink keeps the buffer";
    // Clear(true) frees the buffer, so both the capacity and the data pointer drop to zero.
    s.Clear(true);
    EXPECT_EQ(0, s.GetCapacity());
    EXPECT_EQ(nullptr, s.GetData());
}

TEST(CharString, AssignNullClearsWithShrink)
{
    CCharString s("some longer text");
    // The cast selects the C-string overload; a null source clears the string and frees its buffer
    // even though shrink is passed as false.
    s.Assign(static_cast<const char*>(nullptr), false);
    EXPECT_EQ(0, s.GetCount());
    EXPECT_EQ(0, s.GetCapacity());
}

TEST(CharString, AssignWithoutShrinkKeepsTheBuffer)
{
    CCharString s("a text of twenty-six chars");
    const int32_t capacity = s.GetCapacity();
    // "ab" needs only 3 bytes, but without shrink the buffer sized for the 26-character text is
    // reused.
    s.Assign("ab", false);
    EXPECT_STREQ("ab", s.GetString());
    EXPECT_EQ(capacity, s.GetCapacity());
    s = "ab"; // operator= shrinks
    EXPECT_LT(s.GetCapacity(), capacity);
    EXPECT_STREQ("ab", s.GetString());
}

TEST(CharString, AppendFollowsTheCountRules)
{
    CCharString s;
    // An empty C string leaves a bufferless string at count 0, whereas the empty CCharString on
    // the next append brings it to count 1.
    s.Append("");
    EXPECT_EQ(0, s.GetCount()) << "appending an empty C string changes nothing";
    s.Append(static_cast<const char*>(nullptr));
    EXPECT_EQ(0, s.GetCount());
    s.Append(CCharString(""));
    EXPECT_EQ(1, s.GetCount()) << "appending an empty string to count 0 leaves count 1";
    EXPECT_STREQ("", s.GetString());

    s.Append("ab");
    s.Append(CCharString("cd"));
    // AppendChars copies only the first 2 bytes of "efgh", so the text becomes "abcdef", six
    // characters and count 7.
    s.AppendChars("efgh", 2);
    EXPECT_STREQ("abcdef", s.GetString());
    EXPECT_EQ(7, s.GetCount());
}

TEST(CharString, AppendCharsAddsExactlyNBytes)
{
    CCharString s;
    // Even a zero-byte AppendChars gives a bufferless string its terminator, moving the count from
    // 0 to 1.
    s.AppendChars("xyz", 0);
    EXPECT_EQ(1, s.GetCount());
    s.AppendChars("xyz", 3);
    EXPECT_STREQ("xyz", s.GetString());
    s.AppendChars("12345", 2);
    EXPECT_STREQ("xyz12", s.GetString());
}

// Texts taken from the string itself must survive the reallocation that the change causes.
TEST(CharString, OperationsOnItsOwnTextAreSafe)
{
    CCharString s("abc");
    // The source here is the string itself, so its text must be read before the buffer is
    // replaced: "abc" doubled gives "abcabc".
    s.Append(s);
    EXPECT_STREQ("abcabc", s.GetString());
    // GetString() + 4 points at the trailing "bc" of "abcabc", which must be copied before the
    // append moves the buffer.
    s.Append(s.GetString() + 4);
    EXPECT_STREQ("abcabcbc", s.GetString());
    // Inserting the whole 8-character text at index 0 doubles it to 16 characters.
    s.Insert(s.GetString(), 0);
    EXPECT_STREQ("abcabcbcabcabcbc", s.GetString());
    // The first 3 bytes of its own text, "abc", are appended, giving 19 characters.
    s.AppendChars(s.GetString(), 3);
    EXPECT_STREQ("abcabcbcabcabcbcabc", s.GetString());
    // Index 17 of the 19-character text starts the final "bc", which becomes the whole string.
    s.Assign(s.GetString() + 17, true);
    EXPECT_STREQ("bc", s.GetString());
    const CCharString& itself = s;
    s = itself;
    EXPECT_STREQ("bc", s.GetString());

    CCharString t("0123456789abcdefghijklmnopqrstuvwxyz");
    // The last index is inclusive: characters 1 through 3 of the string's own text give "123".
    t.AssignSubString(t, 1, 3, true);
    EXPECT_STREQ("123", t.GetString());
    // The replacement is the string's own current text "123", so the single "2" becomes "123" and
    // "1" + "123" + "3" gives "11233".
    EXPECT_EQ(1, t.Replace("2", t.GetString()));
    EXPECT_STREQ("11233", t.GetString());
}

TEST(CharString, InsertTable)
{
    struct Case
    {
        const char* text;
        const char* insert;
        int32_t at;
        const char* expected;
    };
    // An insert position from 0 up to the length itself is accepted; negative or larger positions,
    // a null text and an empty text all leave the string as it was.
    const Case cases[] = {
        {"abc", "XY", 0, "XYabc"}, {"abc", "XY", 1, "aXYbc"},  {"abc", "XY", 3, "abcXY"}, // at == length appends
        {"abc", "XY", 4, "abc"},                                                          // beyond the length: nothing
        {"abc", "XY", -1, "abc"},  {"abc", nullptr, 1, "abc"}, {"abc", "", 1, "abc"},     {"", "abcd", 0, "abcd"},
    };
    for (const Case& c : cases)
    {
        CCharString s(c.text);
        s.Insert(c.insert, c.at);
        EXPECT_STREQ(c.expected, s.GetString()) << c.text << " at " << c.at;
        // The count must track the new length plus the terminator, e.g. "aXYbc" gives 6.
        EXPECT_EQ(static_cast<int32_t>(std::strlen(c.expected)) + 1, s.GetCount());
    }
}

// A string built from null has no buffer; inserting into it must still leave room for the
// terminator (AddressSanitizer reports the overflow otherwise).
TEST(CharString, InsertIntoAStringWithoutBuffer)
{
    // Each text is inserted at index 0 of a default string, which has no buffer, so the insert has
    // to allocate room for the text and its terminator.
    for (const char* text : {"a", "abc", "abcd", "abcdefgh"})
    {
        CCharString s;
        s.Insert(text, 0);
        EXPECT_STREQ(text, s.GetString());
        EXPECT_EQ(static_cast<int32_t>(std::strlen(text)) + 1, s.GetCount());
    }
}

TEST(CharString, TruncateTable)
{
    struct Case
    {
        const char* text;
        int32_t at;
        const char* expected;
    };
    // A cut at zero or a negative index empties the text, and a cut at or past the length keeps it
    // whole.
    const Case cases[] = {
        {"abcdef", 3, "abc"},    {"abcdef", 0, ""},        {"abcdef", -2, ""},
        {"abcdef", 6, "abcdef"}, {"abcdef", 10, "abcdef"}, {"", 0, ""},
    };
    for (const Case& c : cases)
    {
        CCharString s(c.text);
        s.Truncate(c.at, true);
        EXPECT_STREQ(c.expected, s.GetString()) << c.text << " at " << c.at;
    }
}

TEST(CharString, ReserveKeepsTheTextAndCount)
{
    CCharString s("abc");
    // Reserve(50) asks for room for 50 characters, so the capacity must be at least 51 to hold the
    // terminator as well, while the count stays 4.
    s.Reserve(50, true);
    EXPECT_GE(s.GetCapacity(), 51);
    EXPECT_EQ(4, s.GetCount());
    EXPECT_STREQ("abc", s.GetString());

    CCharString empty;
    // Reserving on a bufferless string also gives it a terminator, so the count becomes 1.
    empty.Reserve(50, true);
    EXPECT_EQ(1, empty.GetCount());
    EXPECT_GE(empty.GetCapacity(), 51);
    EXPECT_STREQ("", empty.GetString());

    // Reserving less than the text holds must not cut it.
    CCharString longer("a text that is clearly longer than eight characters");
    // A request smaller than the current count still leaves a buffer at least as large as that
    // count.
    longer.Reserve(2, true);
    EXPECT_STREQ("a text that is clearly longer than eight characters", longer.GetString());
    EXPECT_GE(longer.GetCapacity(), longer.GetCount());
}

TEST(CharString, SubStringAndLeftTable)
{
    struct Case
    {
        const char* text;
        int32_t first;
        int32_t last;
        const char* expected;
        int32_t expectedCount;
    };
    // Both bounds are inclusive: 1..3 of "abcdef" is "bcd" with count 4; a negative first reads as
    // 0, so -1..1 gives "ab"; a last past the end is clamped; and a first at the length or an
    // empty range clears the string to count 0.
    const Case cases[] = {
        {"abcdef", 1, 3, "bcd", 4},   {"abcdef", 0, 0, "a", 2},
        {"abcdef", 2, 99, "cdef", 5}, // a last beyond the text is read as its last character
        {"abcdef", 6, 7, "", 0},      // first at the length: cleared
        {"abcdef", 3, 1, "", 0},      // empty range: cleared
        {"abcdef", -1, 1, "ab", 3},   {"", 0, 0, "", 0},
    };
    for (const Case& c : cases)
    {
        // The target starts out holding other text so that each case shows the old content is
        // replaced and not kept.
        CCharString s("previous content");
        s.AssignSubString(CCharString(c.text), c.first, c.last, true);
        EXPECT_STREQ(c.expected, s.GetString()) << c.text << " " << c.first << ".." << c.last;
        EXPECT_EQ(c.expectedCount, s.GetCount()) << c.text << " " << c.first << ".." << c.last;

        CCharString out("x");
        // GetSubString must produce the same result as AssignSubString, written into a separate
        // output string.
        CCharString(c.text).GetSubString(c.first, c.last, out);
        EXPECT_STREQ(c.expected, out.GetString());
    }

    const CCharString source("abcdef");
    CCharString left;
    // AssignLeft takes the first count characters and clamps larger counts, so 99 yields all six.
    left.AssignLeft(source, 2, true);
    EXPECT_STREQ("ab", left.GetString());
    left.AssignLeft(source, 99, true);
    EXPECT_STREQ("abcdef", left.GetString());
    // Although shrink is passed as false here, a count of 0 still frees the buffer, leaving
    // capacity 0.
    left.AssignLeft(source, 0, false);
    EXPECT_EQ(0, left.GetCount());
    EXPECT_EQ(0, left.GetCapacity()) << "count <= 0 clears with shrink forced on";
}

TEST(CharString, DetachAdoptAndDuplicateHandOverBuffers)
{
    CCharString s;
    char* text = new char[4];
    std::memcpy(text, "xyz", 4);
    // Adopt takes over the new[]-allocated buffer itself; count and capacity are both derived from
    // its text, 3 characters plus the terminator giving 4.
    s.Adopt(text);
    EXPECT_EQ(4, s.GetCount());
    EXPECT_EQ(4, s.GetCapacity());
    EXPECT_STREQ("xyz", s.GetString());

    // Duplicate returns a separate new[] copy, which the caller must delete[].
    char* copy = s.Duplicate();
    EXPECT_STREQ("xyz", copy);
    EXPECT_NE(copy, s.GetData());
    delete[] copy;

    // Detach hands back the very same pointer that was adopted and leaves the string empty and
    // without a buffer, so a second Detach returns null; after that, the test is responsible for
    // deleting the buffer.
    char* detached = s.Detach();
    EXPECT_EQ(text, detached);
    EXPECT_EQ(0, s.GetCount());
    EXPECT_EQ(nullptr, s.GetData());
    EXPECT_EQ(nullptr, s.Detach());
    delete[] detached;

    s.Adopt(nullptr);
    EXPECT_EQ(0, s.GetCount());
    // Even with no buffer, Duplicate returns an allocated empty text, which the caller must
    // delete[].
    char* none = s.Duplicate();
    EXPECT_STREQ("", none);
    delete[] none;

    // A buffer kept by Clear without shrink holds the old bytes: the copy must still be an
    // empty, terminated text.
    CCharString cleared("stale");
    cleared.Clear(false);
    char* fromCleared = cleared.Duplicate();
    EXPECT_STREQ("", fromCleared);
    delete[] fromCleared;
}

TEST(CharString, ToLowerAndGetAt)
{
    CCharString s("MiXeD 123");
    // Only letters change case; the space and the digits stay as they are.
    s.ToLower();
    EXPECT_STREQ("mixed 123", s.GetString());

    EXPECT_EQ('x', *s.GetAt(2));
    // Valid GetAt indices run from 0 through the length itself, so index 9 of this 9-character
    // text is the terminator, while 10 and -1 give null.
    EXPECT_EQ('\0', *s.GetAt(9)) << "the terminator position is addressable";
    EXPECT_EQ(nullptr, s.GetAt(10));
    EXPECT_EQ(nullptr, s.GetAt(-1));
    // A default string with no buffer still yields a readable terminator at index 0.
    EXPECT_EQ('\0', *CCharString().GetAt(0));
}

// ---------------------------------------------------------------------------------------------
// Searching

TEST(CharString, FindTable)
{
    struct Case
    {
        const char* text;
        char c;
        int32_t from;
        int32_t expected;
    };
    // The terminator counts as a searchable position, so '\0' in "abc" is found at 3; a start past
    // that position gives -1, and a negative start is read as 0.
    const Case cases[] = {
        {"abc", '\0', 0, 3}, // the terminator position counts
        {"abc", '\0', 4, -1}, {"abc", 'b', 0, 1},  {"abc", 'b', 2, -1}, {"abcb", 'b', 2, 3},
        {"abc", 'a', -5, 0},  {"abc", 'x', 0, -1}, {"", '\0', 0, 0},    {"", 'a', 0, -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.expected, CCharString(c.text).Find(c.c, c.from)) << c.text << " from " << c.from;
        // The static FindChar must agree with the member Find on every case, and it returns -1 for
        // a null text.
        EXPECT_EQ(c.expected, CCharString::FindChar(c.text, c.c, c.from)) << c.text << " from " << c.from;
    }
    EXPECT_EQ(-1, CCharString::FindChar(nullptr, 'a', 0));
}

TEST(CharString, FindStringTable)
{
    struct Case
    {
        const char* text;
        const char* pattern;
        int32_t from;
        int32_t expected;
    };
    // An empty pattern returns from itself, but only while from is below the length, so "" in ""
    // gives -1; a negative from is read as 0.
    const Case cases[] = {
        {"abcabc", "bc", 0, 1}, {"abcabc", "bc", 2, 4},  {"abcabc", "bc", 5, -1},
        {"abc", "", 1, 1},  // an empty pattern yields from
        {"abc", "", 3, -1}, // from >= length
        {"abc", "abc", 0, 0},   {"abc", "abcd", 0, -1},  {"abc", "x", 0, -1},
        {"", "", 0, -1},        {"abc", nullptr, 0, -1}, {"abc", "a", -3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CCharString(c.text).FindString(c.pattern, c.from))
            << c.text << " / " << (c.pattern ? c.pattern : "null") << " from " << c.from;
}

TEST(CharString, ReverseFindTable)
{
    struct Case
    {
        const char* text;
        char c;
        int32_t from;
        int32_t member;    // CCharString::ReverseFind: 0 means index 0
        int32_t onCString; // CCharString::ReverseFindChar: 0 means from the end
    };
    // The two variants differ only at from 0: the member searches index 0 alone, while the static
    // one searches from the end. For 'c' in "abcabc", this gives -1 for the member and 5 for the
    // static. A from of -1 means the end for both, and 99 is clamped.
    const Case cases[] = {
        {"abcabc", 'a', -1, 3, 3}, {"abcabc", 'a', 2, 0, 0}, {"abcabc", 'c', 0, -1, 5}, {"abcabc", 'a', 0, 0, 3},
        {"abc", 'b', 99, 1, 1},    {"abc", '\0', -1, 3, 3},  {"abc", 'x', -1, -1, -1},  {"", 'a', -1, -1, -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.member, CCharString(c.text).ReverseFind(c.c, c.from)) << c.text << " from " << c.from;
        EXPECT_EQ(c.onCString, CCharString::ReverseFindChar(c.text, c.c, c.from)) << c.text << " from " << c.from;
    }
    EXPECT_EQ(-1, CCharString::ReverseFindChar(nullptr, 'a', 0));
}

TEST(CharString, FindOneOfCountsTheRunFromTheStart)
{
    struct Case
    {
        const char* text;
        const char* characters;
        int32_t from;
        int32_t expected;
    };
    // The result is the number of characters from `from` up to the first character in the set, or
    // up to the end when none matches: in "abcd1" from 1, "bcd" precedes '1', giving 3. A from at
    // or past the length, an empty text or a null text gives -1.
    const Case cases[] = {
        {"x12", "0123456789", 1, 0}, // the run length counted from `from`
        {"x12", "0123456789", 0, 1},
        {"abcd1", "0123456789", 1, 3},
        {"abc", "xyz", 0, 3},
        {"abc", "a", 3, -1}, // from >= strlen
        {"", "a", 0, -1},
        {nullptr, "a", 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CCharString::FindOneOf(c.text, c.characters, c.from))
            << (c.text ? c.text : "null") << " from " << c.from;
}

TEST(CharString, CountOccurrencesIsNonOverlapping)
{
    // After each match the search resumes past it, so "aaaa" holds 2 matches and "aaa" only 1; an
    // empty or null pattern counts 0.
    EXPECT_EQ(2, CCharString("aaaa").CountOccurrences("aa"));
    EXPECT_EQ(1, CCharString("aaa").CountOccurrences("aa"));
    EXPECT_EQ(0, CCharString("abc").CountOccurrences(""));
    EXPECT_EQ(0, CCharString("abc").CountOccurrences(nullptr));
    EXPECT_EQ(3, CCharString("a.b.c.").CountOccurrences("."));
}

TEST(CharString, ReplaceTable)
{
    struct Case
    {
        const char* text;
        const char* pattern;
        const char* replacement;
        int32_t expectedCount;
        const char* expected;
    };
    // Matches are taken from left to right without overlap, so "aaa" with "aa" gives "ba"; a
    // missing pattern or a null replacement changes nothing and returns 0.
    const Case cases[] = {
        {"abab", "ab", "", 2, ""},
        {"aXa", "a", "aa", 2, "aaXaa"}, // the replacement is not searched again
        {"aaa", "aa", "b", 1, "ba"},
        {"hello world", "o", "0", 2, "hell0 w0rld"},
        {"{x}+{x}", "{x}", "value", 2, "value+value"},
        {"abc", "x", "y", 0, "abc"},
        {"abc", "", "y", 0, "abc"},
        {"abc", nullptr, "y", 0, "abc"},
        {"abc", "b", nullptr, 0, "abc"},
        {"abc", "abc", "", 1, ""},
    };
    for (const Case& c : cases)
    {
        CCharString s(c.text);
        EXPECT_EQ(c.expectedCount, s.Replace(c.pattern, c.replacement)) << c.text;
        EXPECT_STREQ(c.expected, s.GetString()) << c.text;
        // After a replacement that leaves some text, the test expects the buffer to be sized
        // exactly to the new count, e.g. "hell0 w0rld" has count 12 and capacity 12.
        if (c.expectedCount > 0 && c.expected[0] != '\0')
        {
            EXPECT_EQ(static_cast<int32_t>(std::strlen(c.expected)) + 1, s.GetCount());
            EXPECT_EQ(s.GetCount(), s.GetCapacity());
        }
    }

    CCharString cleared("abab");
    cleared.Replace("ab", "");
    // An empty result drops to count 0 rather than keeping count 1 for a terminator.
    EXPECT_EQ(0, cleared.GetCount()) << "a replacement that leaves nothing clears the string";

    CCharString noBuffer;
    EXPECT_EQ(0, noBuffer.Replace("a", "b"));
}

// ---------------------------------------------------------------------------------------------
// Comparing and parsing

TEST(CharString, ComparisonsReadNullAsEmpty)
{
    // A null argument compares as the empty text; comparisons are case-sensitive, and < orders
    // texts character by character, so "" precedes "a".
    const CCharString empty;
    EXPECT_TRUE(empty.Equals(nullptr));
    EXPECT_TRUE(empty.Equals(""));
    EXPECT_FALSE(empty.NotEquals(nullptr));
    EXPECT_TRUE(CCharString("abc").Equals("abc"));
    EXPECT_TRUE(CCharString("abc").NotEquals("ABC")) << "comparison is case-sensitive";
    EXPECT_TRUE(CCharString("abc") == CCharString("abc"));
    EXPECT_TRUE(CCharString("abc") != CCharString("abd"));
    EXPECT_TRUE(CCharString("abc") < CCharString("abd"));
    EXPECT_FALSE(CCharString("abd") < CCharString("abc"));
    EXPECT_TRUE(CCharString("") < CCharString("a"));
    EXPECT_FALSE(CCharString("a") < CCharString("a"));
}

TEST(CharString, HashAndEqualityFunctors)
{
    const CCharStringHash hash;
    EXPECT_EQ(0u, hash(CCharString()));
    // For "ab" the expected hash is 5 * 97 + 98 = 583, and the empty string hashes to 0.
    EXPECT_EQ(static_cast<size_t>(5 * 'a' + 'b'), hash(CCharString("ab")));
    // Characters are summed as signed bytes: 0xFF counts as -1.
    EXPECT_EQ(static_cast<size_t>(UINT64_MAX), hash(CCharString("\xff")));
    EXPECT_EQ(hash(CCharString("key")), hash(CCharString("key")));

    EXPECT_TRUE(CCharStringEquals()(CCharString("a"), CCharString("a")));
    EXPECT_FALSE(CCharStringEquals()(CCharString("a"), CCharString("A")));
    EXPECT_TRUE(CCharEquals()("a", "a"));
    EXPECT_FALSE(CCharEquals()("a", "b"));
}

TEST(CharString, ParseIntTable)
{
    struct Case
    {
        const char* text;
        int base;
        int32_t consumed;
        int value;
    };
    // The return value counts every character consumed, including leading spaces and the sign ("
    // 8" gives 3, "-17x" gives 3). With no digits the value is set to 0 and 0 is returned, and
    // values out of range saturate at INT_MAX or INT_MIN while every digit is still consumed.
    const Case cases[] = {
        {"42", 10, 2, 42},
        {"-17x", 10, 3, -17},
        {"  8", 10, 3, 8},
        {"ff", 16, 2, 255},
        {"50%", 10, 2, 50},
        {"x", 10, 0, 0},
        {"99999999999", 10, 11, INT_MAX},
        {"-99999999999", 10, 12, INT_MIN},
    };
    for (const Case& c : cases)
    {
        int value = 12345;
        EXPECT_EQ(c.consumed, CCharString::ParseInt(c.text, value, c.base)) << c.text;
        EXPECT_EQ(c.value, value) << c.text;
    }
    int untouched = 7;
    // A null text returns 0 and leaves the output variable unchanged.
    EXPECT_EQ(0, CCharString::ParseInt(nullptr, untouched, 10));
    EXPECT_EQ(7, untouched);
}

TEST(CharString, ParseDoubleAndToDouble)
{
    struct Case
    {
        const char* text;
        int32_t consumed;
        double value;
    };
    // Parsing stops at the first character that cannot continue a number, so "2.5e3abc" consumes 5
    // characters for 2500; text with no number stores 0.0 and consumes nothing.
    const Case cases[] = {
        {"2.5e3abc", 5, 2500.0}, {"0.5", 3, 0.5}, {"-1", 2, -1.0}, {"80%", 2, 80.0}, {"abc", 0, 0.0}, {"", 0, 0.0},
    };
    for (const Case& c : cases)
    {
        double value = 99.0;
        EXPECT_EQ(c.consumed, CCharString::ParseDouble(c.text, value)) << c.text;
        EXPECT_DOUBLE_EQ(c.value, value) << c.text;

        double viaString = 99.0;
        EXPECT_EQ(c.consumed > 0, CCharString(c.text).ToDouble(viaString)) << c.text;
        EXPECT_DOUBLE_EQ(c.value, viaString) << "the result is always stored: " << c.text;
    }
    double untouched = 7.0;
    EXPECT_EQ(0, CCharString::ParseDouble(nullptr, untouched));
    EXPECT_EQ(7.0, untouched);
}

// ---------------------------------------------------------------------------------------------
// Wildcards

TEST(CharString, MatchWildcardsTable)
{
    struct Case
    {
        const char* text;
        const char* pattern;
        bool caseSensitive;
        char terminator;
        bool expected;
    };
    // '*' matches any run, including an empty one, and the pattern must cover the whole text.
    // Against "abcbd", "a*bd" first fails when "*" stops before the first 'b' ("bc" against "bd")
    // and must retry at the second one. Asterisks in the text are matched like any other
    // character.
    const Case cases[] = {
        {"dsp.input1", "dsp.*", true, '\0', true},
        {"abc", "a*c*", true, '\0', true},
        {"abc", "*b", true, '\0', false},
        {"abc", "*c", true, '\0', true},
        {"ABC", "a*", false, '\0', true},
        {"ABC", "a*", true, '\0', false},
        {"dsp.x", "DSP.*", false, '\0', true},
        {"abc", "abc", true, '\0', true},
        {"abc", "ab", true, '\0', false},
        {"ab", "abc", true, '\0', false},
        {"", "*", true, '\0', true},
        {"", "", true, '\0', true},
        {"", "a", true, '\0', false},
        {"a", "", true, '\0', false},
        {"aab", "*ab", true, '\0', true},
        {"aaab", "*aab", true, '\0', true},
        {"abcbd", "a*bd", true, '\0', true},
        {"mississippi", "*sip*", true, '\0', true},
        {"mississippi", "*sip", true, '\0', false},
        {"output12", "output?2", true, '\0', false}, // no single-character wildcard
        {"a**b", "a**b", true, '\0', true},
        {"abc;def", "abc", true, ';', true}, // the terminator ends the text
        {"abc", "a*;xyz", true, ';', true},  // and the pattern
        {"abcz", "abcZ", false, 'Z', false}, // a terminator is an end, never a character
    };
    // A terminator ends both texts, and it is compared exactly even when matching ignores case: in
    // the 'Z' case, the text's 'z' is not an end, so the text runs one character past the pattern.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CCharString::MatchWildcards(c.text, c.pattern, c.caseSensitive, c.terminator))
            << "'" << c.text << "' against '" << c.pattern << "'";
    // A null text is matched as the empty text, which "*" covers.
    EXPECT_TRUE(CCharString::MatchWildcards(nullptr, "*"));
    EXPECT_TRUE(CCharString::HasWildcards("dsp.*"));
    EXPECT_FALSE(CCharString::HasWildcards("dsp.input"));
    EXPECT_FALSE(CCharString::HasWildcards(nullptr));
}

// ---------------------------------------------------------------------------------------------
// Formatting

TEST(CharString, FormatIntoReservedCapacity)
{
    CCharString s;
    s.Reserve(50, true);
    const int32_t capacity = s.GetCapacity();
    s.Format("line %d: ", 12);
    EXPECT_STREQ("line 12: ", s.GetString());
    EXPECT_EQ(10, s.GetCount());
    EXPECT_EQ(capacity, s.GetCapacity());
    // A second Format replaces the text rather than appending to it.
    s.Format("dsp.output%d", 3);
    EXPECT_STREQ("dsp.output3", s.GetString());
}

// Text longer than the reserved capacity must never be written past the buffer
// (AddressSanitizer guards the heap here); the string grows to hold all of it.
TEST(CharString, FormatLongOutputGrowsTheBuffer)
{
    const std::string longText(300, 'x');
    for (const char* initial : {static_cast<const char*>(nullptr), "", "abc"})
    {
        CCharString s(initial);
        // 300 characters plus "-42" make 303 characters, count 304, which is far more than any of
        // the initial buffers hold.
        s.Format("%s-%d", longText.c_str(), 42);
        EXPECT_EQ(longText + "-42", s.GetString());
        EXPECT_EQ(static_cast<int32_t>(longText.size()) + 4, s.GetCount());
        EXPECT_GE(s.GetCapacity(), s.GetCount());
    }
    CCharString exact;
    exact.Reserve(3, true); // capacity 4: "abcd" needs 5 bytes
    // Four characters need 5 bytes, one more than the capacity of 4, so Format must grow the
    // buffer here as well.
    exact.Format("%s", "abcd");
    EXPECT_STREQ("abcd", exact.GetString());
}

// ---------------------------------------------------------------------------------------------
// Tokenizer

std::vector<std::string> Tokens(const char* text, char separator)
{
    // The source string is kept in a local that lives for the whole function, and each token is
    // copied into a std::string to make the results comparable.
    const CCharString source(text);
    CStringTokenizer tokens(source, separator);
    std::vector<std::string> result;
    // Iteration goes First, then IsEnd, then Next; GetToken returns the current token.
    for (tokens.First(); !tokens.IsEnd(); tokens.Next())
        result.push_back(tokens.GetToken().GetString());
    return result;
}

TEST(StringTokenizer, TokenTable)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> expected;
    };
    // Each separator ends a token, so n separators give n + 1 tokens, with empty ones kept; only
    // an empty text yields no tokens at all.
    const Case cases[] = {
        {"a,,b", {"a", "", "b"}},
        {",a", {"", "a"}},
        {"a,b,", {"a", "b", ""}},
        {"", {}},
        {"abc", {"abc"}},
        {",", {"", ""}},
        {"one,two,three", {"one", "two", "three"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Tokens(c.text, ',')) << "'" << c.text << "'";
}

TEST(StringTokenizer, FirstStartsOver)
{
    const CCharString source("x;y");
    CStringTokenizer tokens(source, ';');
    tokens.First();
    tokens.Next();
    tokens.Next();
    EXPECT_TRUE(tokens.IsEnd());
    // Once past the last token, GetString reads as the empty text.
    EXPECT_STREQ("", tokens.GetString());
    // First rewinds to the first token even after the end has been reached.
    tokens.First();
    EXPECT_FALSE(tokens.IsEnd());
    EXPECT_STREQ("x", tokens.GetString());

    const CCharString empty;
    CStringTokenizer none(empty, ';');
    // On an empty source, First is already at the end.
    none.First();
    EXPECT_TRUE(none.IsEnd());
}

} // namespace
