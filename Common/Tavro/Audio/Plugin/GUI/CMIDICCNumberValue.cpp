/*
 * A number value bound to a MIDI CC setting through a getter and setter, refreshed by the
 * setting's changed event, with its range and info copied from the given parameter info.
 */
#include "Tavro/Audio/Plugin/GUI/CMIDICCNumberValue.h"

#include <algorithm>
#include <cmath>

namespace Tavro::Audio::Plugin {

CMIDICCNumberValue::CMIDICCNumberValue(IMIDICCSetting& setting, TGetter getter, TSetter setter,
                                       const DataModel::Objects::CParamInfo& info)
    : TBase(&setting, getter, setter, nullptr, nullptr, &setting.GetChangedEvent(), nullptr, nullptr)
{
    GetWritableInfo().CopyFrom(info);
}

CMIDICCNumberValue::~CMIDICCNumberValue() = default;

void CMIDICCNumberValue::SetValue(float value)
{
    // A NaN is dropped; any other value is clamped to the info's range, so 15 with a maximum of 10
    // is stored as 10.
    if (std::isnan(value))
        return;
    const auto& info = GetInfo();
    TBase::SetValue(std::clamp(value, info.GetMinValue(), info.GetMaxValue()));
}

} // namespace Tavro::Audio::Plugin
