#pragma once

#include "Tavro/Audio/Plugin/IPreset.h"

#include <cstdint>

namespace Tavro::Audio::Plugin {

class CAudioPluginInternalsBase;

// One built-in preset of the filter, applied through the host's parameter captures. Keeps no
// copy of the preset: name, kind and values are looked up in the filter's bank at each call.
// Main thread.
class CAudioPluginLegacyPreset : public virtual IPreset
{
public:
    // Not attached: the name is "" and Apply does nothing.
    CAudioPluginLegacyPreset() = default;
    CAudioPluginLegacyPreset(CAudioPluginInternalsBase* internals, int32_t index)
        : m_internals(internals),
          m_index(index)
    {
    }
    ~CAudioPluginLegacyPreset() override = default;

    // The bank preset's name; "" when not attached or when the index is beyond the bank.
    const char* GetName() override;
    // Bypass off, then the preset's values (kind 0) or random values within each parameter's
    // range where the mask is not 0 (kind 1; boolean and enumeration parameters get whole
    // values), when the internals are connected; in every case the program name becomes the
    // preset's name. Values go to the captures unclamped: the host's captures clamp them.
    // An index beyond the bank does nothing. Records no undo snapshot.
    void Apply() override;

    void Attach(CAudioPluginInternalsBase* internals, int32_t index)
    {
        m_internals = internals;
        m_index = index;
    }

private:
    CAudioPluginInternalsBase* m_internals = nullptr;
    int32_t m_index = 0;
};

} // namespace Tavro::Audio::Plugin
