/*
 * Implements the strict UTF-8 decoder and the UTF-8 and UTF-16 encoders. DecodeUTF8 reads one
 * sequence at a time. IsValidUTF8 and UTF8ToUTF16 walk the input by calling it repeatedly and
 * advancing by the returned size, so one malformed sequence fails the whole text. UTF16ToUTF8
 * joins surrogate pairs itself and hands the code points to AppendUTF8.
 */
#include "Platform/CoreFoundation/UTFCodec.h"

#include <cstdint>

namespace Platform::CoreFoundation::UTFCodec {

bool DecodeUTF8(const unsigned char* bytes, size_t length, char32_t& codePoint, size_t& size)
{
    if (length == 0)
        return false;
    const unsigned char lead = bytes[0];
    if (lead < 0x80)
    {
        codePoint = lead;
        size = 1;
        return true;
    }
    size_t extra;
    char32_t value;
    char32_t minimum;
    // The lead byte's high bits set the length: 110xxxxx for 2 bytes, 1110xxxx for 3, 11110xxx for
    // 4. Each length has the smallest value it may encode.
    if ((lead & 0xE0) == 0xC0)
        extra = 1, value = lead & 0x1F, minimum = 0x80;
    else if ((lead & 0xF0) == 0xE0)
        extra = 2, value = lead & 0x0F, minimum = 0x800;
    else if ((lead & 0xF8) == 0xF0)
        extra = 3, value = lead & 0x07, minimum = 0x10000;
    else
        return false; // a continuation byte or 0xF8..0xFF as lead
    // A sequence needs extra + 1 bytes, so a 2-byte lead with only one byte left fails.
    if (length <= extra)
        return false; // cut short
    for (size_t k = 1; k <= extra; ++k)
    {
        if (!IsContinuationByte(bytes[k]))
            return false;
        // Six payload bits per continuation byte: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        value = (value << 6) | (bytes[k] & 0x3F);
    }
    // Overlong forms fall below the minimum, e.g. C0 80 decodes to 0, which is less than 0x80. F4
    // 90 80 80 decodes to 0x110000, which is too large.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return false; // overlong form, beyond Unicode, or a surrogate
    codePoint = value;
    size = extra + 1;
    return true;
}

bool IsValidUTF8(const unsigned char* bytes, size_t length, size_t* utf16Length)
{
    size_t units = 0;
    for (size_t i = 0; i < length;)
    {
        char32_t codePoint;
        size_t size;
        if (!DecodeUTF8(bytes + i, length - i, codePoint, size))
            return false;
        // Code points from U+10000 up need a surrogate pair, which is two units.
        units += codePoint >= 0x10000 ? 2 : 1;
        i += size;
    }
    if (utf16Length != nullptr)
        *utf16Length = units;
    return true;
}

bool UTF8ToUTF16(const char* bytes, size_t length, std::u16string& units)
{
    units.clear();
    const auto* text = reinterpret_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < length;)
    {
        char32_t codePoint;
        size_t size;
        if (!DecodeUTF8(text + i, length - i, codePoint, size))
        {
            // Cleared so that a failure never leaves a partial result.
            units.clear();
            return false;
        }
        AppendUTF16(codePoint, units);
        i += size;
    }
    return true;
}

std::string UTF16ToUTF8(const char16_t* units, size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i)
    {
        const char16_t unit = units[i];
        // A high surrogate followed by a low one joins into one code point: D83D DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000)
        {
            AppendUTF8(0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00), text);
            ++i;
        }
        else if (unit >= 0xD800 && unit < 0xE000)
            AppendUTF8(kReplacementCharacter, text);
        else
            AppendUTF8(unit, text);
    }
    return text;
}

void AppendUTF8(char32_t c, std::string& text)
{
    // The thresholds 0x80, 0x800 and 0x10000 pick 1, 2, 3 or 4 bytes. The lead byte carries the
    // length bits and each following byte carries 6 bits.
    if (c < 0x80)
        text += char(c);
    else if (c < 0x800)
    {
        text += char(0xC0 | (c >> 6));
        text += char(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        text += char(0xE0 | (c >> 12));
        text += char(0x80 | ((c >> 6) & 0x3F));
        text += char(0x80 | (c & 0x3F));
    }
    else
    {
        text += char(0xF0 | (c >> 18));
        text += char(0x80 | ((c >> 12) & 0x3F));
        text += char(0x80 | ((c >> 6) & 0x3F));
        text += char(0x80 | (c & 0x3F));
    }
}

void AppendUTF16(char32_t c, std::u16string& units)
{
    if (c >= 0x10000)
    {
        // The remaining 20 bits split 10 and 10: 0x1F600 becomes 0xF600, giving D800 + 0x3D = D83D
        // and DC00 + 0x200 = DE00.
        c -= 0x10000;
        units.push_back(char16_t(0xD800 + (c >> 10)));
        units.push_back(char16_t(0xDC00 + (c & 0x3FF)));
    }
    else
    {
        units.push_back(char16_t(c));
    }
}

} // namespace Platform::CoreFoundation::UTFCodec
