#pragma once

// The set-up of the plug-in menu's tests: a shown key window with a host view for pop-ups, a
// temporary home and plug-in bundle (its data folder and "global.pref" are the test's own),
// one flanger instance over the real plug-in internals (its ten factory presets, MIDI
// settings, flags and state), connections that carry the StereoFlanger's product
// information and an undo history that counts, the recorded boxes, panels and menus, and
// the argument vectors of the documents opened. Main thread.

#include "Tests/PluginCore/InternalsTestSupport.h"

#include "Support/GUI/HeadlessFixtures.h"
#include "Tavro/Audio/Plugin/CGUIConnections.h"
#include "Tavro/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/DataModel/Objects/CProductInfo.h"
#include "Tavro/GUI/OSX/CCustomWidget.h"
#include "Tavro/Serialization/IHistoryManager.h"

#include "Platform/Foundation/ProcessRunner.h"
#include "Platform/Foundation/UserFolders.h"
#include "Platform/Headless/AnswerHandlers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace PluginGUITest {

// The product informations of the two deliverables.
inline const Tavro::DataModel::Objects::CProductInfo kStereoProduct("StereoFlanger", "2.63",
                                                                    "Copyright (C) Ferrow Audio. All rights reserved.",
                                                                    "https://www.ferrowaudio.example/");
inline const Tavro::DataModel::Objects::CProductInfo kMonoProduct("MonoFlanger", "2.63",
                                                                  "Copyright (C) Ferrow Audio. All rights reserved.",
                                                                  "https://www.ferrowaudio.example/");

// An undo history that only counts its snapshots.
class CCountingHistory : public Tavro::Serialization::IHistoryManager
{
public:
    bool CanRedo() const override { return false; }
    bool CanUndo() const override { return false; }
    void Redo() override {}
    void Undo() override {}
    void Record() override { ++records; }
    void UpdateCurrent() override {}
    void Clear() override {}
    Tavro::Core::IEventProvider& GetRedoStateChangedEvent() override { return m_redo; }
    Tavro::Core::IEventProvider& GetUndoStateChangedEvent() override { return m_undo; }

    int records = 0;

private:
    Tavro::Core::CEventProvider m_redo;
    Tavro::Core::CEventProvider m_undo;
};

// The argument vectors of the programs started since the last Clear; nothing is started.
inline std::vector<std::vector<std::string>>& StartedPrograms()
{
    static std::vector<std::vector<std::string>> started;
    return started;
}

inline int RecordProgram(const char* const* argv)
{
    std::vector<std::string> arguments;
    for (; *argv != nullptr; ++argv)
        arguments.emplace_back(*argv);
    StartedPrograms().push_back(arguments);
    return 0;
}

// What the user saw, as "<title>|<text>" per box, oldest first.
inline std::vector<std::string> ShownBoxes()
{
    std::vector<std::string> boxes;
    for (const Platform::Headless::ShownAlert& alert : Platform::Headless::ShownAlerts())
        boxes.push_back(alert.messageText + "|" + alert.informativeText);
    return boxes;
}

// Menu items as "a, b | c", a sub-menu as "Title > (n)".
inline std::string DescribeMenu(const std::vector<Platform::Headless::ShownMenuItem>& items)
{
    std::string text;
    for (const Platform::Headless::ShownMenuItem& item : items)
    {
        if (item.separator)
        {
            text += " |";
            continue;
        }
        if (!text.empty() && text.back() != '|')
            text += ",";
        text += " " + item.title;
        if (item.hasSubmenu)
            text += " > (" + std::to_string(item.submenu.size()) + ")";
    }
    return text.empty() ? text : text.substr(1);
}

class PluginCommandsTest : public GUITest::HeadlessWindowTest
{
protected:
    PluginCommandsTest() : HeadlessWindowTest({{100, 100}, {400, 300}}) {}

    void SetUp() override
    {
        HeadlessWindowTest::SetUp();
        char pattern[] = "/tmp/tavro-pluginmenu-XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(nullptr, made);
        m_root = made;
        m_home = m_root + "/home";
        m_macOS = m_root + "/StereoFlanger.component/Contents/MacOS";
        std::filesystem::create_directories(m_home);
        std::filesystem::create_directories(m_macOS);
        Tavro::Audio::Plugin::SetPluginModulePathForTesting((m_macOS + "/StereoFlanger").c_str());
        Platform::Foundation::SetHomeFolderForTesting(m_home.c_str());
        m_config = std::make_unique<Tavro::Tests::CTestConfig>();
        m_gui = new Tavro::Tests::CFakeGUI();
        m_internals = std::make_unique<Tavro::Tests::CAudioPluginInternalsBase>(new PluginsFilters::CFlanger(), nullptr,
                                                                                m_gui, nullptr, 20.0, m_config.get());
        m_params = std::make_unique<Tavro::Tests::CHostParams>(
            static_cast<const Tavro::Tests::CAudioPluginInternalsBase&>(*m_internals).GetInputParamInfos());
        m_internals->ConnectHost(m_params.get(), nullptr, nullptr);
        m_connections.Assign(m_internals->GetConnections());
        m_connections.SetProductInfo(&kStereoProduct);
        m_connections.SetHistory(&m_history);

        m_host = std::make_unique<Tavro::GUI::CCustomWidget>();
        m_host->SetSize(Tavro::Core::C2DSize(400, 300));
        ASSERT_TRUE(m_host->CreateCustomView(m_content));

        Platform::Headless::SetAlertHandler([](const Platform::Headless::ShownAlert&) {});
        Platform::Headless::SetPanelHandler(nullptr);
        Platform::Headless::SetMenuHandler(nullptr);
        Platform::Headless::ClearShown();
        Platform::Foundation::SetProcessRunnerForTesting(&RecordProgram);
        StartedPrograms().clear();
    }

    void TearDown() override
    {
        Platform::Foundation::SetProcessRunnerForTesting(nullptr);
        Platform::Headless::SetAlertHandler({});
        Platform::Headless::SetPanelHandler({});
        Platform::Headless::SetMenuHandler({});
        Platform::Headless::ClearShown();
        m_host.reset();
        m_internals.reset();
        m_params.reset();
        m_config.reset();
        Tavro::Audio::Plugin::SetPluginModulePathForTesting(nullptr);
        Platform::Foundation::SetHomeFolderForTesting(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
        HeadlessWindowTest::TearDown();
    }

    // The next file panels are answered with the path (empty: cancelled); each is kept.
    void AnswerPanels(const std::string& path)
    {
        Platform::Headless::SetPanelHandler([path](const Platform::Headless::ShownPanel&) {
            return Platform::Headless::PanelAnswer{!path.empty(), path};
        });
    }

    std::string DataFolder() const { return m_macOS + "/StereoFlanger data"; }
    std::string GlobalPref() const { return m_home + "/Library/Preferences/Ferrow Audio/StereoFlanger/global.pref"; }
    // The instance's whole state as XML text.
    std::string StateXml() const
    {
        Tavro::Serialization::CXmlDataObject data("Preset", 0);
        m_internals->Serialize(data);
        char* text = nullptr;
        data.SaveToMemory(text);
        const std::string result = text != nullptr ? text : "";
        delete[] text;
        return result;
    }

    Tavro::Audio::Plugin::IAudioPluginDefaultSettings& GlobalSettings() const
    {
        return *m_connections.GetGlobalSettings();
    }

    std::string m_root;
    std::string m_home;
    std::string m_macOS;
    std::unique_ptr<Tavro::Tests::CTestConfig> m_config;
    Tavro::Tests::CFakeGUI* m_gui = nullptr; // owned by the internals
    std::unique_ptr<Tavro::Tests::CAudioPluginInternalsBase> m_internals;
    std::unique_ptr<Tavro::Tests::CHostParams> m_params;
    CCountingHistory m_history;
    Tavro::Audio::Plugin::CGUIConnections m_connections;
    std::unique_ptr<Tavro::GUI::CCustomWidget> m_host;
};

} // namespace PluginGUITest
