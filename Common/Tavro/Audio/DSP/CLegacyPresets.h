#pragma once

#include "Tavro/Audio/DSP/CLegacyPreset.h"
#include "Tavro/Audio/DSP/ILegacyPresets.h"

#include <cstdint>

namespace Tavro::Audio::DSP {

// A built-in preset bank: owned copies of the given presets, and the number of regular
// (kind 0) ones. A filter class keeps its bank, and the array it is built from, as
// function-local statics built on the first GetLegacyPresets and destroyed at unload.
// Immutable after construction; read from any thread.
class CLegacyPresets : public ILegacyPresets
{
public:
    // `count` copies of presets[0 .. count - 1]; an empty bank (count 0, regular count 0)
    // when `presets` is null or count < 1. Allocates.
    CLegacyPresets(int32_t count, const CLegacyPreset* presets);
    CLegacyPresets(const CLegacyPresets&) = delete;
    CLegacyPresets& operator=(const CLegacyPresets&) = delete;

    int32_t GetCount() const override { return m_count; }
    int32_t GetRegularCount() const override { return m_regularCount; }
    // 0 <= index < GetCount(), not checked.
    const ILegacyPreset& GetAt(int32_t index) const override { return *m_presets[index]; }

    // Destroys every preset in index order, then the array.
    ~CLegacyPresets() override;

private:
    CLegacyPreset** m_presets = nullptr;
    int32_t m_count = 0;
    int32_t m_regularCount = 0;
};

} // namespace Tavro::Audio::DSP
