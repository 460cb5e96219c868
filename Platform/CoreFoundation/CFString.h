// Core Foundation stand-in: immutable Unicode strings, stored as UTF-8.
#pragma once

#include "Platform/CoreFoundation/CFBase.h"

CF_EXTERN_C_BEGIN

typedef UInt32 CFStringEncoding;
enum
{
    kCFStringEncodingMacRoman = 0,       // not supported: creation fails
    kCFStringEncodingASCII = 0x0600,     // 7-bit only
    kCFStringEncodingISOLatin1 = 0x0201, // every byte is its own code point
    kCFStringEncodingUTF8 = 0x08000100
};

typedef CFOptionFlags CFStringCompareFlags;
enum
{
    kCFCompareCaseInsensitive = 1 // folds ASCII letters only
};

CF_EXPORT CFTypeID CFStringGetTypeID(void);

// A new string from a zero-terminated text, or null when cStr is null, the encoding is
// not supported or the bytes are not valid in it (for UTF-8: overlong forms, surrogates,
// code points above U+10FFFF and cut sequences are invalid).
CF_EXPORT CFStringRef CFStringCreateWithCString(CFAllocatorRef alloc, const char* cStr, CFStringEncoding encoding);
// The same from numBytes bytes, which may hold zero bytes. With isExternalRepresentation
// a leading UTF-8 byte-order mark is dropped.
CF_EXPORT CFStringRef CFStringCreateWithBytes(CFAllocatorRef alloc, const UInt8* bytes, CFIndex numBytes,
                                              CFStringEncoding encoding, Boolean isExternalRepresentation);
// Strings are immutable: the copy is the same object with one more reference.
CF_EXPORT CFStringRef CFStringCreateCopy(CFAllocatorRef alloc, CFStringRef theString);

// The length in UTF-16 code units (a character above U+FFFF counts two).
CF_EXPORT CFIndex CFStringGetLength(CFStringRef theString);
// The string's own zero-terminated bytes in UTF-8 (in ASCII when every character is
// ASCII), valid as long as the string lives; null for any other encoding.
CF_EXPORT const char* CFStringGetCStringPtr(CFStringRef theString, CFStringEncoding encoding);
// Copies the text and a terminating zero into buffer. False when the text does not fit
// in bufferSize bytes or cannot be expressed in the encoding; the buffer then holds an
// empty text (when bufferSize > 0).
CF_EXPORT Boolean CFStringGetCString(CFStringRef theString, char* buffer, CFIndex bufferSize,
                                     CFStringEncoding encoding);
// The most bytes length UTF-16 units can take in the encoding; kCFNotFound when the
// encoding is not supported.
CF_EXPORT CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding);
// Compares code point by code point; null sorts before every string.
CF_EXPORT CFComparisonResult CFStringCompare(CFStringRef theString1, CFStringRef theString2,
                                             CFStringCompareFlags compareOptions);

// The interned constant string of a UTF-8 literal; never destroyed. Null for invalid UTF-8.
CF_EXPORT CFStringRef CFStringMakeConstantString(const char* cStr);

CF_EXTERN_C_END

// A constant string for a literal, looked up once per place of use.
#ifdef __cplusplus
#define CFSTR(cStr)                                                                                                    \
    ([]() -> CFStringRef {                                                                                             \
        static const CFStringRef constantString = CFStringMakeConstantString("" cStr "");                              \
        return constantString;                                                                                         \
    }())
#else
#define CFSTR(cStr) CFStringMakeConstantString("" cStr "")
#endif
