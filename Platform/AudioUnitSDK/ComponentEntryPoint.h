// Audio Unit base classes: a whole component entry for a unit class, open included.
//
// Open (any thread, one at a time per class): constructs Class for the instance in slot 0,
// runs PostConstructor and stores the object as the instance's storage; an exception
// frees the object, stores nothing and becomes the status
// (ComponentBase::StatusFromCurrentException). Every other request goes to
// Class::ComponentEntryDispatch with the storage cast back to Class.
#pragma once

#include "Platform/AudioUnitSDK/ComponentBase.h"

#include <memory>
#include <mutex>

template <class Class>
class ComponentEntryPoint
{
public:
    static OSStatus Dispatch(ComponentParameters* params, void* storage)
    {
        if (!params)
            return kAudio_ParamError;
        if (params->what != kComponentOpenSelect)
            return Class::ComponentEntryDispatch(params, static_cast<Class*>(storage));
        static std::mutex openMutex;
        try
        {
            std::lock_guard<std::mutex> lock(openMutex);
            AudioComponentInstance instance = static_cast<AudioComponentInstance>(ComponentParameterPointer(params, 0));
            if (!instance)
                return kAudio_ParamError;
            std::unique_ptr<Class> object(new Class(instance));
            object->PostConstructor();
            SetComponentInstanceStorage(instance, object.release());
            return noErr;
        }
        catch (...)
        {
            return ComponentBase::StatusFromCurrentException();
        }
    }
};
