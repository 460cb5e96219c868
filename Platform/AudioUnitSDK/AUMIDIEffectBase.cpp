/*
 * Combines an effect with MIDI input, routing MIDI selectors to AUMIDIBase and all other selectors
 * to AUBase.
 */
#include "Platform/AudioUnitSDK/AUMIDIEffectBase.h"

AUMIDIEffectBase::AUMIDIEffectBase(AudioComponentInstance inInstance, bool inProcessesInPlace)
    : AUEffectBase(inInstance, inProcessesInPlace),
      AUMIDIBase(static_cast<AUBase&>(*this))
{
}

AUMIDIEffectBase::~AUMIDIEffectBase() = default;

bool AUMIDIEffectBase::CanDo(SInt16 selector) const
{
    return AUMIDIBase::IsMIDISelector(selector) || AUEffectBase::CanDo(selector);
}

OSStatus AUMIDIEffectBase::ComponentEntryDispatch(ComponentParameters* params, AUMIDIEffectBase* This)
{
    if (!params)
        return kAudio_ParamError;
    if (!This)
        return badComponentInstance;
    if (AUMIDIBase::IsMIDISelector(params->what))
        return AUMIDIBase::ComponentEntryDispatch(params, This);
    return AUBase::ComponentEntryDispatch(params, This);
}
