// Audio Unit base classes: an effect with MIDI input (one input bus, one output bus).
//
// A plug-in's entry hands every request but open to ComponentEntryDispatch with the
// object it stored as the instance's storage; close deletes the object.
#pragma once

#include "Platform/AudioUnitSDK/AUEffectBase.h"
#include "Platform/AudioUnitSDK/AUMIDIBase.h"

class AUMIDIEffectBase : public AUEffectBase, public AUMIDIBase
{
public:
    explicit AUMIDIEffectBase(AudioComponentInstance inInstance, bool inProcessesInPlace = false);
    ~AUMIDIEffectBase() override;

    // The MIDI requests, the Audio Unit requests and close, version and can-do. Never
    // throws: an exception becomes its status (ComponentBase::StatusFromCurrentException).
    static OSStatus ComponentEntryDispatch(ComponentParameters* params, AUMIDIEffectBase* This);
    bool CanDo(SInt16 selector) const override;
};
