// The deliverables' skin-model services behind a real plug-in model: the model files of the
// data folder are loaded on the message-loop thread, and a skin's model on the test's thread
// reaches the own model's objects through thread-marshalling proxies.

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "PluginCore/PluginCoreTestSupport.h"
#include "PluginGUITestSupport.h"
#include "Support/FunctionCommand.h"
#include "Tavro/Audio/Plugin/CAudioPluginDllFilePaths.h"
#include "Tavro/Audio/Plugin/CAudioPluginModel.h"
#include "Tavro/Audio/Plugin/GUI/CSkinModelServices.h"
#include "Tavro/Audio/Plugin/GUI/PluginObjects.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/Serialization/CXmlDataObject.h"

namespace Tavro::Tests {
namespace {

using Audio::Plugin::CAudioPluginModel;
namespace Types = SkinEngine::SkinModelTypes;

// Copies model.model and shared.model from the fixtures folder into DataFolder()/Model, installs
// the CSkinModelServices instance as the plug-in model's skin-model services, and gives the
// flanger connections a data path object.
class SkinModelServices : public PluginFoldersTest
{
protected:
    void SetUp() override
    {
        PluginFoldersTest::SetUp();
        const std::string model = DataFolder() + "/Model";
        std::filesystem::create_directories(model);
        for (const char* name : {"model.model", "shared.model"})
            std::filesystem::copy_file(std::string(TAVRO_PLUGIN_GUI_FIXTURES) + "/" + name, model + "/" + name);
        // SetSkinModelServices returns the services it replaces; TearDown puts them back so other
        // tests see the previous ones.
        m_previous = CAudioPluginModel::SetSkinModelServices(&Audio::Plugin::CSkinModelServices::GetInstance());
        m_paths = std::make_unique<Audio::Plugin::CAudioPluginDllFilePaths>();
        m_flanger.connections.SetDataPath(m_paths.get());
    }
    void TearDown() override
    {
        CAudioPluginModel::SetSkinModelServices(m_previous);
        m_paths.reset();
        PluginFoldersTest::TearDown();
    }

    // Serializes the model into an XML "State" object and returns the text, or "" when
    // SaveToMemory leaves a null buffer; tests search it for substrings. The buffer is freed with
    // delete[].
    static std::string SavedText(const CAudioPluginModel& model)
    {
        Serialization::CXmlDataObject out("State", 0);
        EXPECT_TRUE(model.Serialize(out));
        char* text = nullptr;
        EXPECT_TRUE(out.SaveToMemory(text));
        const std::string saved = text == nullptr ? "" : text;
        delete[] text;
        return saved;
    }

    Audio::Plugin::ISkinModelServices* m_previous = nullptr;
    std::unique_ptr<Audio::Plugin::CAudioPluginDllFilePaths> m_paths;
    CFlangerConnections m_flanger;
};

TEST_F(SkinModelServices, TheModelFilesLoadAndASkinEditsTheOwnModelThroughProxies)
{
    CAudioPluginModel pluginModel;
    pluginModel.SetConnections(&m_flanger.connections);
    ASSERT_NE(nullptr, pluginModel.GetModel());
    ASSERT_NE(nullptr, pluginModel.GetSharedModel());
    // Once connected, both models are loaded, and the saved state shows the file's depth_scale
    // value of 1.
    EXPECT_NE(std::string::npos, SavedText(pluginModel).find("<name>depth_scale</name><value>1</value>"));

    std::atomic<int> changes{0};
    Testing::CFunctionCommand counter([&changes] { ++changes; });
    // Atomic because the listener can run on the loop thread rather than the test's thread.
    pluginModel.GetStateChangedEvent().AddListener(&counter);
    {
        // The invoker and skin model live in this block, so the proxies are gone before the
        // listener is detached and the connections are dropped.
        CQueueInvoker gui;
        CTestModel skin(&gui);
        // The filter lets only three names through: the flanger entries come from the own model
        // and common.tempo from the shared one.
        const auto filter = Filter({"flanger.depth_scale", "flanger.title", "common.tempo"});
        EXPECT_TRUE(Audio::Plugin::SkinModel::ExposePluginObjects(skin.model, *pluginModel.GetModel(), filter.get()));
        EXPECT_TRUE(
            Audio::Plugin::SkinModel::ExposePluginObjects(skin.model, *pluginModel.GetSharedModel(), filter.get()));
        Types::IParamObject* depth = Face<Types::IParamObject>(skin.model, "flanger.depth_scale");
        Types::IParamObject* tempo = Face<Types::IParamObject>(skin.model, "common.tempo");
        ASSERT_NE(nullptr, depth);
        ASSERT_NE(nullptr, tempo);
        EXPECT_EQ(1.0f, depth->GetValue());
        EXPECT_EQ(120.0f, tempo->GetValue());

        // SetValue returns only after the edit has run, so both the change count and the saved
        // text reflect 1.5 at once.
        depth->SetValue(1.5f);
        EXPECT_EQ(1, changes.load()) << "the edit ran on the loop before SetValue returned";
        EXPECT_NE(std::string::npos, SavedText(pluginModel).find("<name>depth_scale</name><value>1.5</value>"));
        Face<Types::IStringObject>(skin.model, "flanger.title")->SetValue("edited");
        EXPECT_NE(std::string::npos, SavedText(pluginModel).find("<value>edited</value>"));
        skin.model.Clear(); // the proxies let go of the plug-in model's objects on its thread
    }
    pluginModel.GetStateChangedEvent().DetachListener(&counter);
    // Dropping the connections unloads the model, so GetModel returns null.
    pluginModel.SetConnections(nullptr);
    EXPECT_EQ(nullptr, pluginModel.GetModel());
}

} // namespace
} // namespace Tavro::Tests
