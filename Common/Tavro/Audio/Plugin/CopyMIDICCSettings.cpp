/*
 * Copies MIDI CC mappings index by index between two setting collections, using only the public
 * interface.
 */
#include "Tavro/Audio/Plugin/CopyMIDICCSettings.h"

#include "Tavro/Audio/Plugin/IMIDICCSetting.h"

namespace Tavro::Audio::Plugin {

void CopyMIDICCSettings(const Containers::TIConstVector<IMIDICCSetting>& source,
                        Containers::TIVector<IMIDICCSetting>& destination)
{
    const int32_t sourceCount = source.GetCount();
    const int32_t destinationCount = destination.GetCount();
    // Only the common prefix is copied: with 5 source items and 3 destination items, indices 0..2
    // are written and source items 3 and 4 are ignored.
    const int32_t count = sourceCount < destinationCount ? sourceCount : destinationCount;
    for (int32_t i = 0; i < count; ++i)
    {
        const IMIDICCSetting& from = source.GetAt(i);
        IMIDICCSetting& to = destination.GetAt(i);
        // When both collections hold the same object at an index, that item is skipped.
        if (&from == &to)
            continue;
        to.SetChannel(from.GetChannel());
        to.SetEnabled(from.IsEnabled());
        to.SetNumber(from.GetNumber());
        to.SetCurve(from.GetCurve());
        to.SetMax(from.GetMax());
        to.SetMin(from.GetMin());
    }
}

} // namespace Tavro::Audio::Plugin
