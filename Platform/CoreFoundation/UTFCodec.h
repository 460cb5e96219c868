#pragma once

// The one UTF-8/UTF-16 codec of the platform stand-ins and the framework (ours, not a Core
// Foundation call). Strict in the Unicode sense: a UTF-8 sequence is refused when it is cut
// short, has a byte that is not a continuation where one is due, is an overlong form (C0 80
// for U+0000 included), encodes a surrogate (U+D800..U+DFFF) or lies past U+10FFFF. U+0000
// itself is one valid byte: the functions take a length and never stop at a NUL, so bytes
// after an embedded NUL are checked like any other. No allocation beyond the output strings;
// any thread.

#include <cstddef>
#include <string>

#define UTF_CODEC_EXPORT __attribute__((visibility("default")))

namespace Platform::CoreFoundation::UTFCodec {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point of the UTF-8 sequence at the start of bytes[0, length) and its size in
// bytes; false (outputs untouched) when the sequence is malformed or length is 0.
UTF_CODEC_EXPORT bool DecodeUTF8(const unsigned char* bytes, size_t length, char32_t& codePoint, size_t& size);

// Whether bytes[0, length) is UTF-8; counts the UTF-16 units of valid text into
// *utf16Length (when not null).
UTF_CODEC_EXPORT bool IsValidUTF8(const unsigned char* bytes, size_t length, size_t* utf16Length = nullptr);

// The UTF-16 units of UTF-8 text; false and units empty when the text is not UTF-8.
UTF_CODEC_EXPORT bool UTF8ToUTF16(const char* bytes, size_t length, std::u16string& units);

// The UTF-8 form of UTF-16 units; a unit of a broken surrogate pair becomes U+FFFD, so that
// it still counts as one character.
UTF_CODEC_EXPORT std::string UTF16ToUTF8(const char16_t* units, size_t count);

// Appends the UTF-8 (one to four bytes) or UTF-16 (one unit or a surrogate pair) form of a
// code point, which must be at most U+10FFFF and not a surrogate.
UTF_CODEC_EXPORT void AppendUTF8(char32_t codePoint, std::string& text);
UTF_CODEC_EXPORT void AppendUTF16(char32_t codePoint, std::u16string& units);

// ---- Stepping through text already known to be UTF-8

// Whether byte continues a sequence (10xxxxxx) rather than starting one.
inline bool IsContinuationByte(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The size of the sequence that lead starts: 1 below 0x80 (and for a byte that cannot lead),
// else 2, 3 or 4 by its high bits.
inline size_t SequenceSize(unsigned char lead)
{
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

} // namespace Platform::CoreFoundation::UTFCodec
