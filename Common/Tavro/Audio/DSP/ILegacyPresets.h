#pragma once

#include "Tavro/Audio/DSP/ILegacyPreset.h"

#include <cstdint>

namespace Tavro::Audio::DSP {

// A filter's built-in preset bank, used as the factory presets when no preset file can be
// read. It belongs to the filter class (process-wide, built on first use) and is immutable,
// so it may be read from any thread.
class ILegacyPresets
{
public:
    // Number of presets.
    virtual int32_t GetCount() const = 0;
    // Number of presets of kind 0 (regular).
    virtual int32_t GetRegularCount() const = 0;
    // Preset `index`; 0 <= index < GetCount(), not checked.
    virtual const ILegacyPreset& GetAt(int32_t index) const = 0;

    virtual ~ILegacyPresets() = default;
};

} // namespace Tavro::Audio::DSP
