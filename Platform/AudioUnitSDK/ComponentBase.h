// Audio Unit base classes: the root of every component object. It keeps the component
// instance the object was opened for and answers the requests every component shares
// (close, version, can-do).
#pragma once

#include "Platform/AudioToolbox/AUComponent.h"

class ComponentBase
{
public:
    // ---- Construction. Main thread, under the plug-in's open lock.
    explicit ComponentBase(AudioComponentInstance inInstance);
    virtual ~ComponentBase();
    ComponentBase(const ComponentBase&) = delete;
    ComponentBase& operator=(const ComponentBase&) = delete;

    // Runs once after the most derived constructor, before the object is published as the
    // instance's storage. May throw (an OSStatus, std::bad_alloc).
    virtual void PostConstructor();
    // Runs once before the close request deletes the object.
    virtual void PreDestructor();

    // ---- Description
    // The component version answered to kComponentVersionSelect; 0 unless overridden.
    virtual OSStatus Version();

    // Null when the object was made without an instance (direct tests).
    AudioComponentInstance GetComponentInstance() const { return mComponentInstance; }
    // Type, subtype and manufacturer of the component; all zero without an instance.
    AudioComponentDescription GetComponentDescription() const;

    // ---- Dispatch
    // Close (deletes This), version and can-do; badComponentSelector for anything else.
    // Never throws: an exception becomes its status (see StatusFromCurrentException).
    static OSStatus ComponentEntryDispatch(ComponentParameters* params, ComponentBase* This);

    // Call inside a catch (...) block only: the status for the exception being handled.
    // std::bad_alloc -> -108; a thrown OSStatus (32-bit) -> that value; a thrown OSErr
    // (16-bit) -> that value sign-extended; anything else -> -1.
    static OSStatus StatusFromCurrentException();

    // Whether the object answers the request selector (the can-do request).
    virtual bool CanDo(SInt16 selector) const;

private:
    const AudioComponentInstance mComponentInstance;
};
