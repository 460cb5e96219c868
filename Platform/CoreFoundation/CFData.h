// Core Foundation stand-in: byte buffers, immutable and mutable.
#pragma once

#include "Platform/CoreFoundation/CFBase.h"

CF_EXTERN_C_BEGIN

typedef const struct OpaqueCFData* CFDataRef;
typedef struct OpaqueCFData* CFMutableDataRef;

CF_EXPORT CFTypeID CFDataGetTypeID(void);

// A copy of length bytes; null when length is negative or bytes is null with length > 0.
CF_EXPORT CFDataRef CFDataCreate(CFAllocatorRef alloc, const UInt8* bytes, CFIndex length);
// An immutable copy of theData's bytes.
CF_EXPORT CFDataRef CFDataCreateCopy(CFAllocatorRef alloc, CFDataRef theData);
// An empty mutable buffer; capacity > 0 limits its length, 0 leaves it unlimited.
CF_EXPORT CFMutableDataRef CFDataCreateMutable(CFAllocatorRef alloc, CFIndex capacity);

CF_EXPORT CFIndex CFDataGetLength(CFDataRef theData);
// The bytes, valid until the data is changed or destroyed; never null for a data object.
CF_EXPORT const UInt8* CFDataGetBytePtr(CFDataRef theData);
// Null for an immutable data object.
CF_EXPORT UInt8* CFDataGetMutableBytePtr(CFMutableDataRef theData);
// Copies the bytes of range; nothing when the range is not inside the data.
CF_EXPORT void CFDataGetBytes(CFDataRef theData, CFRange range, UInt8* buffer);

// Mutable data only. Appends nothing when the result would pass the capacity.
CF_EXPORT void CFDataAppendBytes(CFMutableDataRef theData, const UInt8* bytes, CFIndex length);
// Mutable data only. New bytes are zero; a negative length or one above the capacity is ignored.
CF_EXPORT void CFDataSetLength(CFMutableDataRef theData, CFIndex length);

CF_EXTERN_C_END
