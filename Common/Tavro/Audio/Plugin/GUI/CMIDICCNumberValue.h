#pragma once

#include "Tavro/Audio/Plugin/GUI/PluginGUIWrappers.h"

namespace Tavro::Audio::Plugin {

// A MIDI mapping's channel or controller number as a value of the settings page: the mapping's
// getter and setter, whose changes are followed through the mapping's changed event, and a
// description whose range the value keeps to. Whatever writes it (a typed number, the
// "All Parameters " row, a learnt control change that is out of range), the mapping receives a
// number clamped to the range and truncated toward zero; a value that is not a number changes
// nothing. Main thread; no lock.
class CMIDICCNumberValue : public PluginGUIWrappers::CMIDICCSettingInt
{
public:
    using TBase = PluginGUIWrappers::CMIDICCSettingInt;
    using TGetter = TBase::TGetter;
    using TSetter = TBase::TSetter;

    // The description is copied in; the setting is not owned and must outlive the value.
    CMIDICCNumberValue(IMIDICCSetting& setting, TGetter getter, TSetter setter,
                       const DataModel::Objects::CParamInfo& info);
    ~CMIDICCNumberValue() override;

    void SetValue(float value) override;
};

} // namespace Tavro::Audio::Plugin
