#pragma once

// The set-up of the plug-in GUI object's tests: a headless host window whose content view is
// the host's parent view, a temporary home and a plug-in module in a temporary bundle (so the
// data folder, its skins and "global.pref" are the test's own), the global settings of that
// bundle, an undo history that counts what it is asked, and the recorded message boxes and
// file panels. Main thread.

#include "Support/GUI/HeadlessFixtures.h"

#include "Tavro/Audio/Plugin/AudioPluginFolders.h"
#include "Tavro/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Tavro/Audio/Plugin/CAudioPluginDllFilePaths.h"
#include "Tavro/Audio/Plugin/CGUIConnections.h"
#include "Tavro/Audio/Plugin/GUI/CAudioPluginSkinGUI.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Serialization/CMemDataObject.h"
#include "Tavro/Serialization/IHistoryManager.h"

#include "Platform/Foundation/UserFolders.h"
#include "Platform/Headless/AnswerHandlers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tavro::Tests {

// A valid skin, and a file that is no skin at all.
inline const char* const kGoodSkin = "<SKIN width=\"120\" height=\"80\"/>";
inline const char* const kBrokenSkin = "this is not a skin";

// An undo history that only counts.
class CCountingHistory : public Serialization::IHistoryManager
{
public:
    bool CanRedo() const override { return false; }
    bool CanUndo() const override { return false; }
    void Redo() override {}
    void Undo() override {}
    void Record() override { ++records; }
    void UpdateCurrent() override { ++updates; }
    void Clear() override {}
    Core::IEventProvider& GetRedoStateChangedEvent() override { return m_redo; }
    Core::IEventProvider& GetUndoStateChangedEvent() override { return m_undo; }

    int records = 0;
    int updates = 0;

private:
    Core::CEventProvider m_redo;
    Core::CEventProvider m_undo;
};

inline bool IsParseReport(const Platform::Headless::ShownAlert& alert)
{
    return alert.messageText.rfind("Skin Parsing", 0) == 0;
}

// The plug-in GUI's own boxes the user saw, as "<title>|<text>", oldest first (the skin
// window's parse reports left out).
inline std::vector<std::string> ShownBoxes()
{
    std::vector<std::string> boxes;
    for (const Platform::Headless::ShownAlert& alert : Platform::Headless::ShownAlerts())
        if (!IsParseReport(alert))
            boxes.push_back(alert.messageText + "|" + alert.informativeText);
    return boxes;
}

// How many parse reports of failed skins were shown.
inline int ShownReports()
{
    int reports = 0;
    for (const Platform::Headless::ShownAlert& alert : Platform::Headless::ShownAlerts())
        reports += IsParseReport(alert) ? 1 : 0;
    return reports;
}

class SkinGUITest : public GUITest::HeadlessWindowTest
{
protected:
    SkinGUITest() : SkinGUITest("StereoFlanger", {{100, 100}, {400, 300}}) {}
    // A plug-in module of that name ("<module> data" its data folder) and a host window of
    // that content rectangle.
    SkinGUITest(std::string module, CGRect content) : HeadlessWindowTest(content), m_module(std::move(module)) {}

    void SetUp() override
    {
        HeadlessWindowTest::SetUp();
        char pattern[] = "/tmp/tavro-pluginguiskin-XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(nullptr, made);
        m_root = made;
        m_home = m_root + "/home";
        m_macOS = m_root + "/" + m_module + ".component/Contents/MacOS";
        std::filesystem::create_directories(m_home);
        std::filesystem::create_directories(m_macOS);
        Audio::Plugin::SetPluginModulePathForTesting((m_macOS + "/" + m_module).c_str());
        Platform::Foundation::SetHomeFolderForTesting(m_home.c_str());
        m_paths = std::make_unique<Audio::Plugin::CAudioPluginDllFilePaths>();
        m_settings = std::make_unique<Audio::Plugin::CAudioPluginDefaultSettings>(m_paths.get());
        m_settings->Load();
        m_connections.SetGlobalSettings(m_settings.get());
        m_connections.SetHistory(&m_history);
        m_connections.SetDataPath(m_paths.get());
        // Boxes are recorded; answered at once, without printing them.
        Platform::Headless::SetAlertHandler([](const Platform::Headless::ShownAlert&) {});
        Platform::Headless::ClearShown();
    }

    void TearDown() override
    {
        m_gui.reset();
        Platform::Headless::SetAlertHandler({});
        Platform::Headless::SetPanelHandler({});
        Platform::Headless::ClearShown();
        m_settings.reset();
        m_paths.reset();
        Audio::Plugin::SetPluginModulePathForTesting(nullptr);
        Platform::Foundation::SetHomeFolderForTesting(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
        HeadlessWindowTest::TearDown();
    }

    // A new GUI object on the connections.
    Audio::Plugin::CAudioPluginSkinGUI& MakeGUI()
    {
        m_gui = std::make_unique<Audio::Plugin::CAudioPluginSkinGUI>();
        m_gui->SetConnections(&m_connections);
        return *m_gui;
    }

    // Reads a GUI state that gives the preset a skin of its own, as "skinFile" names it.
    static void ReadPresetState(Audio::Plugin::CAudioPluginSkinGUI& gui, const char* skinFile)
    {
        Serialization::CMemDataObject state;
        state.WriteBool("useDefault", false);
        state.WriteString("skinFile", skinFile);
        EXPECT_TRUE(gui.DeSerialize(state));
    }

    // Answers the file panels with the files (relative to the data folder) in turn, then
    // cancels.
    void ScriptChooser(const std::vector<std::string>& files) const
    {
        auto queue = std::make_shared<std::deque<std::string>>(files.begin(), files.end());
        const std::string folder = DataFolder();
        Platform::Headless::SetPanelHandler([queue, folder](const Platform::Headless::ShownPanel&) {
            Platform::Headless::PanelAnswer answer;
            if (!queue->empty())
            {
                answer.ok = true;
                answer.path = folder + "/" + queue->front();
                queue->pop_front();
            }
            return answer;
        });
    }

    std::string DataFolder() const { return m_macOS + "/" + m_module + " data"; }
    std::string FactorySkin() const { return DataFolder() + "/Skins/default.xml"; }
    std::string GlobalPref() const { return m_home + "/Library/Preferences/Ferrow Audio/" + m_module + "/global.pref"; }
    // Writes a file under the data folder; its absolute path.
    std::string WriteData(const std::string& relative, const std::string& text) const
    {
        const std::string path = DataFolder() + "/" + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string GlobalSkinFile() const
    {
        char* path = nullptr;
        m_settings->GetSkinFile(path);
        std::string result = path != nullptr ? path : "";
        delete[] path;
        return result;
    }
    // The skin file "global.pref" names ("" when there is no file).
    std::string SavedGlobalSkin() const
    {
        std::ifstream file(GlobalPref());
        if (!file)
            return "";
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const size_t begin = text.find("<skinFile>");
        const size_t end = text.find("</skinFile>");
        if (begin == std::string::npos || end == std::string::npos)
            return "<no skinFile in " + text + ">";
        return text.substr(begin + 10, end - begin - 10);
    }

    const std::string m_module;
    std::string m_root;
    std::string m_home;
    std::string m_macOS;
    std::unique_ptr<Audio::Plugin::CAudioPluginDllFilePaths> m_paths;
    std::unique_ptr<Audio::Plugin::CAudioPluginDefaultSettings> m_settings;
    CCountingHistory m_history;
    Audio::Plugin::CGUIConnections m_connections;
    std::unique_ptr<Audio::Plugin::CAudioPluginSkinGUI> m_gui;
};

} // namespace Tavro::Tests
