// Private to the AudioToolbox stand-in: the records behind Component and ComponentInstance.
// Not for use outside Platform/AudioToolbox.
#pragma once

#include "Platform/AudioToolbox/AudioUnitUtilities.h"
#include "Platform/AudioToolbox/Components.h"

#include <atomic>
#include <mutex>

struct ComponentRecord
{
    ComponentDescription description;
    ComponentRoutineProcPtr entry;
    std::atomic<int> openInstances{0};
};

// A listener the host set on an instance. Records are never changed after publication and
// live until the instance is closed, so a notification that read one stays valid.
struct OpaqueAUListener
{
    AUEventListenerProc proc;
    void* userData;
    OpaqueAUListener* nextRetired;
};

struct ComponentInstanceRecord
{
    Component component = nullptr;
    std::atomic<void*> storage{nullptr};
    std::atomic<OpaqueAUListener*> listener{nullptr};
    std::mutex listenerMutex; // serialises hosts setting listeners; notifications never take it
    OpaqueAUListener* retiredListeners = nullptr;
};
