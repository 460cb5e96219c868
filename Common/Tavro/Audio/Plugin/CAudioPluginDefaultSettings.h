#pragma once

#include "Tavro/Audio/Plugin/CAutomationSetting.h"
#include "Tavro/Audio/Plugin/CMIDICCSetting.h"
#include "Tavro/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Tavro/Core/CCharString.h"
#include "Tavro/CoreUtilities/TDynamicCollection.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/Serialization/ITypeSerializable.h"
#include "Tavro/System/CCriticalSection.h"
#include "Tavro/System/CMTEventProvider.h"

#include <atomic>

namespace Tavro::DataModel::Objects {
class IConstParamInfo;
}

namespace Tavro::Audio::Plugin {

class IAudioPluginDataPath;

// The global default settings of the process: one object inside the static configuration,
// sized for the plug-in's parameters by the first instance (SetParams), then loaded from
// "global.pref" (Load). Instances copy its groups into their own settings and follow later
// changes through the three change events; the GUI's settings dialog edits it and saves it.
// It is never saved on its own: only Save writes the file.
//
// "global.pref" is an XML data object in mode 0, root "GlobalSettings" (any root is read):
//
//   version                   int 2
//   skinFile                  the skin file, relative to the data folder when inside it
//   inputCCSettings           itemCount, item0 ... : MIDI CC setting records
//   outputCCSettings          itemCount, item0 ... : MIDI CC setting records
//   outputAutomationSettings  itemCount, item0 ... : automation setting records
//   outputRefreshRate         double, read only, never written
//
// Threads: see IAudioPluginDefaultSettings. The refresh rates and the data folder take no
// lock (the rates are atomics, the folder is fixed at construction).
class CAudioPluginDefaultSettings : public Serialization::ITypeSerializable, public virtual IAudioPluginDefaultSettings
{
public:
    static constexpr const char* GUID = "{E3E4C470-BBE8-4383-BC84-49C4C2313F9E}";

    using CMIDICCSettings = CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting>;
    using CAutomationSettings = CoreUtilities::TDynamicCollection<CAutomationSetting, IAutomationSetting>;
    using CParamInfos =
        CoreUtilities::TDynamicCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo>;
    using CParamInfoVector = Containers::TIConstVector<DataModel::Objects::IConstParamInfo>;

    // ------------------------------------------------------------------------------------
    // Construction. Main thread.

    // No settings yet, both refresh rates 20 per second, the skin file the factory skin of
    // paths, the data folder that of the loaded plug-in. paths is not owned and must outlive
    // this object; it may be null (no files then).
    explicit CAudioPluginDefaultSettings(const IAudioPluginDataPath* paths);
    CAudioPluginDefaultSettings(const CAudioPluginDefaultSettings&) = delete;
    CAudioPluginDefaultSettings& operator=(const CAudioPluginDefaultSettings&) = delete;
    ~CAudioPluginDefaultSettings() override;

    // One setting per parameter, reset to the default maps: copies the descriptions (their
    // counts and ranges are all that is used), resizes the three groups and writes the
    // defaults. Fires no event. Once per process, before Load. Allocates.
    void SetParams(const CParamInfoVector& inputs, const CParamInfoVector& outputs);

    // ------------------------------------------------------------------------------------
    // IAudioPluginDefaultSettings

    void Load() override;
    void Save() override;

    void SetSkinFile(const char* path) override;
    void SetInputCCSettings(const Containers::TIConstVector<IMIDICCSetting>& source) override;
    void SetOutputCCSettings(const Containers::TIConstVector<IMIDICCSetting>& source) override;
    void SetOutputAutomationSettings(const Containers::TIConstVector<IAutomationSetting>& source) override;

    void GetSkinFile(char*& out) const override;
    void GetInputCCSettings(Containers::TIVector<IMIDICCSetting>& destination) const override;
    void GetOutputCCSettings(Containers::TIVector<IMIDICCSetting>& destination) const override;
    void GetOutputAutomationSettings(Containers::TIVector<IAutomationSetting>& destination) const override;

    void GetDefaultSkinFile(char*& out) const override;
    // Up to 128 inputs: any channel (0), controller = parameter index. Above 128: channel 1
    // with controllers 0..127, then channel 2 ..., after channel 16 channel 1 again.
    // Every item disabled, its range that of its parameter; the curve is not touched.
    void GetDefaultInputCCSettings(Containers::TIVector<IMIDICCSetting>& destination) const override;
    // Channel 1 from controller 1 upwards, wrapping to controller 0 of the next channel
    // after 127 (and to channel 1 after 16); disabled, the parameter's range.
    void GetDefaultOutputCCSettings(Containers::TIVector<IMIDICCSetting>& destination) const override;
    // Every item disabled.
    void GetDefaultOutputAutomationSettings(Containers::TIVector<IAutomationSetting>& destination) const override;

    Core::IEventProvider& GetInputCCSettingsChangedEvent() const override;
    Core::IEventProvider& GetOutputCCSettingsChangedEvent() const override;
    Core::IEventProvider& GetOutputAutomationSettingsChangedEvent() const override;
    Core::IEventProvider& GetSkinFileChangedEvent() const override;

    // ------------------------------------------------------------------------------------
    // Output publication rate, per second. Any thread.

    // What instances publish at: the default, or "outputRefreshRate" of the loaded file.
    double GetOutputRefreshRate() const;
    // The plug-in's own rate, which Load starts from. Does not change the current rate.
    void SetDefaultOutputRefreshRate(double rate);
    double GetDefaultOutputRefreshRate() const;

    // ------------------------------------------------------------------------------------
    // Persistence. Main thread.

    // The record above (without "outputRefreshRate"); true when all five values were written.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads what is there over the current values; the group change events do not fire
    // (items fire their own). A record of version 1 or without a version resets the
    // automation settings to their defaults instead of reading them. Lists are read for as
    // many items as the settings have; missing items keep their values. An empty "skinFile"
    // and an "outputRefreshRate" that is not a finite positive number are ignored. True when
    // version, skin file and the lists (automation from version 2) were read in full.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    const char* GetTypeId() const override;

private:
    CMIDICCSettings m_inputCCSettings;
    CMIDICCSettings m_outputCCSettings;
    CAutomationSettings m_outputAutomationSettings;
    Core::CCharString m_skinFile;
    const IAudioPluginDataPath* m_paths;
    mutable System::CMTEventProvider m_inputCCSettingsChangedEvent;
    mutable System::CMTEventProvider m_outputCCSettingsChangedEvent;
    mutable System::CMTEventProvider m_outputAutomationSettingsChangedEvent;
    mutable System::CMTEventProvider m_skinFileChangedEvent;
    CParamInfos m_inputInfos;
    CParamInfos m_outputInfos;
    mutable System::CCriticalSection m_inputCCLock;
    mutable System::CCriticalSection m_outputCCLock;
    mutable System::CCriticalSection m_automationLock;
    mutable System::CCriticalSection m_skinLock;
    Core::CCharString m_dataFolder;
    std::atomic<double> m_outputRefreshRate{20.0};
    std::atomic<double> m_defaultOutputRefreshRate{20.0};
};

} // namespace Tavro::Audio::Plugin
