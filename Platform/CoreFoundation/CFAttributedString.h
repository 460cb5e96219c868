// Core Foundation stand-in: attributed strings, one set of attributes over the whole text
// (what a line of labelled text needs).
#pragma once

#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreFoundation/CFString.h"

CF_EXTERN_C_BEGIN

typedef const struct OpaqueCFAttributedString* CFAttributedStringRef;

CF_EXPORT CFTypeID CFAttributedStringGetTypeID(void);
// Retains a copy of str and of attributes (null attributes: an empty dictionary). Null for a
// null or non-string str.
CF_EXPORT CFAttributedStringRef CFAttributedStringCreate(CFAllocatorRef alloc, CFStringRef str,
                                                         CFDictionaryRef attributes);
// Owned by the attributed string.
CF_EXPORT CFStringRef CFAttributedStringGetString(CFAttributedStringRef aStr);
CF_EXPORT CFIndex CFAttributedStringGetLength(CFAttributedStringRef aStr);
// The attributes at loc, owned by the attributed string; *effectiveRange (when given) receives
// the whole string. Null for a location outside the string.
CF_EXPORT CFDictionaryRef CFAttributedStringGetAttributes(CFAttributedStringRef aStr, CFIndex loc,
                                                          CFRange* effectiveRange);

CF_EXTERN_C_END
