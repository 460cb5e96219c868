// Core Foundation stand-in: our own extension that lets the other platform stand-ins
// (graphics, the object runtime) make objects that are CF objects, so that CFRetain,
// CFRelease, CFGetTypeID, CFEqual and CFHash work on them and they can sit in CF arrays
// and dictionaries.
//
// A library registers a type once (any thread) and then wraps a payload of its own in an
// object of that type. The object owns the payload: when the last reference goes, the type's
// finalize callback receives it, on whichever thread released last.
#pragma once

#include "Platform/CoreFoundation/CFBase.h"

CF_EXTERN_C_BEGIN

typedef struct
{
    // Shown by debugging aids; required, and unique among registered types.
    const char* name;
    // Frees the payload; null when the payload needs no freeing.
    void (*finalize)(void* payload);
    // Content equality of two payloads of this type; null compares objects by identity.
    Boolean (*equal)(const void* payload1, const void* payload2);
    // Must agree with equal; null hashes by identity.
    CFHashCode (*hash)(const void* payload);
} CFExtensionTypeInfo;

// A new type ID (never one of the built-in types'), or 0 for null info, a missing name or a
// name already registered. The callbacks are copied; the name must outlive the process.
CF_EXPORT CFTypeID CFExtensionRegisterType(const CFExtensionTypeInfo* info);

// A new object of a registered type holding payload, with one reference for the caller;
// null for a type ID that was not registered here (the payload then stays the caller's).
CF_EXPORT CFTypeRef CFExtensionCreateObject(CFTypeID typeID, void* payload);

// The payload of object when it is of typeID, else null (null object, another type).
CF_EXPORT void* CFExtensionGetPayload(CFTypeRef object, CFTypeID typeID);

// The registered name of a type, or null.
CF_EXPORT const char* CFExtensionGetTypeName(CFTypeID typeID);

CF_EXTERN_C_END
