/*
 * Implements immutable CF strings as StringObject, which keeps the text as UTF-8 along with its
 * UTF-16 length, computed once at creation. The creation paths validate or convert their input
 * into UTF-8 first: DecodeToUTF8 through Create, UTFCodec for constants, and the caller's
 * guarantee for CreateStringFromValidUTF8. Later calls can therefore treat the stored text as
 * UTF-8. CFStringGetCString converts back out through EncodeFromUTF8, while CFStringGetCStringPtr
 * hands out the stored bytes. Constant strings are interned in a table that lives for the whole
 * process, guarded by a mutex, and are immortal, so retain and release leave them alone.
 */
#include "Platform/CoreFoundation/CFString.h"

#include "Platform/CoreFoundation/CFRuntime.h"
#include "Platform/CoreFoundation/UTFCodec.h"

#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

namespace UTFCodec = Platform::CoreFoundation::UTFCodec;

namespace {

// Equality and hash both use the exact UTF-8 bytes, so equal strings hash alike. The UTF-16 length
// is cached because it differs from the byte count: "é" is 2 bytes but 1 unit.
class StringObject final : public CFRuntime::Object
{
public:
    static constexpr CFTypeID kTypeID = CFRuntime::kStringTypeID;

    StringObject(std::string text, CFIndex utf16Length, bool immortal)
        : Object(kTypeID, immortal),
          m_text(std::move(text)),
          m_utf16Length(utf16Length)
    {
    }

    bool Equals(const Object& other) const override { return m_text == static_cast<const StringObject&>(other).m_text; }
    CFHashCode Hash() const override { return CFRuntime::HashBytes(m_text.data(), m_text.size()); }

    const std::string& Text() const { return m_text; }
    CFIndex UTF16Length() const { return m_utf16Length; }

    // Every non-ASCII character takes more UTF-8 bytes than UTF-16 units (2 bytes for 1 unit, up
    // to 4 bytes for 2), so unequal counts rule out ASCII without a scan.
    bool IsASCII() const { return static_cast<size_t>(m_utf16Length) == m_text.size() && IsASCIIBytes(); }

private:
    bool IsASCIIBytes() const
    {
        for (unsigned char c : m_text)
            if (c >= 0x80)
                return false;
        return true;
    }

    const std::string m_text;
    const CFIndex m_utf16Length;
};

bool IsSupportedEncoding(CFStringEncoding encoding)
{
    return encoding == kCFStringEncodingUTF8 || encoding == kCFStringEncodingASCII ||
           encoding == kCFStringEncodingISOLatin1;
}

// Decodes bytes of a supported encoding into valid UTF-8; false when they are not valid.
bool DecodeToUTF8(const unsigned char* bytes, size_t length, CFStringEncoding encoding, std::string& text,
                  CFIndex& utf16Length)
{
    switch (encoding)
    {
    case kCFStringEncodingUTF8: {
        size_t units = 0;
        // IsValidUTF8 also counts the UTF-16 units; the bytes are copied unchanged only after they
        // pass.
        if (!UTFCodec::IsValidUTF8(bytes, length, &units))
            return false;
        text.assign(reinterpret_cast<const char*>(bytes), length);
        utf16Length = static_cast<CFIndex>(units);
        return true;
    }
    case kCFStringEncodingASCII:
        // ASCII bytes are identical in UTF-8, so once none is 0x80 or above, each byte is one
        // character and one UTF-16 unit.
        for (size_t i = 0; i < length; ++i)
            if (bytes[i] >= 0x80)
                return false;
        text.assign(reinterpret_cast<const char*>(bytes), length);
        utf16Length = static_cast<CFIndex>(length);
        return true;
    // Each byte is the code point of the same value, so this case never fails. Bytes 0x80..0xFF
    // grow to two UTF-8 bytes, e.g. 0xE9 becomes C3 A9, but still count as one unit each.
    case kCFStringEncodingISOLatin1:
        text.clear();
        text.reserve(length);
        for (size_t i = 0; i < length; ++i)
            UTFCodec::AppendUTF8(bytes[i], text);
        utf16Length = static_cast<CFIndex>(length);
        return true;
    default:
        return false;
    }
}

// Encodes valid UTF-8 into the encoding; false when a character has no form in it.
bool EncodeFromUTF8(const std::string& text, CFStringEncoding encoding, std::string& out)
{
    switch (encoding)
    {
    case kCFStringEncodingUTF8:
        // The stored text is already UTF-8, so it is copied as is.
        out = text;
        return true;
    case kCFStringEncodingASCII:
        for (unsigned char c : text)
            if (c >= 0x80)
                return false;
        out = text;
        return true;
    case kCFStringEncodingISOLatin1:
        out.clear();
        for (size_t i = 0; i < text.size();)
        {
            char32_t c;
            size_t size;
            // Each character is decoded back to its code point and kept as one byte if it is below
            // 0x100 (C3 A9 becomes 0xE9). U+20AC and higher make the whole conversion fail.
            if (!UTFCodec::DecodeUTF8(reinterpret_cast<const unsigned char*>(text.data()) + i, text.size() - i, c,
                                      size) ||
                c >= 0x100)
                return false;
            out.push_back(static_cast<char>(c));
            i += size;
        }
        return true;
    default:
        return false;
    }
}

// Null when decoding fails. A failed nothrow allocation also yields null, which Ref passes through
// as a null reference.
CFStringRef Create(const unsigned char* bytes, size_t length, CFStringEncoding encoding)
{
    std::string text;
    CFIndex utf16Length = 0;
    if (!DecodeToUTF8(bytes, length, encoding, text, utf16Length))
        return nullptr;
    StringObject* object = new (std::nothrow) StringObject(std::move(text), utf16Length, false);
    return CFRuntime::Ref<CFStringRef>(object);
}

// Only A–Z are lowered. Bytes of multibyte sequences are all 0x80 or above and pass unchanged.
unsigned char FoldASCII(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

} // namespace

namespace CFRuntime {

CFStringRef CreateStringFromValidUTF8(std::string text)
{
    size_t utf16Length = 0;
    // The result is ignored: the caller guarantees valid text, and the call only counts the UTF-16
    // units.
    UTFCodec::IsValidUTF8(reinterpret_cast<const unsigned char*>(text.data()), text.size(), &utf16Length);
    return Ref<CFStringRef>(new (std::nothrow) StringObject(std::move(text), static_cast<CFIndex>(utf16Length), false));
}

const std::string* GetStringText(CFStringRef ref)
{
    // As gives null for null, foreign and non-string references alike.
    const StringObject* object = As<StringObject>(ref);
    return object ? &object->Text() : nullptr;
}

} // namespace CFRuntime

using CFRuntime::As;

extern "C" {

CFTypeID CFStringGetTypeID(void)
{
    return StringObject::kTypeID;
}

CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* cStr, CFStringEncoding encoding)
{
    if (!cStr)
        return nullptr;
    // strlen ends the text at the first zero byte; CFStringCreateWithBytes is the way to include
    // zero bytes.
    return Create(reinterpret_cast<const unsigned char*>(cStr), std::strlen(cStr), encoding);
}

CFStringRef CFStringCreateWithBytes(CFAllocatorRef, const UInt8* bytes, CFIndex numBytes, CFStringEncoding encoding,
                                    Boolean isExternalRepresentation)
{
    // A negative count, or null bytes with a positive count, is refused. Null bytes with a zero
    // count still give an empty string.
    if (numBytes < 0 || (!bytes && numBytes > 0))
        return nullptr;
    static const unsigned char kEmpty = 0;
    // Substitutes a non-null pointer so Create never receives null, even for zero bytes.
    const unsigned char* start = bytes ? bytes : &kEmpty;
    size_t length = static_cast<size_t>(numBytes);
    // The EF BB BF mark is dropped only for UTF-8 external representations. In any other case it
    // stays as text, where it decodes to U+FEFF.
    if (isExternalRepresentation && encoding == kCFStringEncodingUTF8 && length >= 3 && start[0] == 0xEF &&
        start[1] == 0xBB && start[2] == 0xBF)
    {
        start += 3;
        length -= 3;
    }
    return Create(start, length, encoding);
}

CFStringRef CFStringCreateCopy(CFAllocatorRef, CFStringRef theString)
{
    if (!As<StringObject>(theString))
        return nullptr;
    // Strings are immutable, so the copy is just a retain of the same object.
    return static_cast<CFStringRef>(CFRetain(theString));
}

CFIndex CFStringGetLength(CFStringRef theString)
{
    const StringObject* object = As<StringObject>(theString);
    return object ? object->UTF16Length() : 0;
}

const char* CFStringGetCStringPtr(CFStringRef theString, CFStringEncoding encoding)
{
    const StringObject* object = As<StringObject>(theString);
    if (!object)
        return nullptr;
    // The stored text is handed out directly. For ASCII this happens only when every character is
    // ASCII, since the bytes then read the same in both encodings.
    if (encoding == kCFStringEncodingUTF8 || (encoding == kCFStringEncodingASCII && object->IsASCII()))
        return object->Text().c_str();
    return nullptr;
}

Boolean CFStringGetCString(CFStringRef theString, char* buffer, CFIndex bufferSize, CFStringEncoding encoding)
{
    if (!buffer || bufferSize <= 0)
        return false;
    // The buffer is emptied first so that every later false leaves an empty text behind.
    buffer[0] = 0;
    const StringObject* object = As<StringObject>(theString);
    if (!object)
        return false;
    std::string encoded;
    if (!EncodeFromUTF8(object->Text(), encoding, encoded))
        return false;
    // The terminator needs room too: "abc" needs a bufferSize of at least 4.
    if (encoded.size() + 1 > static_cast<size_t>(bufferSize))
        return false;
    std::memcpy(buffer, encoded.c_str(), encoded.size() + 1);
    return true;
}

CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding)
{
    if (length < 0 || !IsSupportedEncoding(encoding))
        return kCFNotFound;
    // A UTF-16 unit takes at most 3 UTF-8 bytes (a pair takes 4, or 2 per unit), and one byte in
    // ASCII or Latin-1. Length 10 gives 30 for UTF-8.
    return encoding == kCFStringEncodingUTF8 ? length * 3 : length;
}

CFComparisonResult CFStringCompare(CFStringRef theString1, CFStringRef theString2, CFStringCompareFlags compareOptions)
{
    const StringObject* a = As<StringObject>(theString1);
    const StringObject* b = As<StringObject>(theString2);
    if (!a || !b)
        return a ? kCFCompareGreaterThan : (b ? kCFCompareLessThan : kCFCompareEqualTo);
    // UTF-8 byte order is code point order.
    const std::string& x = a->Text();
    const std::string& y = b->Text();
    const bool fold = (compareOptions & kCFCompareCaseInsensitive) != 0;
    // Only the common prefix is walked byte by byte. With folding, "ABC" against "abd" stops at c
    // < d and gives less.
    const size_t n = x.size() < y.size() ? x.size() : y.size();
    for (size_t i = 0; i < n; ++i)
    {
        unsigned char cx = static_cast<unsigned char>(x[i]);
        unsigned char cy = static_cast<unsigned char>(y[i]);
        if (fold)
        {
            cx = FoldASCII(cx);
            cy = FoldASCII(cy);
        }
        if (cx != cy)
            return cx < cy ? kCFCompareLessThan : kCFCompareGreaterThan;
    }
    // With a shared prefix the shorter string comes first: "ab" sorts before "abc".
    if (x.size() == y.size())
        return kCFCompareEqualTo;
    return x.size() < y.size() ? kCFCompareLessThan : kCFCompareGreaterThan;
}

CFStringRef CFStringMakeConstantString(const char* cStr)
{
    if (!cStr)
        return nullptr;
    size_t utf16Length = 0;
    const size_t length = std::strlen(cStr);
    // Invalid UTF-8 is refused before the table is touched, so the table holds only valid text.
    if (!UTFCodec::IsValidUTF8(reinterpret_cast<const unsigned char*>(cStr), length, &utf16Length))
        return nullptr;
    // The table and its strings live until the process ends, so that a constant may be
    // used from any static destructor. They stay reachable, so leak checkers ignore them.
    static std::mutex* mutex = new std::mutex;
    static auto* table = new std::unordered_map<std::string, StringObject*>;
    std::lock_guard<std::mutex> lock(*mutex);
    // A repeated literal returns the same object. No retain is added because constants are
    // immortal.
    auto found = table->find(cStr);
    if (found != table->end())
        return CFRuntime::Ref<CFStringRef>(found->second);
    // Marked immortal, so Retain and Release never change or free it. The table key is a copy of
    // the object's own text.
    StringObject* object = new StringObject(std::string(cStr, length), static_cast<CFIndex>(utf16Length), true);
    table->emplace(object->Text(), object);
    return CFRuntime::Ref<CFStringRef>(object);
}

} // extern "C"
