#pragma once

#include "Tavro/Core/IDisconnect.h"

namespace Tavro::DataModel {

// An object that follows others (a link, a connection, an animation) and can be told to stop
// following them for a while. The skin model pauses every such object while it restores a
// saved state, so that nothing propagates half-restored values, and resumes them afterwards.
class IDisconnectAndPause : public virtual Core::IDisconnect
{
public:
    ~IDisconnectAndPause() override = default;

    // While paused, the object ignores the events of the objects it follows. Resuming
    // re-synchronises it with them (each implementation says how). The same state again
    // does nothing.
    virtual void Pause(bool paused) = 0;
};

} // namespace Tavro::DataModel
