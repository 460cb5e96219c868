#pragma once

#include "Tavro/Audio/Plugin/IPluginGUIConnections.h"

namespace Tavro::Audio::Plugin {

// The connections record of one instance: fifteen pointers, all null in a new record, none
// owned. The internals fill it with the setters when they connect to the host, and hand it
// to the plug-in model and the GUI, which keep copies (Assign). Copied member by member.
//
// Not synchronised: filled and copied on one thread (the host's main thread).
class CGUIConnections : public IPluginGUIConnections
{
public:
    CGUIConnections() = default;
    CGUIConnections(const CGUIConnections&) = default;
    CGUIConnections& operator=(const CGUIConnections&) = default;
    ~CGUIConnections() override = default;

    // ---- IPluginGUIConnections

    const DataModel::Objects::IConstProductInfo* GetProductInfo() const override { return m_productInfo; }
    const DSP::IProcessInfo* GetProcessInfo() const override { return m_processInfo; }
    CInputParams* GetInputParams() const override { return m_inputParams; }
    const COutputParams* GetOutputParams() const override { return m_outputParams; }
    const COutputCurves* GetOutputCurves() const override { return m_outputCurves; }
    IAudioPluginModel* GetPluginModel() const override { return m_pluginModel; }
    Serialization::ISerializable* GetPluginState() const override { return m_pluginState; }
    Serialization::IHistoryManager* GetHistory() const override { return m_history; }
    IMIDIController* GetMIDIController() const override { return m_midiController; }
    IAudioPluginDefaultSettings* GetGlobalSettings() const override { return m_globalSettings; }
    DataModel::CBool* GetMIDIInputUseDefaults() const override { return m_midiInputUseDefaults; }
    DataModel::CBool* GetMIDIOutputUseDefaults() const override { return m_midiOutputUseDefaults; }
    DataModel::CBool* GetAutomationOutputUseDefaults() const override { return m_automationOutputUseDefaults; }
    CPresets* GetPresets() const override { return m_presets; }
    const IAudioPluginDataPath* GetDataPath() const override { return m_dataPath; }

    // ---- filling

    // Copies the fifteen getters of another record (any implementation).
    void Assign(const IPluginGUIConnections& other);
    // Every pointer back to null.
    void Clear();

    void SetProductInfo(const DataModel::Objects::IConstProductInfo* value) { m_productInfo = value; }
    void SetProcessInfo(const DSP::IProcessInfo* value) { m_processInfo = value; }
    void SetInputParams(CInputParams* value) { m_inputParams = value; }
    void SetOutputParams(const COutputParams* value) { m_outputParams = value; }
    void SetOutputCurves(const COutputCurves* value) { m_outputCurves = value; }
    void SetPluginModel(IAudioPluginModel* value) { m_pluginModel = value; }
    void SetPluginState(Serialization::ISerializable* value) { m_pluginState = value; }
    void SetHistory(Serialization::IHistoryManager* value) { m_history = value; }
    void SetMIDIController(IMIDIController* value) { m_midiController = value; }
    void SetGlobalSettings(IAudioPluginDefaultSettings* value) { m_globalSettings = value; }
    void SetMIDIInputUseDefaults(DataModel::CBool* value) { m_midiInputUseDefaults = value; }
    void SetMIDIOutputUseDefaults(DataModel::CBool* value) { m_midiOutputUseDefaults = value; }
    void SetAutomationOutputUseDefaults(DataModel::CBool* value) { m_automationOutputUseDefaults = value; }
    void SetDataPath(const IAudioPluginDataPath* value) { m_dataPath = value; }
    void SetPresets(CPresets* value) { m_presets = value; }

private:
    // Getters 1 to 13, then the data paths, then the presets.
    const DataModel::Objects::IConstProductInfo* m_productInfo = nullptr;
    const DSP::IProcessInfo* m_processInfo = nullptr;
    CInputParams* m_inputParams = nullptr;
    const COutputParams* m_outputParams = nullptr;
    const COutputCurves* m_outputCurves = nullptr;
    IAudioPluginModel* m_pluginModel = nullptr;
    Serialization::ISerializable* m_pluginState = nullptr;
    Serialization::IHistoryManager* m_history = nullptr;
    IMIDIController* m_midiController = nullptr;
    IAudioPluginDefaultSettings* m_globalSettings = nullptr;
    DataModel::CBool* m_midiInputUseDefaults = nullptr;
    DataModel::CBool* m_midiOutputUseDefaults = nullptr;
    DataModel::CBool* m_automationOutputUseDefaults = nullptr;
    const IAudioPluginDataPath* m_dataPath = nullptr;
    CPresets* m_presets = nullptr;
};

} // namespace Tavro::Audio::Plugin
