// Core Foundation stand-in: property lists as bytes, in the XML and the binary formats
// (written and read through libplist). A property list is a dictionary, array, string,
// number, boolean or data, nested to any depth; dictionary keys are strings.
#pragma once

#include "Platform/CoreFoundation/CFBase.h"
#include "Platform/CoreFoundation/CFData.h"

CF_EXTERN_C_BEGIN

typedef CFIndex CFPropertyListFormat;
enum
{
    kCFPropertyListOpenStepFormat = 1, // not written or read by this stand-in
    kCFPropertyListXMLFormat_v1_0 = 100,
    kCFPropertyListBinaryFormat_v1_0 = 200
};

typedef CFOptionFlags CFPropertyListMutabilityOptions;
enum
{
    kCFPropertyListImmutable = 0,
    kCFPropertyListMutableContainers = 1,
    kCFPropertyListMutableContainersAndLeaves = 2
};

// Any thread. The bytes of propertyList in format (XML or binary); the caller releases
// them. Null for another format or a value that is no property list (an unknown type, a
// dictionary key that is not a string); *error, when given, is set to null (this stand-in
// reports no error objects).
CF_EXPORT CFDataRef CFPropertyListCreateData(CFAllocatorRef allocator, CFPropertyListRef propertyList,
                                             CFPropertyListFormat format, CFOptionFlags options, CFErrorRef* error);

// Any thread. A new property list from data in the XML or the binary format (containers
// are always mutable here); the caller releases it. *format, when given, receives the
// format read. Null for bytes that are no property list of those formats; *error, when
// given, is set to null.
CF_EXPORT CFPropertyListRef CFPropertyListCreateWithData(CFAllocatorRef allocator, CFDataRef data,
                                                         CFOptionFlags options, CFPropertyListFormat* format,
                                                         CFErrorRef* error);

CF_EXTERN_C_END
