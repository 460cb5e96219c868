// Component Manager stand-in: components, their instances, the per-instance storage and the
// dispatch of requests to a component's entry function. README.md explains the design.
#pragma once

#include "Platform/CoreFoundation/CFBase.h"

#include <string.h>

CF_EXTERN_C_BEGIN

// A registered component: its description and its entry function.
typedef struct ComponentRecord* Component;
// One open instance of a component; the Audio Unit calls take it as their AudioUnit.
typedef struct ComponentInstanceRecord* ComponentInstance;
typedef SInt32 ComponentResult;

// Request selectors of every component; the Audio Unit selectors are in AUComponent.h.
enum
{
    kComponentOpenSelect = -1,   // params[0]: the new ComponentInstance; storage is null
    kComponentCloseSelect = -2,  // params[0]: the ComponentInstance
    kComponentCanDoSelect = -3,  // params[0]: a selector; result 1 when implemented, else 0
    kComponentVersionSelect = -4 // no params; result: the version
};

static const OSStatus invalidComponentID = -3000;
static const OSStatus validInstancesExist = -3001;
static const OSStatus badComponentInstance = (SInt32)0x80008001;
static const OSStatus badComponentSelector = (SInt32)0x80008002;

enum
{
    kComponentParametersMaxCount = 8
};

// One request. params holds the request's arguments in the order of the calling
// function's arguments (the instance itself is not among them, except for open and close),
// one per slot: pointers as their address, integers widened with their sign, Float32 as its
// bit pattern in the low 32 bits. paramSize is the number of bytes used:
// count * sizeof(long). Build and read them with the helpers below.
typedef struct ComponentParameters
{
    UInt8 flags;
    UInt8 paramSize;
    SInt16 what;
    UInt32 padding;
    long params[kComponentParametersMaxCount];
} ComponentParameters;

// The entry of a component: called for every request of every instance, with the storage
// the instance's open request set (null for the open request itself).
typedef ComponentResult (*ComponentRoutineProcPtr)(ComponentParameters* params, void* storage);
typedef ComponentRoutineProcPtr ComponentRoutineUPP;

typedef struct ComponentDescription
{
    OSType componentType;
    OSType componentSubType;
    OSType componentManufacturer;
    UInt32 componentFlags;
    UInt32 componentFlagsMask;
} ComponentDescription;

// Main thread. A component with this description and entry; null when either is null.
CF_EXPORT Component RegisterComponent(const ComponentDescription* description, ComponentRoutineUPP entry);
// Main thread. validInstancesExist while instances are open (the component stays).
CF_EXPORT OSStatus UnregisterComponent(Component component);

// Any thread, one call per new instance. Makes an instance and sends it the open request;
// on success *outInstance is the instance, otherwise the entry's status is returned, no
// instance is left and *outInstance is null. When a failing open has already set the
// storage, the close request is sent so that the entry can destroy what it made.
CF_EXPORT OSStatus OpenAComponent(Component component, ComponentInstance* outInstance);
// Main thread. Withdraws the storage, sends the close request with it (when it was set)
// and frees the instance; calls made on the instance during the close request fail with
// badComponentInstance.
// Returns the close request's status. No other call may use the instance any more.
CF_EXPORT OSStatus CloseComponent(ComponentInstance instance);

// Any thread, lock-free. Sends one request to the instance's entry with its storage.
// badComponentInstance for a null instance or one whose storage is not set yet (an open
// request still under way); badComponentSelector for open and close, which belong to
// OpenAComponent and CloseComponent.
CF_EXPORT ComponentResult CallComponentDispatch(ComponentInstance instance, ComponentParameters* params);

// Any thread. The storage the open request set; null before that or for a null instance.
CF_EXPORT void* GetComponentInstanceStorage(ComponentInstance instance);
// Called by the entry during the open request. Publishes the storage to every thread.
CF_EXPORT void SetComponentInstanceStorage(ComponentInstance instance, void* storage);

// The version request's result; badComponentInstance as for CallComponentDispatch.
CF_EXPORT ComponentResult GetComponentVersion(ComponentInstance instance);
// The can-do request's result for a selector: 1 when the component implements it.
CF_EXPORT ComponentResult ComponentFunctionImplemented(ComponentInstance instance, SInt16 selector);

CF_EXTERN_C_END

// Building and reading parameter blocks.

static inline void ComponentParametersInit(ComponentParameters* params, SInt16 what)
{
    memset(params, 0, sizeof *params);
    params->what = what;
}

static inline int ComponentParametersCount(const ComponentParameters* params)
{
    return (int)(params->paramSize / sizeof(long));
}

// Appends one slot; a full block is left unchanged.
static inline void ComponentParametersAddLong(ComponentParameters* params, long value)
{
    const int count = ComponentParametersCount(params);
    if (count >= kComponentParametersMaxCount)
        return;
    params->params[count] = value;
    params->paramSize = (UInt8)((count + 1) * sizeof(long));
}

static inline void ComponentParametersAddPointer(ComponentParameters* params, const void* value)
{
    ComponentParametersAddLong(params, (long)(uintptr_t)value);
}

static inline void ComponentParametersAddUInt32(ComponentParameters* params, UInt32 value)
{
    ComponentParametersAddLong(params, (long)value);
}

static inline void ComponentParametersAddSInt32(ComponentParameters* params, SInt32 value)
{
    ComponentParametersAddLong(params, (long)value);
}

static inline void ComponentParametersAddFloat32(ComponentParameters* params, Float32 value)
{
    UInt32 bits;
    memcpy(&bits, &value, sizeof bits);
    ComponentParametersAddLong(params, (long)bits);
}

// Slot index, or 0 when the block has fewer slots.
static inline long ComponentParameterLong(const ComponentParameters* params, int index)
{
    return index >= 0 && index < ComponentParametersCount(params) ? params->params[index] : 0;
}

static inline void* ComponentParameterPointer(const ComponentParameters* params, int index)
{
    return (void*)(uintptr_t)ComponentParameterLong(params, index);
}

static inline UInt32 ComponentParameterUInt32(const ComponentParameters* params, int index)
{
    return (UInt32)ComponentParameterLong(params, index);
}

static inline SInt32 ComponentParameterSInt32(const ComponentParameters* params, int index)
{
    return (SInt32)ComponentParameterLong(params, index);
}

static inline Float32 ComponentParameterFloat32(const ComponentParameters* params, int index)
{
    const UInt32 bits = (UInt32)ComponentParameterLong(params, index);
    Float32 value;
    memcpy(&value, &bits, sizeof value);
    return value;
}
