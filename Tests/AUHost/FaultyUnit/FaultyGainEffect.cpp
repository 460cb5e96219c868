// The gain effect with one fault that validators catch: it silences the last frame of every
// block, so its output depends on how the host cuts the blocks. Loaded by the host's
// tests as a component, like the gain effect itself.
#include "Platform/AudioUnitSDK/ComponentEntryPoint.h"
#include "Tools/GainEffect/GainEffect.h"

#include <cstring>

namespace {

class FaultyGainEffect : public GainEffect
{
public:
    explicit FaultyGainEffect(AudioComponentInstance instance) : GainEffect(instance) {}

    OSStatus ProcessBufferLists(AudioUnitRenderActionFlags& flags, const AudioBufferList& inBuffer,
                                AudioBufferList& outBuffer, UInt32 frames) override
    {
        const OSStatus status = GainEffect::ProcessBufferLists(flags, inBuffer, outBuffer, frames);
        for (UInt32 channel = 0; status == noErr && frames > 0 && channel < outBuffer.mNumberBuffers; ++channel)
            static_cast<Float32*>(outBuffer.mBuffers[channel].mData)[frames - 1] = 0.0f;
        return status;
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) OSStatus CAUPlugEntry(ComponentParameters* params, void* storage)
{
    return ComponentEntryPoint<FaultyGainEffect>::Dispatch(params, storage);
}
