// Core Foundation stand-in: file URLs for POSIX paths.
#pragma once

#include "Platform/CoreFoundation/CFBase.h"

CF_EXTERN_C_BEGIN

typedef const struct OpaqueCFURL* CFURLRef;

typedef CFIndex CFURLPathStyle;
enum
{
    kCFURLPOSIXPathStyle = 0 // the only style supported
};

CF_EXPORT CFTypeID CFURLGetTypeID(void);

// A file URL of filePath. A relative path is made absolute against the working directory
// at creation; repeated and trailing slashes are dropped. Null for an empty path, a style
// other than POSIX or a null string.
CF_EXPORT CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef alloc, CFStringRef filePath, CFURLPathStyle pathStyle,
                                                 Boolean isDirectory);
// The same from bufLen bytes of UTF-8; null when they are not valid UTF-8.
CF_EXPORT CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef alloc, const UInt8* buffer, CFIndex bufLen,
                                                           Boolean isDirectory);

// A new string of the absolute path, without a trailing slash except for "/".
CF_EXPORT CFStringRef CFURLCopyFileSystemPath(CFURLRef anURL, CFURLPathStyle pathStyle);
// Copies the path and a terminating zero; false when it does not fit in maxBufLen bytes.
CF_EXPORT Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean resolveAgainstBase, UInt8* buffer,
                                                   CFIndex maxBufLen);
// The URL text, "file://" and the percent-escaped path (a directory ends with "/"); owned
// by the URL.
CF_EXPORT CFStringRef CFURLGetString(CFURLRef anURL);
CF_EXPORT Boolean CFURLHasDirectoryPath(CFURLRef anURL);
// Whether the file or folder exists now. *error (when given) is set to null: no error
// objects are made.
CF_EXPORT Boolean CFURLResourceIsReachable(CFURLRef resourceURL, CFErrorRef* error);

CF_EXTERN_C_END
