// Core Foundation stand-in: our own extension that lets the object run time's objects pass
// through Core Foundation calls. The run time installs callbacks once; from then on CFRetain,
// CFRelease and CFGetRetainCount of one of its objects go to the callbacks (which send the
// object retain and release), CFGetTypeID answers CFForeignObjectGetTypeID(), CFEqual and
// CFHash go by identity, and every typed call (CFStringGetLength and the like) treats the
// object as one of another type. Without callbacks no object is foreign.
#pragma once

#include "Platform/CoreFoundation/CFBase.h"

CF_EXTERN_C_BEGIN

typedef struct
{
    // Whether object (never null) belongs to the installing library. Must not touch more than
    // the first pointer-sized word of a Core Foundation object.
    Boolean (*isForeign)(CFTypeRef object);
    void (*retain)(CFTypeRef object);
    void (*release)(CFTypeRef object);
    CFIndex (*getRetainCount)(CFTypeRef object);
} CFForeignObjectCallbacks;

// Installs the callbacks (copied); null removes them. Any thread, but install them before
// the first foreign object exists.
CF_EXPORT void CFSetForeignObjectCallbacks(const CFForeignObjectCallbacks* callbacks);

// The type ID that every foreign object answers; never one of the other types'.
CF_EXPORT CFTypeID CFForeignObjectGetTypeID(void);

CF_EXTERN_C_END
