// The only export of the gain effect library, in the shape of a plug-in's entry, so that
// a host loads it with dlopen and dlsym("CAUPlugEntry").
#include "Platform/AudioUnitSDK/ComponentEntryPoint.h"
#include "Tools/GainEffect/GainEffect.h"

extern "C" __attribute__((visibility("default"))) OSStatus CAUPlugEntry(ComponentParameters* params, void* storage)
{
    return ComponentEntryPoint<GainEffect>::Dispatch(params, storage);
}
