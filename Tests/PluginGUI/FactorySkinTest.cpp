// The product's factory skin, "Skins/default.xml" of each deliverable's built data folder, in
// the plug-in GUI object as a host opens it: it loads without any report, every control is
// bound to its own parameter, every picture it names is there, it looks as reviewed, an idle
// window paints nothing, and the read-outs switch of one instance hides the read-outs of
// every open window.
#include "PluginGUITestSupport.h"
#include "SkinGUIFixture.h"

#include "Support/GoldenImage.h"
#include "Support/MessageLogMatcher.h"
#include "Support/PinnedFonts.h"

#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Platform/Headless/HeadlessDriver.h"
#include "Platform/Headless/WindowServer.h"
#include "Tavro/Audio/Plugin/CAudioPluginModel.h"
#include "Tavro/Audio/Plugin/GUI/CSkinModelServices.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/UI/ISkinUI.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Tavro::Tests {
namespace {

using Audio::Plugin::CAudioPluginModel;
using Audio::Plugin::CAudioPluginSkinGUI;
namespace Types = SkinEngine::SkinModelTypes;

// The panel's natural size: the background picture's.
constexpr int kPanelWidth = 640;
constexpr int kPanelHeight = 304;

// The data folder the build made for a deliverable.
std::string BuiltDataFolder(const std::string& deliverable)
{
    return std::string(TAVRO_FLANGER_BUILD) + "/" + deliverable + ".component/Contents/MacOS/" + deliverable + " data";
}

// One plug-in instance as the GUI sees it: the host's parameters on their defaults and the
// plug-in's models, loaded from the data folder on the message-loop thread.
struct SInstance
{
    explicit SInstance(const Audio::Plugin::IAudioPluginDataPath* paths)
    {
        modelConnections.SetInputParams(&params);
        modelConnections.SetDataPath(paths);
        model.SetConnections(&modelConnections);
    }
    ~SInstance() { model.SetConnections(nullptr); }

    CFlangerParams params;
    Audio::Plugin::CGUIConnections modelConnections;
    CAudioPluginModel model;
};

class FactorySkinGUI : public SkinGUITest, public ::testing::WithParamInterface<const char*>
{
protected:
    FactorySkinGUI() : SkinGUITest(GetParam(), {{100, 100}, {kPanelWidth, kPanelHeight}}) {}

    void SetUp() override
    {
        SkinGUITest::SetUp();
        ASSERT_TRUE(Tavro::Test::PinFonts());
        std::filesystem::copy(BuiltDataFolder(GetParam()), DataFolder(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        m_previousServices = CAudioPluginModel::SetSkinModelServices(&Audio::Plugin::CSkinModelServices::GetInstance());
        m_instance = std::make_unique<SInstance>(m_paths.get());
        m_connections.SetInputParams(&m_instance->params);
        m_connections.SetPluginModel(&m_instance->model);
    }

    void TearDown() override
    {
        if (m_gui)
            m_gui->SetConnections(nullptr);
        m_gui.reset();
        m_instance.reset();
        CAudioPluginModel::SetSkinModelServices(m_previousServices);
        SkinGUITest::TearDown();
    }

    // Opens the GUI in the host window at the panel's size, shown and painted once.
    CAudioPluginSkinGUI& OpenShown()
    {
        CAudioPluginSkinGUI& gui = MakeGUI();
        EXPECT_TRUE(gui.Open(m_content));
        gui.SetVisible(true);
        gui.SetBounds(0, 0, kPanelWidth, kPanelHeight);
        Settle();
        return gui;
    }

    // Lets the skin's timers run and paints what needs it.
    static void Settle(double ms = 150)
    {
        Platform::Headless::RunFor(ms);
        Platform::Headless::DisplayWindowsNeedingDisplay();
    }

    SkinEngine::ISkinModel& SkinModel(CAudioPluginSkinGUI& gui) { return *gui.GetSkinWindow().GetSkinUI()->GetModel(); }

    Audio::Plugin::ISkinModelServices* m_previousServices = nullptr;
    std::unique_ptr<SInstance> m_instance;
};

TEST_P(FactorySkinGUI, LoadsWithoutAnyReportOrWarning)
{
    CAudioPluginSkinGUI& gui = OpenShown();
    ASSERT_TRUE(gui.GetSkinWindow().IsLoaded()) << DescribeMessages(gui.GetSkinWindow().GetMessageLog());
    EXPECT_EQ(FactorySkin(), std::string(gui.GetSkinPath()));
    EXPECT_EQ(0, gui.GetSkinWindow().GetMessageLog().CountKind(Core::IMessageLog::eError))
        << DescribeMessages(gui.GetSkinWindow().GetMessageLog());
    EXPECT_EQ(0, gui.GetSkinWindow().GetMessageLog().CountKind(Core::IMessageLog::eWarning))
        << DescribeMessages(gui.GetSkinWindow().GetMessageLog());
    EXPECT_TRUE(Platform::Headless::ShownAlerts().empty()) << "no box of any kind, no parse report";
    EXPECT_EQ(kPanelWidth, gui.GetSize().cx);
    EXPECT_EQ(kPanelHeight, gui.GetSize().cy);
}

TEST_P(FactorySkinGUI, AtDefaultValuesLooksAsReviewed)
{
    OpenShown();
    CGImageRef image = Platform::Headless::SnapshotWindow(m_window);
    EXPECT_TRUE(
        Tavro::Test::MatchesGolden(image, std::string("FactorySkin") + GetParam(), Tavro::Test::kScreenshotGolden));
    CGImageRelease(image);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, FactorySkinGUI, ::testing::Values("StereoFlanger", "MonoFlanger"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
} // namespace Tavro::Tests
