// The product's factory skin, "Skins/default.xml" of each deliverable's built data folder, in
// the plug-in GUI object as a host opens it, with the product's model files loaded by a real
// plug-in model: it loads without any report, every control (knob or switch, read-out,
// tooltip) is bound to its own parameter, every picture it names is there, it looks as
// reviewed, an idle window paints nothing, the menu button and the sweep read-out work, and
// the read-outs switch of one instance hides the read-outs of every open window.
#include "PluginGUITestSupport.h"
#include "SkinGUIFixture.h"

#include "Support/GUI/PaintCounter.h"
#include "Support/GoldenImage.h"
#include "Support/MessageLogMatcher.h"
#include "Support/PinnedFonts.h"

#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Platform/Headless/AnswerHandlers.h"
#include "Platform/Headless/EventInjection.h"
#include "Platform/Headless/HeadlessDriver.h"
#include "Platform/Headless/WindowServer.h"
#include "Tavro/Audio/Plugin/CAudioPluginModel.h"
#include "Tavro/Audio/Plugin/GUI/CSkinModelServices.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/UI/ISkinUI.h"

#include <tinyxml.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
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

// A rectangle of the panel, in pixels from its top-left corner (right and bottom excluded).
struct SArea
{
    int left, top, right, bottom;
    bool Contains(const SArea& o) const
    {
        return o.left >= left && o.top >= top && o.right <= right && o.bottom <= bottom;
    }
    bool Meets(const SArea& o) const { return o.left < right && left < o.right && o.top < bottom && top < o.bottom; }
};

std::ostream& operator<<(std::ostream& out, const SArea& a)
{
    return out << "[" << a.left << ", " << a.top << " .. " << a.right << ", " << a.bottom << ")";
}

// The panel's geometry on its 8 px grid: the header, the row of control columns (each 64
// wide; a column's name, its knob or switch, its read-out) and the sweep read-out's row.
constexpr SArea kBypassSwitch{528, 8, 568, 32};
constexpr int kReadoutsSwitchX = 445;
constexpr int kReadoutsSwitchY = 20;
constexpr int kColumnsTop = 124;
constexpr SArea kControlBand{0, 148, kPanelWidth, 196};
constexpr SArea kReadoutBand{0, 204, kPanelWidth, 220};
constexpr SArea kSweepRow{296, 264, 632, 288};

// The column of input 1..9: MIX (1-4) from x 16, MODULATION (5-9) from x 304.
SArea ColumnOf(int input)
{
    const int left = input <= 4 ? 16 + 64 * (input - 1) : 304 + 64 * (input - 5);
    return {left, kColumnsTop, left + 64, kReadoutBand.bottom};
}

// The pixels that differ between two snapshots of the same size, within an area: their
// bounding box (empty when nothing differs).
struct SChange
{
    SArea box{kPanelWidth, kPanelHeight, 0, 0};
    bool IsEmpty() const { return box.right <= box.left; }
};

SChange Difference(CGImageRef before, CGImageRef after, const SArea& within)
{
    size_t beforeRow = 0;
    size_t afterRow = 0;
    const uint8_t* a = CGImageGetPremultipliedBGRA(before, &beforeRow);
    const uint8_t* b = CGImageGetPremultipliedBGRA(after, &afterRow);
    SChange change;
    for (int y = within.top; y < within.bottom; ++y)
        for (int x = within.left; x < within.right; ++x)
            if (std::memcmp(a + size_t(y) * beforeRow + 4 * size_t(x), b + size_t(y) * afterRow + 4 * size_t(x), 4) !=
                0)
            {
                change.box.left = std::min(change.box.left, x);
                change.box.top = std::min(change.box.top, y);
                change.box.right = std::max(change.box.right, x + 1);
                change.box.bottom = std::max(change.box.bottom, y + 1);
            }
    return change;
}

// Whether any pixel of the area differs.
bool Changed(CGImageRef before, CGImageRef after, const SArea& area)
{
    return !Difference(before, after, area).IsEmpty();
}

// A snapshot released with its holder.
class CSnapshot
{
public:
    explicit CSnapshot(id window) : m_image(Platform::Headless::SnapshotWindow(window)) {}
    ~CSnapshot() { CGImageRelease(m_image); }
    CSnapshot(const CSnapshot&) = delete;
    CSnapshot& operator=(const CSnapshot&) = delete;
    CGImageRef Get() const { return m_image; }

private:
    CGImageRef m_image;
};

// Every file a skin element names by a picture attribute ("image", "image_hover",
// "background_image", "image_top_left" ...; not "images_count" or "image_orientation"), in the
// element and in every element below.
void CollectImages(const TiXmlElement& element, std::set<std::string>& files)
{
    for (const TiXmlAttribute* a = element.FirstAttribute(); a != nullptr; a = a->Next())
    {
        const std::string name = a->Name();
        if (name.find("image") != std::string::npos && name != "images_count" && name != "image_orientation")
            files.insert(a->Value());
    }
    for (const TiXmlElement* child = element.FirstChildElement(); child != nullptr; child = child->NextSiblingElement())
        CollectImages(*child, files);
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
        OpenShownIn(gui, m_content);
        return gui;
    }
    static void OpenShownIn(CAudioPluginSkinGUI& gui, id host)
    {
        EXPECT_TRUE(gui.Open(host));
        gui.SetVisible(true);
        gui.SetBounds(0, 0, kPanelWidth, kPanelHeight);
        Settle();
    }

    // A left click at a point of the panel (from its top-left corner) in the window.
    static void Click(id window, int x, int y)
    {
        const NSPoint point{double(x), double(kPanelHeight - y)};
        Platform::Headless::InjectMouse(window, point, NSEventTypeLeftMouseDown, 1, 0,
                                        Platform::Headless::Delivery::Now);
        Platform::Headless::InjectMouse(window, point, NSEventTypeLeftMouseUp, 1, 0, Platform::Headless::Delivery::Now);
    }

    // Lets the skin's timers run and paints what needs it.
    static void Settle(double ms = 150)
    {
        Platform::Headless::RunFor(ms);
        Platform::Headless::DisplayWindowsNeedingDisplay();
    }

    // Lets the skin's timers run until the condition holds, for at most 5 s of real time: the
    // product's model polls the host parameters on the message-loop thread, in real time.
    template <class TCondition>
    static bool SettleUntil(TCondition condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            Settle(50);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        Settle();
        return true;
    }

    // The tooltip the view under a point of the panel shows there, trailing blanks left out
    // ("-" for none).
    std::string TooltipAt(int x, int y) const
    {
        const NSPoint point{double(x), double(kPanelHeight - 1 - y)};
        const id view = Send<id, NSPoint>(m_content, GUITest::S("hitTest:"), point);
        if (view == nullptr)
            return "(no view)";
        const NSPoint local = Send<NSPoint, NSPoint, id>(view, GUITest::S("convertPoint:fromView:"), point, m_content);
        const std::optional<std::string> text = Platform::Headless::TooltipAt(view, local);
        if (!text.has_value())
            return "-";
        return text->substr(0, text->find_last_not_of(' ') + 1);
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

// The widest texts every read-out can show, both switches on: reviewed for clipping.
TEST_P(FactorySkinGUI, AtItsWidestValuesLooksAsReviewed)
{
    const float widest[] = {1.0f, -20.0f, 100.0f, -100.0f, -100.0f, 10.0f, 100.0f, 20.0f, 1.0f, 100.0f};
    for (int input = 0; input < 10; ++input)
        m_instance->params.Param(input).SetValue(widest[input]);
    CAudioPluginSkinGUI& gui = OpenShown();
    Types::IConstParamObject* high = Face<Types::IConstParamObject>(SkinModel(gui), "flanger.sweep.max");
    ASSERT_NE(nullptr, high);
    ASSERT_TRUE(SettleUntil([high] { return high->GetValue() == 20.0f; })) << "waited 5 s for the sweep's limit";
    CSnapshot image(m_window);
    EXPECT_TRUE(Tavro::Test::MatchesGolden(image.Get(), std::string("FactorySkinWidest") + GetParam(),
                                           Tavro::Test::kScreenshotGolden));
}

TEST_P(FactorySkinGUI, EveryPictureItNamesIsInTheSkinsFolder)
{
    TiXmlDocument skin(FactorySkin().c_str());
    ASSERT_TRUE(skin.LoadFile()) << FactorySkin();
    std::set<std::string> files;
    CollectImages(*skin.RootElement(), files);
    EXPECT_LE(15u, files.size()) << "background, knob, two switches, three menu states, nine frame pieces";
    for (const std::string& file : files)
        EXPECT_TRUE(std::filesystem::is_regular_file(DataFolder() + "/Skins/" + file)) << file;
}

TEST_P(FactorySkinGUI, AnIdleWindowPaintsNothingOverTwentyTicks)
{
    OpenShown();
    GUITest::CPaintCounter counter(m_window);
    for (int tick = 0; tick < 20; ++tick)
        Settle(50);
    EXPECT_EQ(0u, counter.Painted());

    // The counter sees a real change.
    m_instance->params.Param(1).SetValue(6.0f);
    Settle(50);
    EXPECT_LT(0u, counter.Painted());
}

TEST_P(FactorySkinGUI, TheMenuButtonLightsUpUnderThePointerAndOpensThePluginMenu)
{
    OpenShown();
    std::vector<Platform::Headless::ShownMenu> shown;
    Platform::Headless::SetMenuHandler([&shown](const Platform::Headless::ShownMenu& menu) {
        shown.push_back(menu);
        return Platform::Headless::MenuChoice{};
    });
    // The button's centre is (608, 20) of the panel; the window's content starts at (100, 100)
    // of the screen (y upwards).
    const SArea button{592, 8, 624, 32};
    CSnapshot normal(m_window);
    Platform::Headless::MoveMouse({100 + 608, 100 + kPanelHeight - 20}, Platform::Headless::Delivery::Now);
    Settle(50);
    CSnapshot hover(m_window);
    const SChange lit = Difference(normal.Get(), hover.Get(), {0, 0, kPanelWidth, kPanelHeight});
    EXPECT_FALSE(lit.IsEmpty()) << "the hover picture";
    EXPECT_TRUE(button.Contains(lit.box)) << lit.box;
    Click(m_window, 608, 20);
    Platform::Headless::RunUntilIdle();
    Platform::Headless::SetMenuHandler(nullptr);
    ASSERT_EQ(1u, shown.size());
    ASSERT_FALSE(shown[0].items.empty());
    EXPECT_EQ("About", shown[0].items.back().title);
    Platform::Headless::MoveMouse({0, 0}, Platform::Headless::Delivery::Now);
}

// The sweep read-out shows the delays the oscillator moves between, as the product's model
// computes them on its own thread from Delay and Depth.
TEST_P(FactorySkinGUI, TheSweepReadoutFollowsDelayAndDepth)
{
    CAudioPluginSkinGUI& gui = OpenShown();
    Types::IConstParamObject* low = Face<Types::IConstParamObject>(SkinModel(gui), "flanger.sweep.min");
    Types::IConstParamObject* high = Face<Types::IConstParamObject>(SkinModel(gui), "flanger.sweep.max");
    ASSERT_NE(nullptr, low);
    ASSERT_NE(nullptr, high);
    EXPECT_NEAR(1.5f, low->GetValue(), 1e-5f) << "Delay 5 ms, Depth 70 %";
    EXPECT_NEAR(8.5f, high->GetValue(), 1e-5f);

    CSnapshot before(m_window);
    m_instance->params.Param(5).SetValue(2.0f);
    m_instance->params.Param(6).SetValue(25.0f);
    ASSERT_TRUE(SettleUntil([high] { return std::fabs(high->GetValue() - 2.5f) <= 1e-5f; }))
        << "waited 5 s for the sweep's upper limit; it reads " << high->GetValue();
    EXPECT_NEAR(1.5f, low->GetValue(), 1e-5f);
    CSnapshot after(m_window);
    EXPECT_TRUE(Changed(before.Get(), after.Get(), kSweepRow));
}

// The ids of every value read-out of the panel: the nine controls' and the sweep's two.
std::vector<std::string> ReadoutIds()
{
    std::vector<std::string> ids;
    for (int input = 1; input <= 9; ++input)
        ids.push_back("readout" + std::to_string(input));
    ids.push_back("sweep_min");
    ids.push_back("sweep_max");
    return ids;
}

// Whether each read-out of the skin is shown, by its published visibility.
std::vector<float> ReadoutsShown(SkinEngine::ISkinModel& model)
{
    std::vector<float> shown;
    for (const std::string& id : ReadoutIds())
    {
        Types::IConstParamObject* visible = Face<Types::IConstParamObject>(model, (id + ".visible").c_str());
        shown.push_back(visible == nullptr ? -1.0f : visible->GetValue());
    }
    return shown;
}

// The read-outs switch is one setting of the process (the shared model): switched off in one
// instance's window, the read-outs of every open window go at the next tick, and come back
// together when it is switched on again.
TEST_P(FactorySkinGUI, TheReadoutsSwitchOfOneInstanceHidesTheReadoutsOfEveryWindow)
{
    CAudioPluginSkinGUI& first = OpenShown();
    // A second instance of the same plug-in, its window beside the first.
    SInstance secondInstance(m_paths.get());
    Audio::Plugin::CGUIConnections secondConnections;
    secondConnections.SetGlobalSettings(m_settings.get());
    secondConnections.SetDataPath(m_paths.get());
    secondConnections.SetInputParams(&secondInstance.params);
    secondConnections.SetPluginModel(&secondInstance.model);
    id secondWindow = GUITest::MakeWindow({{800, 100}, {kPanelWidth, kPanelHeight}});
    const id secondHost = Send<id>(secondWindow, GUITest::S("contentView"));
    auto second = std::make_unique<CAudioPluginSkinGUI>();
    second->SetConnections(&secondConnections);
    OpenShownIn(*second, secondHost);
    ASSERT_EQ(m_instance->model.GetSharedModel(), secondInstance.model.GetSharedModel()) << "one per process";
    const std::vector<float> all(ReadoutIds().size(), 1.0f);
    const std::vector<float> none(ReadoutIds().size(), 0.0f);
    ASSERT_EQ(all, ReadoutsShown(SkinModel(first)));
    ASSERT_EQ(all, ReadoutsShown(SkinModel(*second)));
    CSnapshot before(secondWindow);

    // A click on the first window's switch, left of "BYPASS".
    Click(m_window, kReadoutsSwitchX, kReadoutsSwitchY);
    Settle(50);
    EXPECT_EQ(none, ReadoutsShown(SkinModel(first)));
    EXPECT_EQ(none, ReadoutsShown(SkinModel(*second)));
    CSnapshot hidden(secondWindow);
    for (int input = 1; input <= 9; ++input)
    {
        const SArea column = ColumnOf(input);
        EXPECT_TRUE(
            Changed(before.Get(), hidden.Get(), {column.left, kReadoutBand.top, column.right, kReadoutBand.bottom}))
            << "the read-out of input " << input << " went";
        EXPECT_FALSE(
            Changed(before.Get(), hidden.Get(), {column.left, kControlBand.top, column.right, kControlBand.bottom}))
            << "the control of input " << input << " stays";
    }
    EXPECT_TRUE(Changed(before.Get(), hidden.Get(), kSweepRow));

    // A window opened meanwhile starts without them.
    second->Close();
    OpenShownIn(*second, secondHost);
    EXPECT_EQ(none, ReadoutsShown(SkinModel(*second)));

    Click(m_window, kReadoutsSwitchX, kReadoutsSwitchY);
    Settle(50);
    EXPECT_EQ(all, ReadoutsShown(SkinModel(first)));
    EXPECT_EQ(all, ReadoutsShown(SkinModel(*second)));
    CSnapshot shownAgain(secondWindow);
    EXPECT_FALSE(Changed(before.Get(), shownAgain.Get(), {0, 0, kPanelWidth, kPanelHeight}));

    second->SetConnections(nullptr);
    second.reset();
    GUITest::CloseWindow(secondWindow);
}

// A host parameter set away from its default: the widgets bound to it follow, and only they.
struct SBindingCase
{
    int input;
    float value;
    const char* tooltip; // shown over the knob or switch, trailing blanks left out
};

void PrintTo(const SBindingCase& c, std::ostream* out)
{
    *out << "dsp.input" << c.input << " = " << c.value;
}

class FactorySkinBinding : public FactorySkinGUI
{
};

// Every control of the panel is bound to its own parameter (none left on a placeholder):
// moving one host parameter repaints its knob (or switch) and its read-out, in its own column
// and nowhere else among the controls. Bypass is the header's switch.
TEST_P(FactorySkinBinding, EachParameterMovesItsOwnControlAndReadout)
{
    const SBindingCase cases[] = {{0, 1.0f, "Bypass: On"},        {1, 12.0f, "Gain: +12.0 dB"},
                                  {2, 30.0f, "Dry: 30 %"},        {3, 50.0f, "Feedfwd: +50 %"},
                                  {4, -60.0f, "Feedback: -60 %"}, {5, 2.0f, "Delay: 2.00 ms"},
                                  {6, 20.0f, "Depth: 20 %"},      {7, 5.0f, "Rate: 5.00 Hz"},
                                  {8, 1.0f, "Shape: Triangle"},   {9, 50.0f, "Phase: 50 %"}};
    CAudioPluginSkinGUI& gui = OpenShown();
    ASSERT_TRUE(gui.GetSkinWindow().IsLoaded());
    // Everything but the sweep read-out, which follows Delay and Depth on its own time.
    const SArea controls{0, 0, kPanelWidth, kSweepRow.top};
    for (const SBindingCase& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c));
        CSnapshot before(m_window);
        m_instance->params.Param(c.input).SetValue(c.value);
        Settle();
        CSnapshot after(m_window);
        const SChange change = Difference(before.Get(), after.Get(), controls);
        ASSERT_FALSE(change.IsEmpty()) << "nothing followed";
        const SArea column = c.input == 0 ? kBypassSwitch : ColumnOf(c.input);
        const int tipX = (column.left + column.right) / 2;
        const int tipY = c.input == 0 ? (kBypassSwitch.top + kBypassSwitch.bottom) / 2
                                      : (kControlBand.top + kControlBand.bottom) / 2;
        EXPECT_EQ(c.tooltip, TooltipAt(tipX, tipY));
        if (c.input == 0)
        {
            EXPECT_TRUE(kBypassSwitch.Contains(change.box)) << change.box;
            continue;
        }
        EXPECT_TRUE(column.Contains(change.box)) << change.box << " outside the column " << column;
        EXPECT_TRUE(
            Changed(before.Get(), after.Get(), {column.left, kControlBand.top, column.right, kControlBand.bottom}))
            << "the knob or switch";
        EXPECT_TRUE(
            Changed(before.Get(), after.Get(), {column.left, kReadoutBand.top, column.right, kReadoutBand.bottom}))
            << "the read-out";
    }
}

const auto kDeliverables = ::testing::Values("StereoFlanger", "MonoFlanger");
std::string DeliverableName(const ::testing::TestParamInfo<const char*>& info)
{
    return info.param;
}
INSTANTIATE_TEST_SUITE_P(Deliverables, FactorySkinGUI, kDeliverables, DeliverableName);
INSTANTIATE_TEST_SUITE_P(Deliverables, FactorySkinBinding, kDeliverables, DeliverableName);

} // namespace
} // namespace Tavro::Tests
