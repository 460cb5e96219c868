/*
 * A C string kept in a char vector whose elements are the text's bytes and then one terminator, so
 * a count of 0 or 1 both read as empty and the terminator sits at count - 1. Operations that
 * rewrite the whole text change the count through the vector's non-copying face, while appends and
 * inserts keep the content and write over the old terminator. Before any count change that may
 * move the buffer, an argument that lies inside this string's own buffer is copied out. The static
 * helpers work on plain C strings and treat null as empty, or return -1 or 0.
 */
#include "Tavro/Core/CCharString.h"

#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Tavro::Core {

const char CCharString::s_empty[1] = {'\0'};

namespace {

// The vector's count change that does not carry the old content: used where the whole
// text is rewritten anyway, so a reallocation need not copy.
using TNCVector = TNCDynamicVector<char, CExpGrowthStrategy>;

int32_t StrLen(const char* text)
{
    // Null counts as length 0, so callers can pass null texts straight through.
    return text != nullptr ? static_cast<int32_t>(std::strlen(text)) : 0;
}

} // namespace

// ----------------------------------------------------------------------------------------
// Construction

CCharString::CCharString(const char* text)
{
    // A null text leaves the default, empty string.
    if (text != nullptr)
        AssignChars(text, StrLen(text), true);
}

// The base is built empty and only the other's text is copied in.
CCharString::CCharString(const CCharString& other) : TVector()
{
    const char* text = other.GetString();
    AssignChars(text, StrLen(text), true);
}

CCharString& CCharString::operator=(const char* text)
{
    Assign(text, true);
    return *this;
}

CCharString& CCharString::operator=(const CCharString& other)
{
    Assign(other, true);
    return *this;
}

// ----------------------------------------------------------------------------------------
// Reading

const char* CCharString::GetAt(int32_t index) const
{
    // An index equal to the length is allowed and points at the terminator; anything outside
    // 0..length gives null.
    if (index < 0 || index > GetLength())
        return nullptr;
    return GetString() + index;
}

int32_t CCharString::Find(char c, int32_t from) const
{
    return FindChar(GetString(), c, from);
}

int32_t CCharString::FindString(const char* pattern, int32_t from) const
{
    const int32_t length = GetLength();
    if (pattern == nullptr)
        return -1;
    // A negative start reads as 0. A start at or past the end finds nothing, even for an empty
    // pattern, which otherwise matches at the start: "abc" with "" from 1 gives 1.
    if (from < 0)
        from = 0;
    if (from >= length)
        return -1;
    if (*pattern == '\0')
        return from;
    const char* text = GetString();
    const char* hit = std::strstr(text + from, pattern);
    return hit != nullptr ? static_cast<int32_t>(hit - text) : -1;
}

int32_t CCharString::ReverseFind(char c, int32_t from) const
{
    const int32_t length = GetLength();
    const char* text = GetString();
    // A start below 0 or past the end begins at the terminator, so searching for '\0' returns the
    // length; the scan runs down to index 0.
    for (int32_t i = (from < 0 || from > length) ? length : from; i >= 0; --i)
    {
        if (text[i] == c)
            return i;
    }
    return -1;
}

int32_t CCharString::CountOccurrences(const char* pattern) const
{
    if (pattern == nullptr || *pattern == '\0')
        return 0;
    const size_t patternLength = std::strlen(pattern);
    int32_t count = 0;
    // Counts non-overlapping hits, resuming after each whole match: "aaaa" holds "aa" twice, not
    // three times. Replace sizes its buffer by this count.
    for (const char* hit = std::strstr(GetString(), pattern); hit != nullptr;
         hit = std::strstr(hit + patternLength, pattern))
        ++count;
    return count;
}

bool CCharString::Equals(const char* text) const
{
    return std::strcmp(GetString(), text != nullptr ? text : "") == 0;
}

bool CCharString::operator==(const CCharString& other) const
{
    return std::strcmp(GetString(), other.GetString()) == 0;
}

bool CCharString::operator<(const CCharString& other) const
{
    return std::strcmp(GetString(), other.GetString()) < 0;
}

bool CCharString::ToDouble(double& out) const
{
    const char* text = GetString();
    char* end = nullptr;
    out = std::strtod(text, &end);
    // True when strtod consumed at least one character; text after the number does not make it
    // fail, so "2.5px" gives 2.5 and true.
    return end != text;
}

char* CCharString::Duplicate() const
{
    // A new[] buffer that the caller frees with delete[]: the whole vector with its terminator, or
    // a lone terminator when there is no text.
    const int32_t size = m_data != nullptr && m_count > 1 ? m_count : 1;
    char* copy = new char[size];
    if (size > 1)
        std::memcpy(copy, m_data, static_cast<size_t>(size));
    // A buffer left behind by Clear without shrink holds stale bytes: never hand them out
    // unterminated.
    copy[size - 1] = '\0';
    return copy;
}

void CCharString::GetSubString(int32_t first, int32_t last, CCharString& out) const
{
    out.AssignSubString(*this, first, last, true);
}

// ----------------------------------------------------------------------------------------
// Changing

void CCharString::AssignChars(const char* bytes, int32_t n, bool shrink)
{
    if (Overlaps(bytes))
    {
        // The count change below may free the buffer that the bytes live in.
        CCharString copy;
        copy.AppendChars(bytes, n, false);
        AssignChars(copy.m_data, n, shrink);
        return;
    }
    // The non-copying count change is enough here, because all n bytes and the terminator are
    // written next.
    TNCVector::SetCount(n + 1, shrink);
    if (n > 0)
        std::memcpy(m_data, bytes, static_cast<size_t>(n));
    m_data[n] = '\0';
}

void CCharString::Assign(const char* text, bool shrink)
{
    if (text == nullptr)
    {
        // A null text empties the string with shrinking, whatever shrink says.
        Clear(true);
        return;
    }
    AssignChars(text, StrLen(text), shrink);
}

void CCharString::Assign(const CCharString& other, bool shrink)
{
    const char* text = other.GetString();
    AssignChars(text, StrLen(text), shrink);
}

void CCharString::Append(const char* text, bool shrink)
{
    if (text == nullptr || *text == '\0')
        return;
    // Text inside this buffer is copied first, since the count change may move the buffer.
    if (Overlaps(text))
    {
        const CCharString copy(text);
        Append(copy.GetString(), shrink);
        return;
    }
    const int32_t n = StrLen(text);
    // Writing starts on the old terminator, or at 0 for a string without one, and the n + 1 bytes
    // copied bring the new terminator: "ab" (count 3) plus "cd" gives count 5.
    const int32_t at = m_count > 1 ? m_count - 1 : 0;
    SetCount(at + n + 1, shrink);
    std::memcpy(m_data + at, text, static_cast<size_t>(n) + 1);
}

void CCharString::Append(const CCharString& other, bool shrink)
{
    if (&other == this)
    {
        // Appending itself would read the buffer while it grows, so a copy is appended instead.
        const CCharString copy(other);
        Append(copy, shrink);
        return;
    }
    // The count with a terminator slot ensured; the other's text starts on that slot.
    const int32_t base = m_count > 1 ? m_count : 1;
    const int32_t n = other.GetLength();
    SetCount(base + n, shrink);
    std::memcpy(m_data + base - 1, other.GetString(), static_cast<size_t>(n) + 1);
}

void CCharString::AppendChars(const char* bytes, int32_t n, bool shrink)
{
    // A negative count, or a null source with bytes to copy, changes nothing; n of 0 still gives
    // the string a terminator.
    if (n < 0 || (n > 0 && bytes == nullptr))
        return;
    if (n > 0 && Overlaps(bytes))
    {
        CCharString copy;
        copy.AppendChars(bytes, n, false);
        AppendChars(copy.m_data, n, shrink);
        return;
    }
    const int32_t at = m_count > 1 ? m_count - 1 : 0;
    SetCount(at + n + 1, shrink);
    if (n > 0)
        std::memcpy(m_data + at, bytes, static_cast<size_t>(n));
    m_data[at + n] = '\0';
}

void CCharString::Insert(const char* text, int32_t at)
{
    const int32_t length = GetLength();
    // at may equal the length, which appends; a null or empty text or a position outside 0..length
    // changes nothing.
    if (text == nullptr || at < 0 || at > length || *text == '\0')
        return;
    if (Overlaps(text))
    {
        const CCharString copy(text);
        Insert(copy.GetString(), at);
        return;
    }
    const int32_t n = StrLen(text);
    // A string of count 0 still needs room for its terminator.
    SetCount((m_count > 1 ? m_count : 1) + n, false);
    // Moves the tail up by n without its terminator, which is rewritten at the new end below.
    std::memmove(m_data + at + n, m_data + at, static_cast<size_t>(length - at));
    std::memcpy(m_data + at, text, static_cast<size_t>(n));
    m_data[length + n] = '\0';
}

int32_t CCharString::Replace(const char* pattern, const char* replacement)
{
    // A string without a buffer has nothing to replace.
    if (pattern == nullptr || *pattern == '\0' || replacement == nullptr || m_data == nullptr)
        return 0;
    const int32_t occurrences = CountOccurrences(pattern);
    if (occurrences == 0)
        return 0;

    const char* text = GetString();
    const int32_t length = GetLength();
    const int32_t patternLength = StrLen(pattern);
    const int32_t replacementLength = StrLen(replacement);
    // Computed in 64 bits so the product cannot overflow int32_t: "a-b-c" with "-" replaced by
    // "::" gives 5 + 2 * 1 = 7.
    const int64_t newLength =
        static_cast<int64_t>(length) + static_cast<int64_t>(occurrences) * (replacementLength - patternLength);
    if (newLength == 0)
    {
        Clear(true);
        return occurrences;
    }

    // Built in a fresh buffer: pattern and replacement may point into this string.
    char* result = new char[static_cast<size_t>(newLength) + 1];
    char* write = result;
    const char* read = text;
    const char* end = text + length;
    // The same non-overlapping scan as CountOccurrences, so exactly the counted hits are replaced
    // and the result fills the buffer.
    while (read < end)
    {
        const char* hit = std::strstr(read, pattern);
        if (hit == nullptr)
            break;
        std::memcpy(write, read, static_cast<size_t>(hit - read));
        write += hit - read;
        std::memcpy(write, replacement, static_cast<size_t>(replacementLength));
        write += replacementLength;
        read = hit + patternLength;
    }
    // Copies the rest after the last hit together with its terminator.
    std::memcpy(write, read, static_cast<size_t>(end - read) + 1);
    // The string takes the new buffer, and Adopt frees the old one.
    Adopt(result);
    return occurrences;
}

void CCharString::Clear(bool shrink)
{
    SetCount(0, shrink);
}

void CCharString::Reserve(int32_t length, bool shrink)
{
    const int32_t oldCount = m_count;
    if (length < GetLength())
        length = GetLength();
    // Grows to hold length characters and a terminator, then sets the count back to the old one
    // (at least 1) without shrinking; a string that had count 0 gets a fresh terminator.
    SetCount(length + 1, shrink);
    SetCount(oldCount > 0 ? oldCount : 1, false);
    if (oldCount <= 0)
        m_data[0] = '\0';
}

void CCharString::Truncate(int32_t at, bool shrink)
{
    if (at < 0)
        at = 0;
    // Only a position inside the text shortens it: "hello" cut at 2 keeps "he".
    if (at >= GetLength())
        return;
    SetCount(at + 1, shrink);
    m_data[at] = '\0';
}

void CCharString::ToLower()
{
    const int32_t length = GetLength();
    // A count of 0 or 1 holds no characters; each byte goes through unsigned char so bytes above
    // 127 are valid tolower arguments.
    if (m_count < 2)
        return;
    for (int32_t i = 0; i < length; ++i)
        m_data[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(m_data[i])));
}

void CCharString::AssignSubString(const CCharString& source, int32_t first, int32_t last, bool shrink)
{
    const int32_t length = source.GetLength();
    if (first < 0)
        first = 0;
    // A start at or past the end empties the string with shrinking; a range ending before its
    // start empties it honouring shrink.
    if (first >= length)
    {
        Clear(true);
        return;
    }
    // last is inclusive and clamped to the final character: "hello" with 1 and 3 gives "ell", with
    // 1 and 99 gives "ello".
    const int32_t end = last < length - 1 ? last : length - 1;
    if (end < first)
    {
        Clear(shrink);
        return;
    }
    AssignChars(source.GetString() + first, end - first + 1, shrink);
}

void CCharString::AssignLeft(const CCharString& source, int32_t count, bool shrink)
{
    // A count of 0 or below empties the string; a count beyond the source takes the whole source.
    if (count <= 0)
    {
        Clear(true);
        return;
    }
    const int32_t length = source.GetLength();
    AssignChars(source.GetString(), count < length ? count : length, shrink);
}

void CCharString::Format(const char* format, ...)
{
    if (format == nullptr)
        return;
    va_list args;
    va_start(args, format);
    va_list retry;
    // The first vsnprintf uses up args; the copy serves the retry.
    va_copy(retry, args);
    // The first try writes into the current buffer, sized by the capacity; with a capacity of 0
    // vsnprintf writes nothing and only reports the length needed.
    const int n = std::vsnprintf(m_data, static_cast<size_t>(m_capacity), format, args);
    va_end(args);
    // An encoding error leaves the string empty.
    if (n < 0)
    {
        va_end(retry);
        Clear(false);
        return;
    }
    if (n >= m_capacity)
    {
        // The caller reserved too little: grow rather than write past the buffer.
        TNCVector::SetCount(n + 1, false);
        std::vsnprintf(m_data, static_cast<size_t>(n) + 1, format, retry);
    }
    va_end(retry);
    // The count follows the text actually written, which may be shorter than the capacity.
    SetCount(StrLen(m_data) + 1, false);
}

char* CCharString::Detach()
{
    // The caller now owns the buffer, null when there was none; the string is left with no buffer
    // and count and capacity 0.
    char* buffer = m_data;
    m_data = nullptr;
    m_count = 0;
    m_capacity = 0;
    return buffer;
}

void CCharString::Adopt(char* heapText)
{
    // Adopting the current buffer again keeps it alive; count and capacity both become the text's
    // length plus one, and null leaves the string empty.
    if (heapText != m_data)
        delete[] m_data;
    m_data = heapText;
    m_count = heapText != nullptr ? StrLen(heapText) + 1 : 0;
    m_capacity = m_count;
}

// ----------------------------------------------------------------------------------------
// Helpers on C strings

int32_t CCharString::Length(const char* text)
{
    return StrLen(text);
}

int32_t CCharString::FindChar(const char* text, char c, int32_t from)
{
    if (text == nullptr)
        return -1;
    const int32_t length = StrLen(text);
    // A start equal to the length is allowed and reaches the terminator.
    if (from < 0)
        from = 0;
    if (from > length)
        return -1;
    // Scans length - from + 1 bytes so the terminator is included: searching for '\0' returns the
    // length.
    const void* hit = std::memchr(text + from, c, static_cast<size_t>(length - from) + 1);
    return hit != nullptr ? static_cast<int32_t>(static_cast<const char*>(hit) - text) : -1;
}

int32_t CCharString::ReverseFindChar(const char* text, char c, int32_t from)
{
    if (text == nullptr)
        return -1;
    const int32_t length = StrLen(text);
    // A start of 0 or below, or past the end, begins at the terminator, unlike ReverseFind, which
    // begins at 0 for a start of 0.
    for (int32_t i = (from <= 0 || from > length) ? length : from; i >= 0; --i)
    {
        if (text[i] == c)
            return i;
    }
    return -1;
}

int32_t CCharString::FindOneOf(const char* text, const char* characters, int32_t from)
{
    if (text == nullptr)
        return -1;
    if (from < 0)
        from = 0;
    if (from >= StrLen(text))
        return -1;
    // The result counts from `from`, not from the start of text: the run of characters before the
    // first one found in characters, or the rest's length when none occurs; a null set matches
    // nothing.
    return static_cast<int32_t>(std::strcspn(text + from, characters != nullptr ? characters : ""));
}

int32_t CCharString::ParseDouble(const char* text, double& out)
{
    if (text == nullptr)
        return 0;
    char* end = nullptr;
    out = std::strtod(text, &end);
    // Returns how many characters strtod consumed; 0 means no number was read.
    return static_cast<int32_t>(end - text);
}

int32_t CCharString::ParseInt(const char* text, int& out, int base)
{
    if (text == nullptr)
        return 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, base);
    // long is wider than int here: saturate rather than wrap.
    out = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
    return static_cast<int32_t>(end - text);
}

bool CCharString::HasWildcards(const char* text)
{
    // Only '*' is a wildcard.
    return text != nullptr && std::strchr(text, '*') != nullptr;
}

// '*' matches any run, empty included, and every other pattern character matches one text
// character, with A-Z folded to a-z when not case-sensitive. Both strings end at '\0' or at
// terminator: "abc" matches "*c", and "ab,x" with ',' as terminator reads as "ab".
bool CCharString::MatchWildcards(const char* text, const char* pattern, bool caseSensitive, char terminator)
{
    const char* t = text != nullptr ? text : "";
    const char* p = pattern != nullptr ? pattern : "";
    auto ended = [terminator](const char* s) { return *s == '\0' || *s == terminator; };
    auto fold = [caseSensitive](char c) {
        return (!caseSensitive && c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    // A pattern that has ended never matches a text character.
    auto same = [&](const char* a, const char* b) { return !ended(b) && fold(*a) == fold(*b); };

    // One backtrack point: the most recent "*", with the text position it started at.
    const char* backText = nullptr;
    const char* backPattern = nullptr;
    for (;;)
    {
        // The text has run out: trailing stars still match empty; otherwise the last star's tail
        // restarts one text character later.
        if (ended(t))
        {
            if (ended(p))
                return true;
            if (*p == '*')
            {
                ++p;
                continue;
            }
            if (backPattern == nullptr || ended(backText))
                return false;
            t = backText;
            ++backText;
            p = backPattern;
            continue;
        }
        if (*p == '*')
        {
            // A star closing the pattern matches whatever text remains.
            if (ended(p + 1))
                return true;
            // Remembers this star, so that a later mismatch sends the pattern back to the
            // character after it.
            backText = t;
            backPattern = p + 1;
            ++p;
            continue;
        }
        if (same(t, p))
        {
            ++t;
            ++p;
            continue;
        }
        if (backPattern == nullptr)
            return false;
        // On a mismatch after a star, the pattern returns to the star's tail and tries it on the
        // current text character before moving on: "aXa" with "*a" fails at X, then matches the
        // last a.
        if (p != backPattern)
        {
            p = backPattern;
            if (same(t, p))
                ++p;
        }
        ++t;
    }
}

} // namespace Tavro::Core
