#pragma once

#include "Tavro/Audio/DSP/CFilterBypassManager.h"
#include "Tavro/Audio/DSP/COutputDataSync.h"
#include "Tavro/Audio/Plugin/CAudioPluginModel.h"
#include "Tavro/Audio/Plugin/CGUIConnections.h"
#include "Tavro/Audio/Plugin/CMIDIController.h"
#include "Tavro/Containers/TIConstValueVector.h"
#include "Tavro/Containers/TIConstVector.h"
#include "Tavro/Containers/TIVector.h"
#include "Tavro/Containers/TVectorMux.h"
#include "Tavro/Core/CCharString.h"
#include "Tavro/CoreUtilities/TCollection.h"
#include "Tavro/DataModel/CBool.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/TICaptureObject.h"
#include "Tavro/DataModel/TIConstCaptureObject.h"
#include "Tavro/Serialization/CIncrementalHistoryManager.h"
#include "Tavro/Serialization/CXmlDataObject.h"
#include "Tavro/Serialization/ISerializable.h"
#include "Tavro/System/CCriticalSection.h"

#include <cstdint>
#include <memory>

namespace Tavro::Core {
class ICommand;
}
namespace Tavro::DataModel::Objects {
class IConstParamInfo;
class IConstProductInfo;
class CProductInfo;
} // namespace Tavro::DataModel::Objects
namespace Tavro::Audio::DSP {
class IFilter;
class IOutputDataSync;
} // namespace Tavro::Audio::DSP

namespace Tavro::Audio::Plugin {

class CAudioPluginDefaultSettings;
class IAudioPluginDataPath;
class IPluginGUI;
class IPreset;

// One plug-in instance apart from its host binding: the DSP filter behind a bypass
// parameter, the bypass crossfade, output pacing, factory presets, program name, per-instance
// MIDI and automation settings, the instance's skin model and an undo history of the whole
// state. As ISerializable it is the plug-in state record ("version", "progName", "bypass",
// "inputParams", the three settings groups, "GUI", "model"): the host's saved state, every
// factory-bank entry, every preset file and every undo snapshot.
//
// Input parameter 0 is "Bypass" (0 to 1, default 0, shown "Off"/"On"); input parameter i + 1
// is filter parameter i. The host adapter owns exactly one instance and connects it to its
// parameter captures with ConnectHost.
//
// Threads: everything runs on the host's main thread except EndBlock and GetOutputDataSync
// (audio thread: no lock, no allocation). The internals never take their own lock; the host
// adapter takes it (always after its own render lock) while it publishes outputs.
class CAudioPluginInternalsBase : public virtual Serialization::ISerializable
{
public:
    // Configuration that belongs to the loaded plug-in file rather than to an instance: its
    // file paths and the global default settings. One object per process, shared by all
    // instances; it outlives them all.
    class IStaticSettings
    {
    public:
        using CParamInfoVector = Containers::TIConstVector<DataModel::Objects::IConstParamInfo>;

        // Sizes the global default settings for the plug-in's input and output parameters
        // and loads "global.pref" over them, once per process: later calls do nothing.
        // Main thread.
        virtual void Init(const CParamInfoVector& inputs, const CParamInfoVector& outputs) = 0;
        // The global default settings. Any thread (each group locks itself).
        virtual CAudioPluginDefaultSettings& GetDefaultSettings() = 0;
        // The plug-in's file paths, fixed for the life of the process. Any thread.
        virtual IAudioPluginDataPath& GetPaths() = 0;

        virtual ~IStaticSettings() = default;
    };

    using CParamInfoVector = Containers::TIVector<DataModel::Objects::IConstParamInfo>;
    using CConstParamInfoVector = Containers::TIConstVector<DataModel::Objects::IConstParamInfo>;
    using CInputParam = DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>;
    using CInputParams = Containers::TIVector<CInputParam>;
    using COutputParams =
        Containers::TIConstVector<DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>>;
    using COutputCurves = CGUIConnections::COutputCurves;
    using CPresets = Containers::TIVector<IPreset>;
    using CConstPresets = Containers::TIConstVector<IPreset>;
    using CStaticValues = Containers::TIConstValueVector<float>;

    // The "inputParams" object of the state record over the host's input parameter captures
    // (bypass first, which it leaves alone): "paramCount" = n, then "param0" .. "param<n-1>"
    // for filter parameters 0 .. n - 1. Reading sets every parameter from its entry, or to
    // its default when the entry is absent or not a finite number, and reports whether
    // "paramCount" was present. Built on the stack for each write or read.
    class CInputParamsSerializer : public virtual Serialization::ISerializable
    {
    public:
        explicit CInputParamsSerializer(CInputParams* captures) : m_captures(captures) {}
        ~CInputParamsSerializer() override = default;
        bool Serialize(Serialization::IWriteDataStream& stream) const override;
        bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    private:
        CInputParams* m_captures;
    };

    // ---- Construction
    // Takes ownership of filter (required), staticValues (or null: the filter's defaults) and
    // gui (or null); copies productInfo (or null). outputRefreshRate is in publications per
    // second. staticSettings is the process's configuration (not owned): the first instance
    // of the process sizes the global defaults and reads "global.pref" through it. Reads
    // "factory.presets"; when it cannot be read the filter's built-in presets are offered.
    // Main thread; allocates.
    CAudioPluginInternalsBase(DSP::IFilter* filter, const CStaticValues* staticValues, IPluginGUI* gui,
                              const DataModel::Objects::IConstProductInfo* productInfo, double outputRefreshRate,
                              IStaticSettings* staticSettings);
    CAudioPluginInternalsBase(const CAudioPluginInternalsBase&) = delete;
    CAudioPluginInternalsBase& operator=(const CAudioPluginInternalsBase&) = delete;
    // Disconnects GUI and model, deletes what it owns and unsubscribes from the global
    // settings. Main thread.
    ~CAudioPluginInternalsBase() override;

    // ---- Description
    // Channel counts for the host's buses: the filter's input and output counts, each
    // standing in for the other when 0, and 2 and 2 when both are 0.
    void GetChannelCounts(int& inputs, int& outputs) const;
    // The instance's product information: its own copy, else the filter's, else a
    // process-wide empty one.
    const DataModel::Objects::IConstProductInfo& GetProductInfo() const;

    // ---- Set-up
    // Prepares processing at sampleRate (Hz): output pacing, bypass crossfade (10 ms) and the
    // filter. Repeatable, e.g. at a sample-rate change. Main thread (under the adapter's
    // render lock), or the audio thread for a reset the adapter deferred to it: with
    // resetParams false and the rate unchanged it allocates nothing (the static setting
    // values exist from construction on).
    void Initialize(bool resetParams, double sampleRate);
    // Fills the connections record (inputs: the host's parameter captures, bypass first;
    // outputs and curves may be null) and hands it to the plug-in model and the GUI. Called
    // once, at the end of the host adapter's construction. None of the pointers is owned.
    void ConnectHost(CInputParams* inputs, const COutputParams* outputs, const COutputCurves* curves);
    // Takes the connections away from the GUI and the model; the state record no longer
    // carries parameters afterwards.
    void Disconnect();

    // ---- Real-time processing
    // Audio thread: no lock, no allocation. Counts n processed samples for output pacing
    // when the filter does not pace itself.
    void EndBlock(int32_t n);
    // Audio thread: no lock, no allocation. The filter's output pacing, else the own one.
    DSP::IOutputDataSync& GetOutputDataSync();

    // ---- State
    // Writes the state record; true when every write succeeded (all are attempted).
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads a state record; whatever is absent or invalid gets its documented fallback
    // (program name "Default", bypass off, parameter defaults, global settings, GUI and
    // model reset). Always true. Records no undo snapshot.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // ---- Members used by the host adapter, the presets and the GUI
    DSP::IFilter& GetFilter() { return *m_filter; }
    const DSP::IFilter& GetFilter() const { return *m_filter; }
    IPluginGUI* GetGUI() { return m_gui.get(); }
    DSP::CFilterBypassManager& GetBypassManager() { return m_bypassManager; }
    // "Bypass" followed by the filter's parameters: the host's parameter list.
    CParamInfoVector& GetInputParamInfos() { return m_inputParamInfos; }
    const CConstParamInfoVector& GetInputParamInfos() const { return m_inputParamInfos; }
    CParamInfoVector& GetOutputParamInfos() { return *m_outputParamInfos; }
    const CConstParamInfoVector& GetOutputParamInfos() const { return *m_outputParamInfos; }
    CAudioPluginModel& GetPluginModel() { return m_pluginModel; }
    CMIDIController& GetMIDIController() { return m_midiController; }
    const CMIDIController& GetMIDIController() const { return m_midiController; }
    DataModel::CBool& GetMIDIInputUseDefaults() { return m_useDefaultMIDIInput; }
    DataModel::CBool& GetMIDIOutputUseDefaults() { return m_useDefaultMIDIOutput; }
    DataModel::CBool& GetAutomationOutputUseDefaults() { return m_useDefaultAutomationOutput; }
    // The parsed "factory.presets" (root "Presets"); empty when the file could not be read.
    Serialization::CXmlDataObject& GetFactoryPresetDocument() { return m_factoryPresets; }
    // Changed only through the state record and the built-in presets. Main thread.
    Core::CCharString& GetProgramName() { return m_programName; }
    const Core::CCharString& GetProgramName() const { return m_programName; }
    Serialization::CIncrementalHistoryManager& GetHistory() { return m_history; }
    System::CCriticalSection& GetLock() { return m_lock; }
    IStaticSettings& GetStaticConfiguration() { return *m_staticSettings; }
    // The factory presets: built-in or from "factory.presets". Main thread.
    CPresets& GetPresets() { return *m_presets; }
    const CConstPresets& GetPresets() const { return *m_presets; }
    // The host's input parameter captures; null before ConnectHost and after Disconnect.
    CInputParams* GetInputParams() const { return m_connections.GetInputParams(); }
    const CGUIConnections& GetConnections() const { return m_connections; }

private:
    using COwnParamInfos =
        CoreUtilities::TCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo>;
    using CParamInfoMux = Containers::TVectorMux<DataModel::Objects::IConstParamInfo, CParamInfoVector>;

    // Subscriptions on the global settings' change events: copy the group when the instance
    // follows the defaults. Run on the thread that changed the defaults, which holds the
    // group's (recursive) lock.
    void OnInputCCDefaultsChanged();
    void OnOutputCCDefaultsChanged();
    void OnAutomationDefaultsChanged();
    void Subscribe();
    void Unsubscribe();

    std::unique_ptr<DSP::IFilter> m_filter;
    std::unique_ptr<IPluginGUI> m_gui;
    DSP::CFilterBypassManager m_bypassManager;
    COwnParamInfos m_ownParamInfos;
    CParamInfoMux m_inputParamInfos;
    CParamInfoVector* m_outputParamInfos;
    CGUIConnections m_connections;
    CAudioPluginModel m_pluginModel;
    std::unique_ptr<DataModel::Objects::CProductInfo> m_productInfo;
    CMIDIController m_midiController;
    DataModel::CBool m_useDefaultMIDIInput;
    DataModel::CBool m_useDefaultMIDIOutput;
    DataModel::CBool m_useDefaultAutomationOutput;
    Serialization::CXmlDataObject m_factoryPresets;
    Core::CCharString m_programName;
    Serialization::CIncrementalHistoryManager m_history;
    IStaticSettings* m_staticSettings;
    System::CCriticalSection m_lock;
    std::unique_ptr<const CStaticValues> m_staticValues;
    Core::ICommand* m_inputCCSubscription = nullptr;
    Core::ICommand* m_outputCCSubscription = nullptr;
    Core::ICommand* m_automationSubscription = nullptr;
    DSP::COutputDataSync m_outputDataSync;
    std::unique_ptr<CPresets> m_presets;
};

} // namespace Tavro::Audio::Plugin
