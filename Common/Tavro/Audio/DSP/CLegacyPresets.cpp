/*
 * Copies each given preset into its own heap object and counts how many of them are regular; the
 * destructor frees every copy and then the pointer array.
 */
#include "Tavro/Audio/DSP/CLegacyPresets.h"

namespace Tavro::Audio::DSP {

CLegacyPresets::CLegacyPresets(int32_t count, const CLegacyPreset* presets)
{
    if (presets == nullptr || count < 1)
        return;
    m_count = count;
    m_regularCount = count;
    m_presets = new CLegacyPreset*[count];
    for (int32_t i = 0; i < count; ++i)
    {
        m_presets[i] = new CLegacyPreset(presets[i]);
        // Any kind other than 0, not only 1, is taken off the regular count; for example, 5
        // presets with 2 non-regular ones give 3.
        if (m_presets[i]->GetKind() != 0)
            --m_regularCount;
    }
}

CLegacyPresets::~CLegacyPresets()
{
    for (int32_t i = 0; i < m_count; ++i)
        delete m_presets[i];
    delete[] m_presets;
    m_count = 0;
}

} // namespace Tavro::Audio::DSP
