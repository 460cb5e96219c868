#pragma once

#include "Tavro/Audio/Plugin/IAudioPluginDataPath.h"
#include "Tavro/Core/CCharString.h"

namespace Tavro::Audio::Plugin {

// Six stored paths answered by the getters; empty until a derived class fills them in its
// constructor. Immutable afterwards, so the getters need no lock.
class CAudioPluginFilePathsBase : public IAudioPluginDataPath
{
public:
    CAudioPluginFilePathsBase();
    CAudioPluginFilePathsBase(const CAudioPluginFilePathsBase&) = delete;
    CAudioPluginFilePathsBase& operator=(const CAudioPluginFilePathsBase&) = delete;
    ~CAudioPluginFilePathsBase() override;

    const char* GetModelFilePath() const override { return m_modelFile.GetString(); }
    const char* GetSharedModelFilePath() const override { return m_sharedModelFile.GetString(); }
    const char* GetManualFilePath() const override { return m_manualFile.GetString(); }
    const char* GetGlobalSettingsFilePath() const override { return m_globalSettingsFile.GetString(); }
    const char* GetDefaultSkinFilePath() const override { return m_defaultSkinFile.GetString(); }
    const char* GetFactoryPresetsFilePath() const override { return m_factoryPresetsFile.GetString(); }

protected:
    Core::CCharString m_modelFile;
    Core::CCharString m_sharedModelFile;
    Core::CCharString m_manualFile;
    Core::CCharString m_globalSettingsFile;
    Core::CCharString m_defaultSkinFile;
    Core::CCharString m_factoryPresetsFile;
};

} // namespace Tavro::Audio::Plugin
