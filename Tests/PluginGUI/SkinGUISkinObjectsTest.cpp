// What a skin load publishes into the skin's model: the named actions the skin declares (and
// the connections allow), the plug-in's parameters reached by name, and a skin reload asked
// for from inside an input handler of the skin.
#include "PluginGUITestSupport.h"
#include "SkinGUIFixture.h"

#include "Support/CTestSerializable.h"
#include "Support/FunctionCommand.h"
#include "Tavro/Audio/Plugin/IAudioPluginModel.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Language/ISkinDynamicObjectsDictionary.h"
#include "Tavro/SkinEngine/UI/ISkinUI.h"

#include <ostream>
#include <string>
#include <vector>

using namespace Tavro::Audio::Plugin;
using Tavro::Tests::kGoodSkin;
using Tavro::Tests::SkinGUITest;
namespace Types = Tavro::SkinEngine::SkinModelTypes;

namespace {

using Names = std::vector<std::string>;

const Names kAllActions = {"OpenMenu",    "DisplayAbout", "OpenManual",
                           "OpenWebsite", "Undo",         "Redo",
                           "LoadPreset",  "SavePreset",   "ResetPresetMIDISettings"};

// A skin whose MODEL part declares the ids (its exposure then refers to them).
std::string SkinDeclaring(const std::string& ids)
{
    return "<SKIN show_warnings=\"false\" width=\"40\" height=\"30\"><MODEL><EXPOSED_OBJECTS object_ids=\"" + ids +
           "\"/></MODEL></SKIN>";
}

class SkinGUISkinObjects : public SkinGUITest
{
protected:
    Tavro::SkinEngine::ISkinModel& SkinModel() { return *m_gui->GetSkinWindow().GetSkinUI()->GetModel(); }
    // The named actions the loaded skin's model holds, in table order.
    Names RegisteredActions()
    {
        Names names;
        for (const std::string& name : kAllActions)
            if (SkinModel().GetObjects().Find(name.c_str()) != nullptr)
                names.push_back(name);
        return names;
    }
};

struct ActionsCase
{
    const char* name;
    std::string declared;
    bool history;
    bool pluginState;
    Names registered;
};

void PrintTo(const ActionsCase& c, std::ostream* os)
{
    *os << c.name;
}

class SkinGUINamedActions : public SkinGUISkinObjects, public ::testing::WithParamInterface<ActionsCase>
{
};

TEST_P(SkinGUINamedActions, OnlyTheDeclaredActionsTheConnectionsAllowAreRegistered)
{
    const ActionsCase& c = GetParam();
    WriteData("Skins/default.xml", SkinDeclaring(c.declared));
    Tavro::Tests::CTestSerializable state;
    m_connections.SetHistory(c.history ? &m_history : nullptr);
    m_connections.SetPluginState(c.pluginState ? &state : nullptr);
    CAudioPluginSkinGUI& gui = MakeGUI();
    ASSERT_TRUE(gui.Open(m_content));
    ASSERT_NE(nullptr, gui.GetSkinWindow().GetNativeHandle()) << "the skin loaded";
    EXPECT_EQ(c.registered, RegisteredActions());
    if (c.history && SkinModel().GetObjects().Find("Undo") != nullptr)
    {
        EXPECT_EQ(static_cast<void*>(gui.GetUndoAction()),
                  SkinModel().GetObjects().Find("Undo")->GetObject(Tavro::DataModel::Objects::IConstAction::GUID));
    }
    gui.SetConnections(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Declarations, SkinGUINamedActions,
    ::testing::Values(
        ActionsCase{"menuAndUndo", "OpenMenu;Undo", true, true, {"OpenMenu", "Undo"}},
        ActionsCase{"undoWithoutHistory", "OpenMenu;Undo", false, true, {"OpenMenu"}},
        ActionsCase{"presetsWithoutState", "LoadPreset;SavePreset;DisplayAbout", true, false, {"DisplayAbout"}},
        ActionsCase{"presetsWithState", "LoadPreset;SavePreset", true, true, {"LoadPreset", "SavePreset"}},
        ActionsCase{"none", "something_else", true, true, {}},
        ActionsCase{"everything",
                    "OpenMenu;DisplayAbout;OpenManual;OpenWebsite;Undo;Redo;LoadPreset;SavePreset;"
                    "ResetPresetMIDISettings",
                    true, true, kAllActions},
        ActionsCase{"byPattern", "Open*", true, true, {"OpenMenu", "OpenManual", "OpenWebsite"}},
        ActionsCase{"star", "*", true, true, kAllActions}),
    [](const ::testing::TestParamInfo<ActionsCase>& info) { return std::string(info.param.name); });

// The skin refers to the host's Gain only through a link of its MODEL part; an edit of the
// published object inside a capture reaches the host parameter as one gesture.
TEST_F(SkinGUISkinObjects, AnEditOfAPublishedParameterMovesTheHostParameter)
{
    WriteData("Skins/default.xml", "<SKIN width=\"40\" height=\"30\"><MODEL><PARAM id=\"gain_view\" min=\"-20\" "
                                   "max=\"20\"/><PARAM_LINK from=\"dsp.input1\" to=\"gain_view\"/></MODEL></SKIN>");
    Tavro::Tests::CFlangerParams params;
    m_connections.SetInputParams(&params);
    CAudioPluginSkinGUI& gui = MakeGUI();
    ASSERT_TRUE(gui.Open(m_content));
    ASSERT_NE(nullptr, gui.GetSkinWindow().GetNativeHandle()) << "the skin loaded";

    Types::IParamObject* gain = Tavro::Tests::Face<Types::IParamObject>(SkinModel(), "dsp.input1");
    ASSERT_NE(nullptr, gain);
    EXPECT_EQ(nullptr, Tavro::Tests::Face<Types::IParamObject>(SkinModel(), "dsp.input2")) << "not referred to";
    Tavro::Tests::CProxyEvents<Tavro::DataModel::Objects::CCaptureParam, float> host(params.Param(1));
    gain->BeginCapture();
    gain->SetValue(3.5f);
    gain->SetValue(-6.0f);
    gain->EndCapture();
    EXPECT_EQ(1, host.begins);
    EXPECT_EQ((std::vector<float>{3.5f, -6.0f}), host.values);
    EXPECT_EQ(1, host.ends);
    EXPECT_EQ(-6.0f, params.Param(1).GetValue());
    gui.SetConnections(nullptr);
}

// The plug-in's own model as the connections hand it out: one skin model, no shared one.
class CFakePluginModel : public IAudioPluginModel
{
public:
    explicit CFakePluginModel(Tavro::SkinEngine::ISkinModel& model) : m_model(model) {}
    const Tavro::SkinEngine::ISkinModel* GetModel() const override { return &m_model; }
    Tavro::SkinEngine::ISkinModel* GetModel() override { return &m_model; }
    const Tavro::SkinEngine::ISkinModel* GetSharedModel() const override { return nullptr; }
    Tavro::SkinEngine::ISkinModel* GetSharedModel() override { return nullptr; }
    Tavro::Core::IEventProvider& GetStateChangedEvent() override { return stateChanged; }
    Tavro::Core::IEventProvider& GetNotifiedStateChangedEvent() override { return notifiedStateChanged; }

    Tavro::Core::CEventProvider stateChanged;
    Tavro::Core::CEventProvider notifiedStateChanged;

private:
    Tavro::SkinEngine::ISkinModel& m_model;
};

// A plug-in model (nameless, so its exports keep their bare ids) exporting "dsp.input1",
// which the plug-in objects publish first, and "depth": the first "dsp.input1" stays, the
// skin still loads, and "depth" reaches the plug-in model through its proxy.
TEST_F(SkinGUISkinObjects, APluginModelsExportsJoinTheSkinAndTheBridgesNamesStay)
{
    WriteData("Skins/default.xml", "<SKIN width=\"40\" height=\"30\"><MODEL><PARAM id=\"v\" min=\"-20\" max=\"20\"/>"
                                   "<PARAM_LINK from=\"dsp.input1\" to=\"v\"/><PARAM id=\"d\" max=\"10\"/>"
                                   "<PARAM_LINK from=\"depth\" to=\"d\"/></MODEL></SKIN>");
    Tavro::Tests::CQueueInvoker modelThread;
    Tavro::Tests::CTestModel source{&modelThread};
    auto* shadow = new Tavro::DataModel::Objects::CCaptureParam();
    auto* depth = new Tavro::DataModel::Objects::CCaptureParam();
    depth->GetParamInfo().CopyFrom(
        Tavro::DataModel::Objects::CParamInfo(2, "depth", "", "", nullptr, true, 0.0f, 10.0f, 0.0f));
    ASSERT_TRUE(source.model.AddParam("dsp.input1", shadow, 1, 1));
    ASSERT_TRUE(source.model.AddParam("depth", depth, 1, 1));
    ASSERT_TRUE(source.model.Expose("dsp.input1"));
    ASSERT_TRUE(source.model.Expose("depth"));
    CFakePluginModel pluginModel(source.model);
    Tavro::Tests::CFlangerParams params;
    m_connections.SetInputParams(&params);
    m_connections.SetPluginModel(&pluginModel);

    CAudioPluginSkinGUI& gui = MakeGUI();
    ASSERT_TRUE(gui.Open(m_content));
    ASSERT_NE(nullptr, gui.GetSkinWindow().GetNativeHandle()) << "the skin loaded";
    EXPECT_TRUE(Tavro::Tests::ShownBoxes().empty());

    Tavro::Tests::Face<Types::IParamObject>(SkinModel(), "dsp.input1")->SetValue(4.0f);
    EXPECT_EQ(4.0f, params.Param(1).GetValue()) << "the bridge's object";
    EXPECT_EQ(0.0f, shadow->GetValue());
    Types::IParamObject* depthProxy = Tavro::Tests::Face<Types::IParamObject>(SkinModel(), "depth");
    ASSERT_NE(nullptr, depthProxy);
    depthProxy->SetValue(7.0f);
    EXPECT_EQ(7.0f, depth->GetValue());

    // A persistent value of the plug-in model changed: the GUI's state-changed event follows,
    // on the GUI thread.
    Platform::Headless::RunUntilIdle();
    int stateChanges = 0;
    Tavro::Testing::CFunctionCommand counter([&] { ++stateChanges; });
    gui.GetStateChangedEvent().AddListener(&counter);
    pluginModel.stateChanged.Notify();
    EXPECT_EQ(0, stateChanges) << "posted, not fired inside the model's notification";
    Platform::Headless::RunUntilIdle();
    EXPECT_EQ(1, stateChanges);
    gui.GetStateChangedEvent().DetachListener(&counter);

    gui.SetConnections(nullptr);
    modelThread.Clear();
    source.model.Clear();
}

// A menu chosen from a right click on the skin's background asks for the global skin while
// the click's handlers are still on the stack: the reload waits until they returned.
TEST_F(SkinGUISkinObjects, UseGlobalSkinFromARightClickReloadsAfterTheClick)
{
    WriteData("Skins/default.xml", kGoodSkin);
    WriteData("Skins/alt.xml", "<SKIN width=\"40\" height=\"30\"/>");
    CAudioPluginSkinGUI& gui = MakeGUI();
    ReadPresetState(gui, "Skins/alt.xml");
    ASSERT_TRUE(gui.Open(m_content));
    gui.SetVisible(true);
    void* shown = gui.GetSkinWindow().GetNativeHandle();
    ASSERT_NE(nullptr, shown);

    int chosen = 0;
    Tavro::Testing::CFunctionCommand menu([&] {
        ++chosen;
        gui.UseGlobalSkin();
    });
    gui.GetSkinWindow().SetMenuCommand(&menu);
    // The skin lies at the top-left corner of the 300-point-high content area.
    const NSPoint point{10, 290};
    Platform::Headless::InjectMouse(m_window, point, NSEventTypeRightMouseDown, 1, 0,
                                    Platform::Headless::Delivery::Now);
    Platform::Headless::InjectMouse(m_window, point, NSEventTypeRightMouseUp, 1, 0, Platform::Headless::Delivery::Now);
    ASSERT_EQ(1, chosen);
    EXPECT_EQ(shown, gui.GetSkinWindow().GetNativeHandle()) << "nothing reloads under the click";

    Platform::Headless::RunUntilIdle();
    EXPECT_TRUE(gui.IsUsingGlobalSkin());
    EXPECT_EQ(FactorySkin(), gui.GetSkinPath());
    EXPECT_NE(nullptr, gui.GetSkinWindow().GetNativeHandle());
    EXPECT_EQ(1, m_history.records);
    gui.GetSkinWindow().SetMenuCommand(nullptr);
}

} // namespace
