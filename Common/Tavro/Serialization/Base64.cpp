#include "Tavro/Serialization/Base64.h"

#include <climits>
#include <cstddef>
#include <cstring>

namespace Tavro::Serialization {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const char kPad = '=';

// The six bits of one character. Stored files may hold hand-edited text, so nothing is
// rejected: unknown characters give all bits set, a pad that does not end a group gives 0.
unsigned DecodeChar(char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned>(c - 'A');
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned>(c - 'a') + 26u;
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0') + 52u;
    if (c == '+')
        return 62u;
    if (c == '/')
        return 63u;
    if (c == kPad)
        return 0u;
    return 63u;
}

// Bytes given by one group of four characters. The count and the fill both use this one
// rule, so the block is filled exactly to the size it was allocated with.
int GroupBytes(const char* group)
{
    if (group[3] != kPad)
        return 3;
    return group[2] == kPad ? 1 : 2;
}

} // namespace

char* Base64Encode(const void* bytes, int size)
{
    if (bytes == nullptr || size <= 0)
    {
        char* empty = new char[1];
        empty[0] = '\0';
        return empty;
    }

    const size_t n = static_cast<size_t>(size);
    const size_t groups = (n + 2) / 3;
    char* out = new char[groups * 4 + 1];
    const unsigned char* in = static_cast<const unsigned char*>(bytes);

    size_t o = 0;
    size_t i = 0;
    for (; i + 3 <= n; i += 3)
    {
        const unsigned v = (unsigned(in[i]) << 16) | (unsigned(in[i + 1]) << 8) | unsigned(in[i + 2]);
        out[o++] = kAlphabet[(v >> 18) & 63u];
        out[o++] = kAlphabet[(v >> 12) & 63u];
        out[o++] = kAlphabet[(v >> 6) & 63u];
        out[o++] = kAlphabet[v & 63u];
    }
    const size_t rest = n - i;
    if (rest != 0)
    {
        unsigned v = unsigned(in[i]) << 16;
        if (rest == 2)
            v |= unsigned(in[i + 1]) << 8;
        out[o++] = kAlphabet[(v >> 18) & 63u];
        out[o++] = kAlphabet[(v >> 12) & 63u];
        out[o++] = rest == 2 ? kAlphabet[(v >> 6) & 63u] : kPad;
        out[o++] = kPad;
    }
    out[o] = '\0';
    return out;
}

void* Base64Decode(const char* text, int& size)
{
    if (text == nullptr)
        return nullptr;

    const size_t length = std::strlen(text);
    if (length % 4 != 0)
        return nullptr;

    size_t total = 0;
    for (size_t g = 0; g < length; g += 4)
        total += static_cast<size_t>(GroupBytes(text + g));
    if (total > static_cast<size_t>(INT_MAX))
        return nullptr;

    // new char[0] is a valid, non-null empty block: the empty text decodes to "no bytes".
    char* out = new char[total];
    size_t o = 0;
    for (size_t g = 0; g < length; g += 4)
    {
        const char* group = text + g;
        const unsigned v = (DecodeChar(group[0]) << 18) | (DecodeChar(group[1]) << 12) | (DecodeChar(group[2]) << 6) |
                           DecodeChar(group[3]);
        const int n = GroupBytes(group);
        out[o++] = static_cast<char>((v >> 16) & 0xFFu);
        if (n > 1)
            out[o++] = static_cast<char>((v >> 8) & 0xFFu);
        if (n > 2)
            out[o++] = static_cast<char>(v & 0xFFu);
    }
    size = static_cast<int>(total);
    return out;
}

} // namespace Tavro::Serialization
