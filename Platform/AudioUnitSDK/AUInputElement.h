// Audio Unit base classes: an input bus fed by the host's render callback
// (kAudioUnitProperty_SetRenderCallback).
#pragma once

#include "Platform/AudioToolbox/AudioUnitProperties.h"
#include "Platform/AudioUnitSDK/AUIOElement.h"

class AUInputElement : public AUIOElement
{
public:
    explicit AUInputElement(AUBase& audioUnit);
    ~AUInputElement() override;

    // ---- Set-up. Main thread, while the unit does not render.
    // A null proc disconnects the bus.
    void SetInputCallback(AURenderCallback proc, void* refCon);
    AURenderCallbackStruct GetInputCallback() const { return mCallback; }
    bool IsActive() const { return mCallback.inputProc != nullptr; }

    // ---- Real-time use. Audio thread, no allocation.
    // Asks the callback for frames of input for this bus (element). The callback gets a
    // list with one buffer per channel pointing at intoBuffers (in-place processing: the
    // output's buffers) or, when that is null, at the bus's own memory; it may fill those
    // or point the buffers at data of its own. Statuses: kAudioUnitErr_NoConnection
    // without a callback; the callback's own failure; kAudio_ParamError when the list it
    // leaves does not have one buffer of at least frames floats per channel.
    OSStatus PullInput(AudioUnitRenderActionFlags& ioActionFlags, const AudioTimeStamp& timeStamp,
                       AudioUnitElement element, UInt32 frames, const AudioBufferList* intoBuffers);

private:
    AURenderCallbackStruct mCallback;
};
