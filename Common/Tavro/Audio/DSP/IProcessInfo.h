#pragma once

#include "Tavro/Audio/DSP/IInputInfo.h"
#include "Tavro/Audio/DSP/IOutputInfo.h"
#include "Tavro/Containers/TIConstVector.h"

namespace Tavro::Audio::DSP {

// The audio inputs and outputs of a filter: one description per channel. The number of
// descriptions on each side IS the filter's channel count on that side (bus layout, silent
// tail inputs, stereo doubling).
//
// Read-only once built, so any thread may read it without a lock.
class IProcessInfo
{
public:
    // One description per input channel; element i describes channel i.
    virtual const Containers::TIConstVector<IInputInfo>& GetInputInfos() const = 0;
    // One description per output channel.
    virtual const Containers::TIConstVector<IOutputInfo>& GetOutputInfos() const = 0;

    virtual ~IProcessInfo() = default;
};

} // namespace Tavro::Audio::DSP
