#pragma once

// The set-up of the plug-in menu's tests, over the plug-in GUI object's (SkinGUIFixture.h: a
// shown key window, a temporary home and plug-in bundle, an undo history that counts, the
// recorded boxes and panels): one flanger instance over the real plug-in internals (its ten
// factory presets, MIDI settings, flags and state), connections that carry the
// StereoFlanger's product information and the counting history, a host view for pop-ups,
// and the argument vectors of the documents opened. Main thread.

#include "SkinGUIFixture.h"
#include "Tests/PluginCore/InternalsTestSupport.h"

#include "Tavro/Audio/Plugin/CGUIConnections.h"
#include "Tavro/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Tavro/DataModel/Objects/CProductInfo.h"
#include "Tavro/GUI/OSX/CCustomWidget.h"
#include "Tavro/Serialization/CXmlDataObject.h"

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

using Tavro::Tests::ShownBoxes;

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

class PluginCommandsTest : public Tavro::Tests::SkinGUITest
{
protected:
    void SetUp() override
    {
        SkinGUITest::SetUp();
        m_config = std::make_unique<Tavro::Tests::CTestConfig>();
        m_fakeGUI = new Tavro::Tests::CFakeGUI();
        m_internals = std::make_unique<Tavro::Tests::CAudioPluginInternalsBase>(
            new PluginsFilters::CFlanger(), nullptr, m_fakeGUI, nullptr, 20.0, m_config.get());
        m_params = std::make_unique<Tavro::Tests::CHostParams>(
            static_cast<const Tavro::Tests::CAudioPluginInternalsBase&>(*m_internals).GetInputParamInfos());
        m_internals->ConnectHost(m_params.get(), nullptr, nullptr);
        m_connections.Assign(m_internals->GetConnections());
        m_connections.SetProductInfo(&kStereoProduct);
        m_connections.SetHistory(&m_history);

        m_host = std::make_unique<Tavro::GUI::CCustomWidget>();
        m_host->SetSize(Tavro::Core::C2DSize(400, 300));
        ASSERT_TRUE(m_host->CreateCustomView(m_content));

        Platform::Headless::SetMenuHandler(nullptr);
        Platform::Foundation::SetProcessRunnerForTesting(&RecordProgram);
        StartedPrograms().clear();
    }

    void TearDown() override
    {
        Platform::Foundation::SetProcessRunnerForTesting(nullptr);
        Platform::Headless::SetMenuHandler({});
        m_gui.reset();
        m_host.reset();
        m_internals.reset();
        m_params.reset();
        m_config.reset();
        SkinGUITest::TearDown();
    }

    // The next file panels are answered with the path (empty: cancelled); each is kept.
    void AnswerPanels(const std::string& path)
    {
        Platform::Headless::SetPanelHandler([path](const Platform::Headless::ShownPanel&) {
            return Platform::Headless::PanelAnswer{!path.empty(), path};
        });
    }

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

    std::unique_ptr<Tavro::Tests::CTestConfig> m_config;
    Tavro::Tests::CFakeGUI* m_fakeGUI = nullptr; // owned by the internals
    std::unique_ptr<Tavro::Tests::CAudioPluginInternalsBase> m_internals;
    std::unique_ptr<Tavro::Tests::CHostParams> m_params;
    std::unique_ptr<Tavro::GUI::CCustomWidget> m_host;
};

} // namespace PluginGUITest
