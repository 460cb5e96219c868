#pragma once

#include "Tavro/Core/CExpGrowthStrategy.h"
#include "Tavro/Core/TDynamicVector.h"
#include "Tavro/Core/TMemoryCopier.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Tavro::Core {

// The framework string: a growable array of characters whose count includes the terminating
// NUL (a text of length L has count L + 1). A count below 2 is the empty string: its text
// reads as a shared constant "" whatever the buffer holds (the buffer may be null).
//
// Every name, path, message and label of the system is one of these. Searches, cuts and
// comparisons below are byte-wise; ToLower, ToDouble, ParseDouble and ParseInt use the
// process's current C locale (a comma-decimal LC_NUMERIC changes how "0.5" parses).
//
// A "shrink" argument is passed to the vector's count change: without it the buffer is kept
// when the text gets shorter, with it the buffer may be reallocated smaller.
//
// Texts handed in may point into this string's own buffer (s.Append(s) is fine), except for
// the arguments of Format.
//
// Not synchronised: one thread at a time. Nothing here throws except allocation failure.
class CCharString : public TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier<char>>
{
public:
    using TVector = TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier<char>>;

    // ------------------------------------------------------------------------------------
    // Construction. Null gives count 0 and no buffer; "" gives count 1 (capacity 4).
    CCharString() = default;
    CCharString(const char* text); // NOLINT: implicit on purpose, strings are built from literals
    CCharString(const CCharString& other);
    CCharString& operator=(const char* text);
    CCharString& operator=(const CCharString& other);
    ~CCharString() override = default;

    // ------------------------------------------------------------------------------------
    // Reading.

    // The text, never null: "" when the count is below 2, else the buffer.
    const char* GetString() const { return m_count < 2 ? s_empty : m_data; }
    const char* GetBuffer() const { return GetString(); }

    // count - 1, 0 when the count is 0 or less.
    int32_t GetLength() const { return m_count > 0 ? m_count - 1 : 0; }

    // Pointer to the character at index for 0 <= index <= length (index == length points at
    // the terminator), null otherwise.
    const char* GetAt(int32_t index) const;

    // First index >= from holding c, scanning up to and including the terminator position
    // (so Find('\0', 0) is the length); -1 when none or when from > length. A negative from
    // is read as 0.
    int32_t Find(char c, int32_t from = 0) const;

    // Index of the first occurrence of pattern starting at or after from; an empty pattern
    // yields from. -1 when from >= length, for a null pattern, or when not found.
    int32_t FindString(const char* pattern, int32_t from = 0) const;

    // Scans down from `from` (from the length when from < 0 or from > length) to index 0 and
    // returns the first index holding c, or -1. Unlike ReverseFindChar, from == 0 looks at
    // index 0 only.
    int32_t ReverseFind(char c, int32_t from = -1) const;

    // Number of non-overlapping occurrences, left to right; 0 for a null or empty pattern.
    int32_t CountOccurrences(const char* pattern) const;

    // strcmp of the text with text; null reads as "".
    bool Equals(const char* text) const;
    bool NotEquals(const char* text) const { return !Equals(text); }
    bool operator==(const CCharString& other) const;
    bool operator!=(const CCharString& other) const { return !(*this == other); }
    bool operator<(const CCharString& other) const;

    // strtod of the text (current C locale). The result is always stored; true when at least
    // one character was consumed.
    bool ToDouble(double& out) const;

    // A new array copy of the stored bytes (the count, at least one byte), always
    // NUL-terminated; a one-byte "" when there is no buffer. The caller frees it with
    // delete[].
    char* Duplicate() const;

    // Assigns characters first..last (inclusive) of this string into out, with shrink.
    void GetSubString(int32_t first, int32_t last, CCharString& out) const;

    // ------------------------------------------------------------------------------------
    // Changing. May allocate.

    // Null clears (with shrink forced on); otherwise the text and its terminator are copied in
    // (the old content is not carried over). The string form assigns the other's text.
    void Assign(const char* text, bool shrink = true);
    void Assign(const CCharString& other, bool shrink = true);

    // Appends a C string (null or "" changes nothing) or another string (appending "" to a
    // count-0 string leaves count 1, still empty).
    void Append(const char* text, bool shrink = false);
    void Append(const CCharString& other, bool shrink = false);

    // Appends exactly n bytes (they may hold NULs) and a terminator. n < 0 changes nothing.
    void AppendChars(const char* bytes, int32_t n, bool shrink = false);

    // Inserts text before index at (at == length appends). Null text, at < 0 or
    // at > length: nothing.
    void Insert(const char* text, int32_t at);

    // Replaces every non-overlapping occurrence of pattern, left to right, and returns how
    // many were replaced. A replacement is not searched again. A null or empty pattern, a
    // null replacement or a string without buffer changes nothing and returns 0.
    int32_t Replace(const char* pattern, const char* replacement);

    // Count 0.
    void Clear(bool shrink = false);

    // Makes room for `length` characters plus terminator and keeps the text; the count is put
    // back afterwards (to 1 when it was 0 or less). Never cuts the current text: a length
    // below it is read as the current length.
    void Reserve(int32_t length, bool shrink = false);

    // Ends the text at index at (a negative at is read as 0) when at < length; else nothing.
    void Truncate(int32_t at, bool shrink = false);

    // Every character through the C library's tolower (current C locale), in place.
    void ToLower();

    // Characters first..last (inclusive) of source. first >= the source's length clears with
    // shrink forced on; a last beyond the source is read as its last character; an empty
    // range clears with the given flag. A negative first is read as 0.
    void AssignSubString(const CCharString& source, int32_t first, int32_t last, bool shrink = true);

    // The first `count` characters of source (all of it when count exceeds its length);
    // count <= 0 clears with shrink forced on.
    void AssignLeft(const CCharString& source, int32_t count, bool shrink = true);

    // printf-style formatting into the buffer from its start; the count becomes the text's
    // length + 1 (no shrink). The buffer grows when the text does not fit the reserved
    // capacity, so it is never written past. An encoding error leaves the string empty.
    // The arguments must not point into this string.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Hands the buffer (may be null) to the caller, who frees it with delete[]; the string is
    // left with no buffer and count 0.
    char* Detach();

    // Frees the buffer and takes heapText (allocated with new[]); count and capacity become
    // strlen + 1 (0 for null).
    void Adopt(char* heapText);

    // ------------------------------------------------------------------------------------
    // Helpers on C strings. A null text reads as "" except where said.

    static int32_t Length(const char* text);

    // -1 for a null text or when from > strlen; else the first index from `from` up to and
    // including the terminator position that holds c, or -1. A negative from is read as 0.
    static int32_t FindChar(const char* text, char c, int32_t from = 0);

    // Scans down from `from` (from strlen when from <= 0 or from > strlen: 0 means "from the
    // end") to index 0; -1 when none or for a null text.
    static int32_t ReverseFindChar(const char* text, char c, int32_t from = 0);

    // -1 for a null text or when from >= strlen; else the length of the run starting at from
    // (counted from from) that holds none of `characters`.
    static int32_t FindOneOf(const char* text, const char* characters, int32_t from = 0);

    // strtod / strtol (current C locale); the result is stored and the number of characters
    // consumed returned. A null text returns 0 and stores nothing. ParseInt saturates at the
    // int range.
    static int32_t ParseDouble(const char* text, double& out);
    static int32_t ParseInt(const char* text, int& out, int base = 10);

    // True when text is not null and holds "*".
    static bool HasWildcards(const char* text);

    // Whole-text match of text against pattern, where "*" matches any run of characters (none
    // included) and every other character matches itself. Both end at their NUL or at
    // `terminator`. Without case sensitivity A-Z compare as a-z (ASCII only). Null reads as "".
    static bool MatchWildcards(const char* text, const char* pattern, bool caseSensitive = true,
                               char terminator = '\0');

private:
    // Copies n bytes and a terminator in place of the text; bytes may point into this
    // string.
    void AssignChars(const char* bytes, int32_t n, bool shrink);

    // True when p points into this string's allocated buffer.
    bool Overlaps(const char* p) const
    {
        return p != nullptr && m_data != nullptr && p >= m_data && p < m_data + m_capacity;
    }

    static const char s_empty[1];
};

// Hash of a string's text for hash maps keyed by CCharString: h = 5 * h + c over the
// characters as signed 8-bit values, on an unsigned 64-bit h.
class CCharStringHash
{
public:
    size_t operator()(const CCharString& s) const
    {
        uint64_t h = 0;
        for (const char* p = s.GetString(); *p != '\0'; ++p)
            h = 5 * h + static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(*p)));
        return static_cast<size_t>(h);
    }
};

// Equal texts.
class CCharStringEquals
{
public:
    bool operator()(const CCharString& a, const CCharString& b) const { return a == b; }
};

// Equal C strings by strcmp (neither may be null).
class CCharEquals
{
public:
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) == 0; }
};

} // namespace Tavro::Core
