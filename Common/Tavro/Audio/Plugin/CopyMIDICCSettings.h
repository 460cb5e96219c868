#pragma once

#include "Tavro/Containers/TIConstVector.h"
#include "Tavro/Containers/TIVector.h"

namespace Tavro::Audio::Plugin {

class IMIDICCSetting;

// Copies the mappings of source into destination, item by item, for each index below the
// smaller of the two counts; items beyond it are left alone. Each destination item receives,
// through its setters and in this order, the channel, the enabled flag, the number, the
// curve, the maximum and the minimum, so it fires its own events only for values that
// change. Used by the global defaults and by the GUI's settings dialog. Main thread.
void CopyMIDICCSettings(const Containers::TIConstVector<IMIDICCSetting>& source,
                        Containers::TIVector<IMIDICCSetting>& destination);

} // namespace Tavro::Audio::Plugin
