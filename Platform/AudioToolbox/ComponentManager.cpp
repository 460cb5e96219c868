/*
 * Keeps the records behind components and their instances and routes requests to a component's
 * entry function. OpenAComponent makes an instance, counts it on its component and sends the open
 * request, during which the entry publishes its storage with SetComponentInstanceStorage.
 * CallComponentDispatch then hands every later request to the entry together with that storage.
 * CloseComponent withdraws the storage, sends the close request, frees the listener records and
 * uncounts the instance, and UnregisterComponent refuses to delete a component while that count is
 * above zero.
 */
#include "Platform/AudioToolbox/Components.h"

#include "Platform/AudioToolbox/AUComponent.h"
#include "Platform/AudioToolbox/ComponentInstanceRecord.h"

#include <new>

namespace {

// Open and close carry the instance as their only parameter; open is sent with null storage
// because the entry has not published any yet.
ComponentResult SendOpenOrClose(ComponentInstance instance, SInt16 what, void* storage)
{
    ComponentParameters params;
    ComponentParametersInit(&params, what);
    ComponentParametersAddPointer(&params, instance);
    return instance->component->entry(&params, storage);
}

// Deletes the live listener and then walks the nextRetired chain deleting each retired record;
// both callers run it just before the instance itself is deleted.
void FreeListeners(ComponentInstance instance)
{
    delete instance->listener.exchange(nullptr);
    OpaqueAUListener* retired = instance->retiredListeners;
    while (retired)
    {
        OpaqueAUListener* next = retired->nextRetired;
        delete retired;
        retired = next;
    }
    instance->retiredListeners = nullptr;
}

} // namespace

extern "C" {

Component RegisterComponent(const ComponentDescription* description, ComponentRoutineUPP entry)
{
    if (!description || !entry)
        return nullptr;
    ComponentRecord* component = new (std::nothrow) ComponentRecord;
    if (!component)
        return nullptr;
    component->description = *description;
    component->entry = entry;
    return component;
}

OSStatus UnregisterComponent(Component component)
{
    if (!component)
        return invalidComponentID;
    // Every instance points back to its component, so a count above zero keeps the record alive.
    if (component->openInstances.load(std::memory_order_acquire) > 0)
        return validInstancesExist;
    delete component;
    return noErr;
}

OSStatus OpenAComponent(Component component, ComponentInstance* outInstance)
{
    if (!outInstance)
        return paramErr;
    *outInstance = nullptr;
    if (!component)
        return invalidComponentID;
    ComponentInstanceRecord* instance = new (std::nothrow) ComponentInstanceRecord;
    if (!instance)
        return memFullErr;
    instance->component = component;
    // Counted before the open request so that UnregisterComponent refuses while the entry is
    // running; the failure path below undoes it.
    component->openInstances.fetch_add(1, std::memory_order_acq_rel);

    const ComponentResult status = SendOpenOrClose(instance, kComponentOpenSelect, nullptr);
    if (status != noErr)
    {
        // An entry that stored an object before failing gets the chance to destroy it.
        if (void* storage = instance->storage.exchange(nullptr, std::memory_order_acq_rel))
            SendOpenOrClose(instance, kComponentCloseSelect, storage);
        // Any listener records set on the instance during the failed open go with it.
        FreeListeners(instance);
        delete instance;
        component->openInstances.fetch_sub(1, std::memory_order_acq_rel);
        return status;
    }
    *outInstance = instance;
    return noErr;
}

OSStatus CloseComponent(ComponentInstance instance)
{
    if (!instance)
        return badComponentInstance;
    ComponentResult status = noErr;
    // The storage is withdrawn first: calls the object makes on its own instance while it is
    // being destroyed then fail cleanly instead of reaching a half-destroyed object.
    if (void* storage = instance->storage.exchange(nullptr, std::memory_order_acq_rel))
        status = SendOpenOrClose(instance, kComponentCloseSelect, storage);
    // Read before the delete, since the instance record holds the only link to its component.
    Component component = instance->component;
    FreeListeners(instance);
    delete instance;
    // Decremented only after the instance is gone, so the component outlives every instance that
    // names it.
    component->openInstances.fetch_sub(1, std::memory_order_acq_rel);
    return status;
}

ComponentResult CallComponentDispatch(ComponentInstance instance, ComponentParameters* params)
{
    if (!params)
        return paramErr;
    if (!instance)
        return badComponentInstance;
    // Open and close belong to OpenAComponent and CloseComponent, which manage the storage around
    // them.
    if (params->what == kComponentOpenSelect || params->what == kComponentCloseSelect)
        return badComponentSelector;
    // Acquire pairs with the release in SetComponentInstanceStorage: a thread that sees the
    // storage also sees the object the open request finished building.
    void* storage = instance->storage.load(std::memory_order_acquire);
    // Null both before the open request publishes storage and after CloseComponent withdraws it,
    // so neither window reaches the entry.
    if (!storage)
        return badComponentInstance;
    return instance->component->entry(params, storage);
}

void* GetComponentInstanceStorage(ComponentInstance instance)
{
    // The same acquire load as CallComponentDispatch, so a caller that sees the storage also sees
    // the object behind it.
    return instance ? instance->storage.load(std::memory_order_acquire) : nullptr;
}

void SetComponentInstanceStorage(ComponentInstance instance, void* storage)
{
    if (instance)
        instance->storage.store(storage, std::memory_order_release);
}

ComponentResult GetComponentVersion(ComponentInstance instance)
{
    ComponentParameters params;
    ComponentParametersInit(&params, kComponentVersionSelect);
    // No parameters; an instance without storage yields badComponentInstance.
    return CallComponentDispatch(instance, &params);
}

ComponentResult ComponentFunctionImplemented(ComponentInstance instance, SInt16 selector)
{
    ComponentParameters params;
    ComponentParametersInit(&params, kComponentCanDoSelect);
    // The selector is widened with its sign into slot 0, where the can-do request expects it.
    ComponentParametersAddSInt32(&params, selector);
    return CallComponentDispatch(instance, &params);
}

AudioComponent AudioComponentInstanceGetComponent(AudioComponentInstance inInstance)
{
    return inInstance ? inInstance->component : nullptr;
}

OSStatus AudioComponentGetDescription(AudioComponent inComponent, AudioComponentDescription* outDesc)
{
    if (!inComponent || !outDesc)
        return kAudio_ParamError;
    *outDesc = inComponent->description;
    return noErr;
}

} // extern "C"
