#pragma once

#include "Tavro/Audio/DSP/CFilterBypassManagerBase.h"
#include "Tavro/CoreUtilities/THolder.h"

namespace Tavro::Audio::DSP {

// The bypass manager the plug-in internals own (one per instance): the logic of
// CFilterBypassManagerBase over a scratch-stream collection of its own. It owns the scratch
// streams and their samples; it does not own the filter or the streams it is given.
// Threads as for CFilterBypassManagerBase. Not copyable.
class CFilterBypassManager : public CoreUtilities::THolder<CFilterBypassManagerBase::CScratchStreams>,
                             public CFilterBypassManagerBase
{
public:
    // No scratch channels yet; sample rate 0, gain 0, step 0, active. Does not allocate.
    CFilterBypassManager() : CFilterBypassManagerBase(Get()) {}

    // Destroys the scratch streams and their samples.
    ~CFilterBypassManager() override = default;
};

} // namespace Tavro::Audio::DSP
