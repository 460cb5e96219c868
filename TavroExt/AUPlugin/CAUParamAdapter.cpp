#include "TavroExt/AUPlugin/CAUParamAdapter.h"

#include "Platform/AudioToolbox/AudioUnitUtilities.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"

#include <cmath>

namespace TavroExt::AUPlugin {

using Tavro::DataModel::Objects::CParamInfo;
using Tavro::DataModel::Objects::IConstParamInfo;

namespace {

// What an unbound adapter describes: range 0 to 0, default 0.
const IConstParamInfo& BlankInfo()
{
    static const CParamInfo blank;
    return blank;
}

} // namespace

void CAUParamAdapter::Bind(AudioUnit unit, AudioUnitScope scope, AudioUnitElement element,
                           const CParamInfoVector* descriptions, int32_t index, AudioUnitParameterID id)
{
    m_unit = unit;
    m_scope = scope;
    m_element = element;
    m_descriptions = descriptions;
    m_index = index;
    m_id = id;
}

const IConstParamInfo& CAUParamAdapter::GetInfo() const
{
    if (m_descriptions == nullptr || m_index < 0 || m_index >= m_descriptions->GetCount())
        return BlankInfo();
    return m_descriptions->GetAt(m_index);
}

const Tavro::DataModel::IConstObjectInfo& CAUParamAdapter::GetObjectInfo() const
{
    return GetInfo();
}

float CAUParamAdapter::GetValue() const
{
    // Left untouched by a failed get, so a unit that cannot answer yet (an adapter used
    // while its unit is still being constructed) reads as the parameter's default.
    AudioUnitParameterValue value = GetInfo().GetDefaultValue();
    AudioUnitGetParameter(m_unit, m_id, m_scope, m_element, &value);
    return value;
}

void CAUParamAdapter::SetValue(float value)
{
    const IConstParamInfo& info = GetInfo();
    // Comparisons let NaN through, and a NaN reaching the filter's feedback line never
    // decays: presets, state files and the host can all hand one over.
    if (!std::isfinite(value))
        value = info.GetDefaultValue();
    const float maximum = info.GetMaxValue();
    const float minimum = info.GetMinValue();
    if (value > maximum)
        value = maximum;
    if (value < minimum)
        value = minimum;
    AudioUnitSetParameter(m_unit, m_id, m_scope, m_element, value, 0);
    if (IsCaptured() && GetNotifyHost())
        NotifyHost(kAudioUnitEvent_ParameterValueChange);
}

void CAUParamAdapter::BeginCapture()
{
    if (IsCaptured())
        return;
    m_captured.store(true, std::memory_order_relaxed);
    NotifyHost(kAudioUnitEvent_BeginParameterChangeGesture);
    m_captureBeginEvent.Notify();
}

void CAUParamAdapter::EndCapture()
{
    if (!IsCaptured())
        return;
    m_captured.store(false, std::memory_order_relaxed);
    NotifyHost(kAudioUnitEvent_EndParameterChangeGesture);
    m_captureEndEvent.Notify();
}

void CAUParamAdapter::NotifyHost(UInt32 eventType) const
{
    AudioUnitEvent event = {};
    event.mEventType = eventType;
    event.mArgument.mParameter.mAudioUnit = m_unit;
    event.mArgument.mParameter.mParameterID = m_id;
    event.mArgument.mParameter.mScope = m_scope;
    event.mArgument.mParameter.mElement = m_element;
    AUEventListenerNotify(nullptr, nullptr, &event);
}

} // namespace TavroExt::AUPlugin
