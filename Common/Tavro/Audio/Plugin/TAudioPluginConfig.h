#pragma once

#include "Tavro/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Tavro/Audio/Plugin/CAudioPluginInternalsBase.h"

#include <mutex>

namespace Tavro::Audio::Plugin {

// The static configuration: the paths of the loaded plug-in (TPaths, an IAudioPluginDataPath
// that computes them in its default constructor) and the global default settings built over
// them. "global.pref" is read by the first Init only and never written from here: the
// settings are saved only when the GUI asks, so changes never saved are lost at unload.
template <class TPaths>
class TAudioPluginConfig : public virtual CAudioPluginInternalsBase::IStaticSettings
{
public:
    // Computes the paths (creating the preferences folders), then builds the default settings
    // on them. Not initialised yet. Main thread; allocates.
    TAudioPluginConfig() : m_defaultSettings(&m_paths) {}
    TAudioPluginConfig(const TAudioPluginConfig&) = delete;
    TAudioPluginConfig& operator=(const TAudioPluginConfig&) = delete;
    // The default settings go first, then the paths. Nothing is saved.
    ~TAudioPluginConfig() override = default;

    // The first call sizes the default settings (SetParams) and loads them (Load); every
    // later call does nothing, also when the file could not be read. Concurrent first calls
    // run it once.
    void Init(const CParamInfoVector& inputs, const CParamInfoVector& outputs) override
    {
        std::lock_guard<std::mutex> lock(m_initMutex);
        if (m_initialised)
            return;
        m_defaultSettings.SetParams(inputs, outputs);
        m_defaultSettings.Load();
        m_initialised = true;
    }

    CAudioPluginDefaultSettings& GetDefaultSettings() override { return m_defaultSettings; }
    IAudioPluginDataPath& GetPaths() override { return m_paths; }

    bool IsInitialised() const
    {
        std::lock_guard<std::mutex> lock(m_initMutex);
        return m_initialised;
    }

private:
    bool m_initialised = false;
    TPaths m_paths;
    CAudioPluginDefaultSettings m_defaultSettings;
    mutable std::mutex m_initMutex;
};

} // namespace Tavro::Audio::Plugin
