#include "Tavro/Audio/Plugin/CAudioPluginLegacyPreset.h"

#include "Tavro/Audio/DSP/IFilter.h"
#include "Tavro/Audio/DSP/ILegacyPreset.h"
#include "Tavro/Audio/DSP/ILegacyPresets.h"
#include "Tavro/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Tavro/Core/CRandomGenerator.h"
#include "Tavro/DataModel/Objects/IConstParamInfo.h"
#include "Tavro/DataModel/TICaptureObject.h"

#include <cmath>

namespace Tavro::Audio::Plugin {

namespace {

const DSP::ILegacyPreset* FindPreset(CAudioPluginInternalsBase* internals, int32_t index)
{
    if (internals == nullptr || index < 0)
        return nullptr;
    const DSP::ILegacyPresets& bank = internals->GetFilter().GetLegacyPresets();
    return index < bank.GetCount() ? &bank.GetAt(index) : nullptr;
}

// Boolean (0 and 3) and integer or enumeration (1) parameters take whole values only: the
// display rounds such a value to a label, while the filter may act only on the exact whole
// numbers (the flanger keeps its oscillator for a "Shape" of 0.37), so a fractional random
// value would make the display and the sound disagree.
bool TakesWholeValues(const DataModel::Objects::IConstParamInfo& info)
{
    const int type = info.GetType();
    return type == 0 || type == 1 || type == 3;
}

} // namespace

const char* CAudioPluginLegacyPreset::GetName()
{
    const DSP::ILegacyPreset* preset = FindPreset(m_internals, m_index);
    const char* name = preset != nullptr ? preset->GetName() : nullptr;
    return name != nullptr ? name : "";
}

void CAudioPluginLegacyPreset::Apply()
{
    const DSP::ILegacyPreset* preset = FindPreset(m_internals, m_index);
    if (preset == nullptr)
        return;

    CAudioPluginInternalsBase::CInputParams* captures = m_internals->GetInputParams();
    if (captures != nullptr && captures->GetCount() > 0)
    {
        captures->GetAt(0).SetValue(0.0f);
        const Containers::TIConstValueVector<float>& values = preset->GetValues();
        const int32_t count = captures->GetCount();
        if (preset->GetKind() == DSP::ILegacyPreset::kRegular)
        {
            for (int32_t i = 1; i < count; ++i)
                captures->GetAt(i).SetValue(values.GetValue(i - 1));
        }
        else if (preset->GetKind() == DSP::ILegacyPreset::kRandom)
        {
            Core::CRandomGenerator random;
            for (int32_t i = 1; i < count; ++i)
            {
                if (values.GetValue(i - 1) == 0.0f)
                    continue;
                DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>& capture = captures->GetAt(i);
                const DataModel::Objects::IConstParamInfo& info = capture.GetInfo();
                float value = random.GetFloat(info.GetMinValue(), info.GetMaxValue());
                if (TakesWholeValues(info))
                    value = std::floor(value + 0.5f);
                capture.SetValue(value);
            }
        }
    }
    m_internals->GetProgramName().Assign(GetName());
}

} // namespace Tavro::Audio::Plugin
