// The seam between the plug-in core and the skin model: the plug-in model creates real skin
// models through services of the kind the deliverables register, and the skin model's
// persistent values travel as the "model" object of the plug-in state. The plug-in core
// itself links no skin library; only this test brings the two together.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "PluginCore/PluginCoreTestSupport.h"
#include "Support/FunctionCommand.h"
#include "Support/RecordingListener.h"
#include "Tavro/Audio/Plugin/CAudioPluginDllFilePaths.h"
#include "Tavro/Audio/Plugin/CAudioPluginModel.h"
#include "Tavro/Audio/Plugin/CGUIConnections.h"
#include "Tavro/Audio/Plugin/ISkinModelServices.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/CCaptureString.h"
#include "Tavro/Serialization/CMemDataObject.h"
#include "Tavro/Serialization/CXmlDataObject.h"
#include "Tavro/SkinEngine/Model/CSkinModel.h"

namespace Tavro::Tests {
namespace {

using Audio::Plugin::CAudioPluginModel;

// Creates real skin models; "parsing" a model file registers two persistent objects by hand:
// the parameter "gain" (0 to 10, default 5) and the string "label" (default "hello").
class CHandBuiltSkinModelServices : public Audio::Plugin::ISkinModelServices
{
public:
    SkinEngine::ISkinModel* CreateSkinModel(System::ITimerProvider* timers, System::IThreadInvoker* invoker,
                                            Core::IMessageLog* log) override
    {
        return new SkinEngine::CSkinModel(timers, invoker, log);
    }
    Core::IMessageLog* SetObjectsLog(SkinEngine::ISkinModel& model, Core::IMessageLog* log) override
    {
        return dynamic_cast<SkinEngine::CSkinModel&>(model).SetObjectsLog(log);
    }
    bool LoadModel(const char*, SkinEngine::ISkinModel& target, const Audio::Plugin::IPluginGUIConnections&,
                   Core::IMessageLog&, Core::ICommand*, Core::ICommand*, SkinEngine::ISkinModel*) override
    {
        using DataModel::Objects::CParamInfo;
        m_gain = new DataModel::Objects::CCaptureParam();
        m_gain->GetParamInfo().CopyFrom(CParamInfo(2, "gain", "", "", nullptr, true, 0.0f, 10.0f, 5.0f));
        m_gain->SetValue(5.0f);
        m_label = new DataModel::Objects::CCaptureString();
        m_label->GetStringInfo().SetDefaultValue("hello");
        m_label->SetValue("hello");
        const bool registered = target.AddParam("gain", m_gain, 1, 1) && target.AddString("label", m_label, 1, 1) &&
                                target.MakePersistent("gain", true) && target.MakePersistent("label", true);
        target.SetEnabled(true);
        return registered;
    }
    bool LoadSharedModel(const char*, SkinEngine::ISkinModel&, Core::IMessageLog&) override { return true; }

    // The objects of the model loaded last; they live on the message-loop thread.
    DataModel::Objects::CCaptureParam* m_gain = nullptr;
    DataModel::Objects::CCaptureString* m_label = nullptr;
};

class PluginModelSeam : public PluginFoldersTest
{
protected:
    void SetUp() override
    {
        PluginFoldersTest::SetUp();
        std::filesystem::create_directories(DataFolder() + "/Model");
        WriteTextFile(DataFolder() + "/Model/model.model", "<MODEL/>\n");
        m_previous = CAudioPluginModel::SetSkinModelServices(&m_services);
        m_paths = std::make_unique<Audio::Plugin::CAudioPluginDllFilePaths>();
        m_connections.SetDataPath(m_paths.get());
    }
    void TearDown() override
    {
        CAudioPluginModel::SetSkinModelServices(m_previous);
        m_paths.reset();
        PluginFoldersTest::TearDown();
    }

    // Runs body on the message-loop thread, which owns the skin models, and waits for it.
    static void OnLoop(std::function<void()> body)
    {
        Testing::CFunctionCommand command(std::move(body));
        System::CMessageLoopThread* loop = CAudioPluginModel::CMessageLoopHolder::GetInstance();
        ASSERT_NE(nullptr, loop);
        static_cast<System::IThreadInvoker*>(loop)->InvokeSync(&command, false);
    }

    void SetValues(float gain, const char* label)
    {
        OnLoop([&] {
            m_services.m_gain->SetValue(gain);
            m_services.m_label->SetValue(label);
        });
    }
    std::string Values()
    {
        std::string values;
        OnLoop([&] {
            values = "gain=" + std::to_string(static_cast<int>(m_services.m_gain->GetValue())) +
                     " label=" + m_services.m_label->GetValue();
        });
        return values;
    }

    CHandBuiltSkinModelServices m_services;
    Audio::Plugin::ISkinModelServices* m_previous = nullptr;
    std::unique_ptr<Audio::Plugin::CAudioPluginDllFilePaths> m_paths;
    Audio::Plugin::CGUIConnections m_connections;
};

TEST_F(PluginModelSeam, TheSkinModelValuesRoundTripAsTheModelObjectOfThePluginState)
{
    struct SWay
    {
        const char* what;
        std::function<std::unique_ptr<Serialization::IReadDataStream>(const CAudioPluginModel&)> save;
    };
    const SWay ways[] = {
        {"memory",
         [](const CAudioPluginModel& model) {
             auto state = std::make_unique<Serialization::CMemDataObject>();
             EXPECT_TRUE(model.Serialize(*state));
             EXPECT_TRUE(state->HasValue("model"));
             return std::unique_ptr<Serialization::IReadDataStream>(std::move(state));
         }},
        {"XML text",
         [](const CAudioPluginModel& model) {
             Serialization::CXmlDataObject out("State", 0);
             EXPECT_TRUE(model.Serialize(out));
             char* text = nullptr;
             EXPECT_TRUE(out.SaveToMemory(text));
             const std::string saved = text == nullptr ? "" : text;
             delete[] text;
             EXPECT_NE(std::string::npos, saved.find("<model>")) << saved;
             auto in = std::make_unique<Serialization::CXmlDataObject>("State", 0);
             EXPECT_TRUE(in->LoadFromMemory(saved.c_str(), static_cast<int>(saved.size())));
             return std::unique_ptr<Serialization::IReadDataStream>(std::move(in));
         }},
    };
    for (const SWay& way : ways)
    {
        SCOPED_TRACE(way.what);
        CAudioPluginModel pluginModel;
        pluginModel.SetConnections(&m_connections);
        ASSERT_NE(nullptr, pluginModel.GetModel()) << "the services made and loaded a real skin model";
        SetValues(8.0f, "saved");
        const std::unique_ptr<Serialization::IReadDataStream> state = way.save(pluginModel);

        SetValues(1.0f, "changed");
        CRecordingListener changed;
        pluginModel.GetStateChangedEvent().AddListener(&changed);
        EXPECT_TRUE(pluginModel.DeSerialize(*state));
        pluginModel.GetStateChangedEvent().DetachListener(&changed);

        EXPECT_EQ("gain=8 label=saved", Values());
        EXPECT_EQ(2, changed.GetCount()) << "each restored value tells the plug-in model once";
        pluginModel.SetConnections(nullptr);
    }
}

// Settled behaviour: a skin model reads "state" or applies nothing, so a plug-in state that
// lacks the model's object (or holds something else under its name) leaves the values as
// they are instead of resetting them.
TEST_F(PluginModelSeam, APluginStateWithoutTheModelObjectLeavesTheValuesAsTheyAre)
{
    CAudioPluginModel pluginModel;
    pluginModel.SetConnections(&m_connections);
    ASSERT_NE(nullptr, pluginModel.GetModel());
    SetValues(8.0f, "kept");

    Serialization::CMemDataObject lacksModel;
    lacksModel.WriteInt("other", 1);
    Serialization::CMemDataObject foreignModel;
    foreignModel.WriteObject("model", lacksModel);
    for (const Serialization::CMemDataObject* state : {&lacksModel, &foreignModel})
    {
        EXPECT_TRUE(pluginModel.DeSerialize(*state));
        EXPECT_EQ("gain=8 label=kept", Values());
    }
    pluginModel.SetConnections(nullptr);
}

} // namespace
} // namespace Tavro::Tests
