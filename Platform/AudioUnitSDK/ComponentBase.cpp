/*
 * Gives every component object its shared behaviour: it keeps the instance it was opened for,
 * answers the close, version and can-do requests, and turns any exception escaping a request into
 * an OSStatus so that none crosses the C entry point.
 */
#include "Platform/AudioUnitSDK/ComponentBase.h"

#include <new>

ComponentBase::ComponentBase(AudioComponentInstance inInstance) : mComponentInstance(inInstance)
{
}

ComponentBase::~ComponentBase() = default;

void ComponentBase::PostConstructor()
{
}

void ComponentBase::PreDestructor()
{
}

OSStatus ComponentBase::Version()
{
    return 0;
}

AudioComponentDescription ComponentBase::GetComponentDescription() const
{
    AudioComponentDescription description = {};
    // Without an instance the description stays zero-filled, and no null component is queried.
    if (mComponentInstance)
        AudioComponentGetDescription(AudioComponentInstanceGetComponent(mComponentInstance), &description);
    return description;
}

OSStatus ComponentBase::StatusFromCurrentException()
{
    try
    {
        // Rethrows the exception being handled so that the typed catch clauses below can tell what
        // it is.
        throw;
    }
    catch (const std::bad_alloc&)
    {
        return kAudio_MemFullError;
    }
    catch (OSStatus status)
    {
        return status;
    }
    catch (OSErr error)
    {
        return static_cast<OSStatus>(error);
    }
    catch (...)
    {
        return -1;
    }
}

bool ComponentBase::CanDo(SInt16 selector) const
{
    return selector == kComponentOpenSelect || selector == kComponentCloseSelect || selector == kComponentCanDoSelect ||
           selector == kComponentVersionSelect;
}

OSStatus ComponentBase::ComponentEntryDispatch(ComponentParameters* params, ComponentBase* This)
{
    if (!params)
        return kAudio_ParamError;
    if (!This)
        return badComponentInstance;
    try
    {
        switch (params->what)
        {
        case kComponentCloseSelect:
            // PreDestructor runs while the object is still whole; after the delete, This must not
            // be touched, so the case returns at once.
            This->PreDestructor();
            delete This;
            return noErr;
        case kComponentVersionSelect:
            return This->Version();
        case kComponentCanDoSelect:
            return This->CanDo(static_cast<SInt16>(ComponentParameterSInt32(params, 0))) ? 1 : 0;
        default:
            return badComponentSelector;
        }
    }
    catch (...)
    {
        return StatusFromCurrentException();
    }
}
