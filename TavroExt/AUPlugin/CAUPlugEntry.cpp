#include "TavroExt/AUPlugin/CAUPlugEntry.h"

#include "TavroExt/AUPlugin/CAUPlug.h"
#include "TavroExt/AUPlugin/PluginDefinition.h"

#include "Platform/Foundation/ScopedAutoreleasePool.h"

#include <pthread.h>

#include <memory>

namespace {

// Serialises instance creation across the process, and with it the first-instance creation
// of the process-wide objects that the constructor triggers. Statically initialised so that
// it exists before any static constructor could open an instance, and never destroyed so that
// it outlives them all.
pthread_mutex_t g_openMutex = PTHREAD_MUTEX_INITIALIZER;

class COpenLock
{
public:
    COpenLock() { pthread_mutex_lock(&g_openMutex); }
    ~COpenLock() { pthread_mutex_unlock(&g_openMutex); }
    COpenLock(const COpenLock&) = delete;
    COpenLock& operator=(const COpenLock&) = delete;
};

OSStatus OpenInstance(ComponentParameters* params)
{
    if (!TavroExt::AUPlugin::PluginDefinition::IsAvailable())
        return -1;
    COpenLock lock;
    AudioComponentInstance instance = static_cast<AudioComponentInstance>(ComponentParameterPointer(params, 0));
    if (instance == nullptr)
        return kAudio_ParamError;
    // The storage holds the most derived pointer: the dispatch casts it back to CAUPlug, whose
    // two bases sit at different addresses.
    std::unique_ptr<TavroExt::AUPlugin::CAUPlug> object(new TavroExt::AUPlugin::CAUPlug(instance));
    object->PostConstructor();
    SetComponentInstanceStorage(instance, object.release());
    return noErr;
}

} // namespace

extern "C" OSStatus CAUPlugEntry(ComponentParameters* params, void* storage)
{
    Platform::Foundation::ScopedAutoreleasePool pool;
    if (params == nullptr)
        return kAudio_ParamError;
    try
    {
        if (params->what == kComponentOpenSelect)
            return OpenInstance(params);
        return AUMIDIEffectBase::ComponentEntryDispatch(params, static_cast<TavroExt::AUPlugin::CAUPlug*>(storage));
    }
    catch (...)
    {
        return ComponentBase::StatusFromCurrentException();
    }
}
