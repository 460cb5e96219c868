// Core Foundation stand-in: the object model shared by every CF type.
//
// Every object is reference counted. Create/Copy calls hand the caller one reference, Get
// calls lend one. Counts are atomic, so retaining and releasing from any thread is safe;
// immutable objects may be shared freely between threads, mutable ones need the caller's
// own synchronisation (as on the platform). Constant objects (CFSTR strings, the two
// booleans) are never destroyed: retaining and releasing them changes nothing.
//
// Unlike the platform, every call accepts null or an object of the wrong type and then
// does nothing and returns 0, false or null: a bad argument never crashes here.
// Allocator arguments are accepted and ignored (all memory comes from the C++ heap).
#pragma once

#include "Platform/CoreFoundation/MacTypes.h"

#ifdef __cplusplus
#define CF_EXTERN_C_BEGIN extern "C" {
#define CF_EXTERN_C_END }
#else
#define CF_EXTERN_C_BEGIN
#define CF_EXTERN_C_END
#endif

#define CF_EXPORT extern __attribute__((visibility("default")))

CF_EXTERN_C_BEGIN

typedef long CFIndex;
typedef unsigned long CFTypeID;
typedef unsigned long CFHashCode;
typedef unsigned long CFOptionFlags;

typedef const void* CFTypeRef;
typedef CFTypeRef CFPropertyListRef;

typedef const struct OpaqueCFAllocator* CFAllocatorRef;
typedef const struct OpaqueCFString* CFStringRef;
typedef struct OpaqueCFError* CFErrorRef;

// The default allocator is null; every allocator argument is ignored.
CF_EXPORT const CFAllocatorRef kCFAllocatorDefault;

enum
{
    kCFNotFound = -1
};

typedef struct
{
    CFIndex location;
    CFIndex length;
} CFRange;

static inline CFRange CFRangeMake(CFIndex location, CFIndex length)
{
    CFRange range = {location, length};
    return range;
}

typedef CFIndex CFComparisonResult;
enum
{
    kCFCompareLessThan = -1,
    kCFCompareEqualTo = 0,
    kCFCompareGreaterThan = 1
};

// Any thread. Returns cf; null gives null.
CF_EXPORT CFTypeRef CFRetain(CFTypeRef cf);
// Any thread. The last release destroys the object; null is ignored.
CF_EXPORT void CFRelease(CFTypeRef cf);
// The current count; constants report a very large count; null gives 0.
CF_EXPORT CFIndex CFGetRetainCount(CFTypeRef cf);
// 0 for null.
CF_EXPORT CFTypeID CFGetTypeID(CFTypeRef cf);
// By content for strings, numbers, data, URLs, arrays and dictionaries; identity for
// booleans. Objects of different types are never equal; null equals only null.
CF_EXPORT Boolean CFEqual(CFTypeRef cf1, CFTypeRef cf2);
// Equal objects hash alike; 0 for null.
CF_EXPORT CFHashCode CFHash(CFTypeRef cf);

CF_EXTERN_C_END
