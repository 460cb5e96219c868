/*
 * Stores the fifteen pointers that make up an instance's connections record and copies them
 * between records.
 */
#include "Tavro/Audio/Plugin/CGUIConnections.h"

namespace Tavro::Audio::Plugin {

// Reads through the interface getters, so the source may be any implementation, and every field is
// overwritten.
void CGUIConnections::Assign(const IPluginGUIConnections& other)
{
    m_productInfo = other.GetProductInfo();
    m_processInfo = other.GetProcessInfo();
    m_inputParams = other.GetInputParams();
    m_outputParams = other.GetOutputParams();
    m_outputCurves = other.GetOutputCurves();
    m_pluginModel = other.GetPluginModel();
    m_pluginState = other.GetPluginState();
    m_history = other.GetHistory();
    m_midiController = other.GetMIDIController();
    m_globalSettings = other.GetGlobalSettings();
    m_midiInputUseDefaults = other.GetMIDIInputUseDefaults();
    m_midiOutputUseDefaults = other.GetMIDIOutputUseDefaults();
    m_automationOutputUseDefaults = other.GetAutomationOutputUseDefaults();
    m_dataPath = other.GetDataPath();
    m_presets = other.GetPresets();
}

// Assigning a default-constructed record resets all fifteen pointers through the defaulted copy
// assignment.
void CGUIConnections::Clear()
{
    *this = CGUIConnections();
}

} // namespace Tavro::Audio::Plugin
