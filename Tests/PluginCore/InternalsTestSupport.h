#pragma once

// Fixtures of the plug-in internals tests: host parameter captures that clamp like the host
// adapter's, a GUI object with one value of state, and an instance over a real flanger with
// its own static configuration in a scratch bundle and home (never the process-wide one, so
// every test starts from a fresh "global.pref").

#include "PluginCoreTestSupport.h"

#include "PluginsFilters/CFlanger.h"
#include "Tavro/Audio/Plugin/CAudioPluginDllFilePaths.h"
#include "Tavro/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Tavro/Audio/Plugin/IPluginGUI.h"
#include "Tavro/Audio/Plugin/TAudioPluginConfig.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/Serialization/CXmlDataObject.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"

#include <memory>
#include <string>
#include <vector>

namespace Tavro::Tests {

using Audio::Plugin::CAudioPluginInternalsBase;

// The host's parameter captures: one per input parameter, starting on its default, clamping
// every value into the parameter's range.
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

    float Get(int32_t index) const { return m_params[index]->GetValue(); }
    void Set(int32_t index, float value) { m_params[index]->SetValue(value); }

private:
    std::vector<std::unique_ptr<DataModel::Objects::CCaptureParam>> m_params;
};

// A GUI whose state is one int, "zoom" (100 by default), and which records its connections.
class CFakeGUI : public Audio::Plugin::IPluginGUI
{
public:
    static constexpr int kDefaultZoom = 100;

    void OnIdle() override {}
    void SetConnections(Audio::Plugin::IPluginGUIConnections* connections) override
    {
        m_connections = connections;
        ++m_connectionCalls;
    }
    bool Open(void*) override { return false; }
    void Close() override {}
    void SetVisible(bool) override {}
    void SetBounds(int, int, int, int) override {}
    void Redraw() override {}
    Core::C2DSize GetSize() const override { return Core::C2DSize(0, 0); }
    const char* GetName() const override { return ""; }
    void* GetNativeView() const override { return nullptr; }
    Core::IEventProvider& GetSizeChangedEvent() override { return m_event; }
    Core::IEventProvider& GetStateChangedEvent() override { return m_event; }
    float GetOpacity() const override { return 1.0f; }
    Core::IEventProvider& GetOpacityChangedEvent() override { return m_event; }

    bool Serialize(Serialization::IWriteDataStream& stream) const override { return stream.WriteInt("zoom", zoom); }
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        int value = 0;
        if (!stream.ReadInt("zoom", value))
        {
            zoom = kDefaultZoom;
            return false;
        }
        zoom = value;
        return true;
    }

    int zoom = kDefaultZoom;
    Audio::Plugin::IPluginGUIConnections* m_connections = nullptr;
    int m_connectionCalls = 0;

private:
    Core::CEventProvider m_event;
};

using CTestConfig = Audio::Plugin::TAudioPluginConfig<Audio::Plugin::CAudioPluginDllFilePaths>;

// Owns a configuration (built after the folders are redirected) and any number of instances
// over mono flangers; instance 0 is made by SetUp, connected to host captures.
class InternalsTest : public PluginFoldersTest
{
protected:
    void SetUp() override
    {
        PluginFoldersTest::SetUp();
        std::filesystem::create_directories(DataFolder() + "/Presets");
    }

    void TearDown() override
    {
        m_instances.clear();
        m_config.reset();
        PluginFoldersTest::TearDown();
    }

    CTestConfig& Config()
    {
        if (!m_config)
            m_config = std::make_unique<CTestConfig>();
        return *m_config;
    }

    struct CInstance
    {
        std::unique_ptr<CAudioPluginInternalsBase> internals;
        std::unique_ptr<CHostParams> params;
        CFakeGUI* gui = nullptr;
    };

    // A new instance over a mono flanger; connected to new host captures unless told not to.
    CInstance& Make(bool connect = true, Audio::DSP::IFilter* filter = nullptr)
    {
        auto instance = std::make_unique<CInstance>();
        instance->gui = new CFakeGUI();
        instance->internals =
            std::make_unique<CAudioPluginInternalsBase>(filter != nullptr ? filter : new PluginsFilters::CFlanger(),
                                                        nullptr, instance->gui, nullptr, 20.0, &Config());
        instance->params = std::make_unique<CHostParams>(
            static_cast<const CAudioPluginInternalsBase&>(*instance->internals).GetInputParamInfos());
        if (connect)
            instance->internals->ConnectHost(instance->params.get(), nullptr, nullptr);
        m_instances.push_back(std::move(instance));
        return *m_instances.back();
    }

    // The record of an instance as XML text ("Preset" root).
    static std::string SaveXml(const CAudioPluginInternalsBase& internals)
    {
        Serialization::CXmlDataObject data("Preset", 0);
        internals.Serialize(data);
        char* text = nullptr;
        data.SaveToMemory(text);
        std::string result = text != nullptr ? text : "";
        delete[] text;
        return result;
    }

    // Restores XML text into an instance; false when the text does not parse (nothing read).
    static bool LoadXml(CAudioPluginInternalsBase& internals, const std::string& text)
    {
        Serialization::CXmlDataObject data("Preset", 0);
        if (!data.LoadFromMemory(text.c_str(), static_cast<int>(text.size())))
            return false;
        return internals.DeSerialize(data);
    }

    std::unique_ptr<CTestConfig> m_config;
    std::vector<std::unique_ptr<CInstance>> m_instances;
};

} // namespace Tavro::Tests
