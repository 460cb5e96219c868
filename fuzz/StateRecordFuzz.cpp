// libFuzzer target: arbitrary bytes restored as a plug-in state record (through the XML data
// object) into plug-in internals over a flanger connected to clamping host captures; the
// state is then saved and restored again, through XML and through memory. Every restore must
// leave finite parameters within their ranges, and a saved state restored and saved again
// must give the same text. Not part of the CI build: see run.sh.
#include "PluginsFilters/CFlanger.h"
#include "Platform/Foundation/UserFolders.h"
#include "Tavro/Audio/Plugin/AudioPluginFolders.h"
#include "Tavro/Audio/Plugin/CAudioPluginDllFilePaths.h"
#include "Tavro/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Tavro/Audio/Plugin/TAudioPluginConfig.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/Serialization/CMemDataObject.h"
#include "Tavro/Serialization/CXmlDataObject.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>
#include <sys/stat.h>

using namespace Tavro;
using Audio::Plugin::CAudioPluginInternalsBase;

namespace {

class CHostParams : public virtual CAudioPluginInternalsBase::CInputParams
{
public:
    explicit CHostParams(const CAudioPluginInternalsBase::CConstParamInfoVector& infos)
    {
        for (int32_t i = 0; i < infos.GetCount(); ++i)
        {
            auto param = std::make_unique<DataModel::Objects::CCaptureParam>();
            param->GetParamInfo().CopyFrom(infos.GetAt(i));
            param->SetValue(infos.GetAt(i).GetDefaultValue());
            m_params.push_back(std::move(param));
        }
    }
    int32_t GetCount() const override { return static_cast<int32_t>(m_params.size()); }
    const CAudioPluginInternalsBase::CInputParam& GetAt(int32_t index) const override { return *m_params[index]; }
    CAudioPluginInternalsBase::CInputParam& GetAt(int32_t index) override { return *m_params[index]; }

private:
    std::vector<std::unique_ptr<DataModel::Objects::CCaptureParam>> m_params;
};

struct CWorld
{
    CWorld()
    {
        // A scratch bundle and home: the real ones are never touched.
        char pattern[] = "/tmp/tavro-statefuzz-XXXXXX";
        const char* root = mkdtemp(pattern);
        if (root == nullptr)
            std::abort();
        const std::string base = root;
        home = base + "/home";
        mkdir(home.c_str(), 0700);
        Audio::Plugin::SetPluginModulePathForTesting((base + "/StereoFlanger").c_str());
        Platform::Foundation::SetHomeFolderForTesting(home.c_str());
        config = std::make_unique<Audio::Plugin::TAudioPluginConfig<Audio::Plugin::CAudioPluginDllFilePaths>>();
        internals = std::make_unique<CAudioPluginInternalsBase>(new PluginsFilters::CFlanger(), nullptr, nullptr,
                                                                nullptr, 20.0, config.get());
        params = std::make_unique<CHostParams>(
            static_cast<const CAudioPluginInternalsBase&>(*internals).GetInputParamInfos());
        internals->ConnectHost(params.get(), nullptr, nullptr);
        internals->Initialize(false, 44100.0);
    }

    std::string home;
    std::unique_ptr<Audio::Plugin::TAudioPluginConfig<Audio::Plugin::CAudioPluginDllFilePaths>> config;
    std::unique_ptr<CAudioPluginInternalsBase> internals;
    std::unique_ptr<CHostParams> params;
};

CWorld& World()
{
    static CWorld* world = new CWorld(); // lives until exit: libFuzzer never returns
    return *world;
}

void CheckParams(CWorld& world)
{
    const auto& infos = static_cast<const CAudioPluginInternalsBase&>(*world.internals).GetInputParamInfos();
    for (int32_t i = 0; i < world.params->GetCount(); ++i)
    {
        const float value = static_cast<const CHostParams&>(*world.params).GetAt(i).GetValue();
        if (!std::isfinite(value) || value < infos.GetAt(i).GetMinValue() || value > infos.GetAt(i).GetMaxValue())
            std::abort();
    }
}

std::string Save(const CAudioPluginInternalsBase& internals)
{
    Serialization::CXmlDataObject xml("Preset", 0);
    internals.Serialize(xml);
    char* text = nullptr;
    if (!xml.SaveToMemory(text) || text == nullptr)
        std::abort();
    std::string result = text;
    delete[] text;
    return result;
}

void Restore(CAudioPluginInternalsBase& internals, const std::string& text)
{
    Serialization::CXmlDataObject xml("Preset", 0);
    if (!xml.LoadFromMemory(text.c_str(), static_cast<int>(text.size())))
        std::abort(); // our own output always parses
    internals.DeSerialize(xml);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CWorld& world = World();
    CAudioPluginInternalsBase& internals = *world.internals;

    Serialization::CXmlDataObject xml("Preset", 0);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (xml.LoadFromMemory(bytes.data(), static_cast<int>(size)))
        internals.DeSerialize(xml);
    CheckParams(world);

    const std::string first = Save(internals);
    Restore(internals, first);
    CheckParams(world);
    if (Save(internals) != first)
        std::abort();

    Serialization::CMemDataObject memory;
    internals.Serialize(memory);
    internals.DeSerialize(memory);
    CheckParams(world);
    if (Save(internals) != first)
        std::abort();
    return 0;
}
