// Shared by the fuzz targets that drive the plug-in core: a scratch bundle and home folder (the
// real ones are never touched), a flanger instance connected to clamping host captures, and
// the checks every restored state must pass. Header only: each target is one program.
#pragma once

#include "FuzzFiles.h"
#include "PluginsFilters/CFlanger.h"
#include "Platform/Foundation/UserFolders.h"
#include "Tavro/Audio/Plugin/AudioPluginFolders.h"
#include "Tavro/Audio/Plugin/CAudioPluginDllFilePaths.h"
#include "Tavro/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Tavro/Audio/Plugin/TAudioPluginConfig.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/Serialization/CXmlDataObject.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>
#include <sys/stat.h>

namespace FuzzWorld {

using Tavro::Audio::Plugin::CAudioPluginInternalsBase;
using CConfig = Tavro::Audio::Plugin::TAudioPluginConfig<Tavro::Audio::Plugin::CAudioPluginDllFilePaths>;

class CHostParams : public virtual CAudioPluginInternalsBase::CInputParams
{
public:
    explicit CHostParams(const CAudioPluginInternalsBase::CConstParamInfoVector& infos)
    {
        for (int32_t i = 0; i < infos.GetCount(); ++i)
        {
            auto param = std::make_unique<Tavro::DataModel::Objects::CCaptureParam>();
            param->GetParamInfo().CopyFrom(infos.GetAt(i));
            param->SetValue(infos.GetAt(i).GetDefaultValue());
            m_params.push_back(std::move(param));
        }
    }
    int32_t GetCount() const override { return static_cast<int32_t>(m_params.size()); }
    const CAudioPluginInternalsBase::CInputParam& GetAt(int32_t index) const override { return *m_params[index]; }
    CAudioPluginInternalsBase::CInputParam& GetAt(int32_t index) override { return *m_params[index]; }

private:
    std::vector<std::unique_ptr<Tavro::DataModel::Objects::CCaptureParam>> m_params;
};

// Creates every folder above path.
inline void MakeParentFolders(const std::string& path)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0700);
}

// Points the plug-in's bundle and home folders at a new scratch folder, once per process;
// returns the scratch folder.
inline const std::string& ScratchFolder()
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/tavro-fuzz-XXXXXX";
        const char* root = mkdtemp(pattern);
        if (root == nullptr)
            std::abort();
        const std::string base = root;
        const std::string home = base + "/home";
        mkdir(home.c_str(), 0700);
        Tavro::Audio::Plugin::SetPluginModulePathForTesting((base + "/StereoFlanger").c_str());
        Platform::Foundation::SetHomeFolderForTesting(home.c_str());
        return base;
    }();
    return folder;
}

// A static configuration over the scratch folders, which are set before it computes its
// paths.
struct CScratchConfig
{
    std::string folder = ScratchFolder();
    CConfig config;
};

// A flanger instance over a static configuration: its constructor reads "global.pref" (the
// configuration's first instance) and "factory.presets", as in the plug-in.
struct CInstance
{
    explicit CInstance(CConfig& config)
    {
        internals = std::make_unique<CAudioPluginInternalsBase>(new PluginsFilters::CFlanger(), nullptr, nullptr,
                                                                nullptr, 20.0, &config);
        params = std::make_unique<CHostParams>(
            static_cast<const CAudioPluginInternalsBase&>(*internals).GetInputParamInfos());
        internals->ConnectHost(params.get(), nullptr, nullptr);
        internals->Initialize(false, 44100.0);
    }
    // The instance goes before the host captures it is connected to.
    ~CInstance() { internals.reset(); }
    CInstance(const CInstance&) = delete;
    CInstance& operator=(const CInstance&) = delete;

    // Every parameter the host sees is finite and within its range.
    void CheckParams() const
    {
        const auto& infos = static_cast<const CAudioPluginInternalsBase&>(*internals).GetInputParamInfos();
        for (int32_t i = 0; i < params->GetCount(); ++i)
        {
            const float value = static_cast<const CHostParams&>(*params).GetAt(i).GetValue();
            if (!std::isfinite(value) || value < infos.GetAt(i).GetMinValue() || value > infos.GetAt(i).GetMaxValue())
                std::abort();
        }
    }

    // The state as the plug-in saves it.
    std::string SavedState() const
    {
        Tavro::Serialization::CXmlDataObject xml("Preset", 0);
        internals->Serialize(xml);
        return FuzzFiles::SavedText(xml);
    }

    std::unique_ptr<CAudioPluginInternalsBase> internals;
    std::unique_ptr<CHostParams> params;
};

// A scratch configuration with one flanger instance over it.
struct CScratchInstance : CScratchConfig
{
    CInstance instance{config};
};

// One T, made on first use and kept until exit: libFuzzer never returns.
template <class T>
T& Lasting()
{
    static T* lasting = new T();
    return *lasting;
}

} // namespace FuzzWorld
