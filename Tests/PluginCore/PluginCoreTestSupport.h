#pragma once

// Shared fixtures of the plug-in core tests: a scratch folder that stands in for the plug-in
// bundle and the user's home (through the module-path and home-folder test hooks, so the
// real home is never touched), and parameter description lists.

#include "Platform/Foundation/UserFolders.h"
#include "Tavro/Audio/Plugin/AudioPluginFolders.h"
#include "Tavro/CoreUtilities/TDynamicCollection.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/Objects/IConstParamInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Tavro::Tests {

using CParamInfos =
    CoreUtilities::TDynamicCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo>;

// count descriptions; description i has the range -i .. 10 + i, so every item's range is
// distinct.
inline void MakeParamInfos(CParamInfos& infos, int count)
{
    infos.GetVector().SetCount(count);
    for (int i = 0; i < count; ++i)
    {
        DataModel::Objects::CParamInfo& info = infos.GetVector().GetAt(i);
        info.SetMinValue(static_cast<float>(-i));
        info.SetMaxValue(static_cast<float>(10 + i));
    }
}

inline std::string ReadTextFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteTextFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A scratch folder holding a fake plug-in bundle and a fake home. The plug-in's executable
// is <root>/StereoFlanger.component/Contents/MacOS/StereoFlanger unless a test says
// otherwise; the home is <root>/home.
class PluginFoldersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tavro-plugincore-XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(nullptr, made);
        m_root = made;
        m_home = m_root + "/home";
        std::filesystem::create_directories(m_home);
        m_macOS = m_root + "/StereoFlanger.component/Contents/MacOS";
        std::filesystem::create_directories(m_macOS);
        SetModule(m_macOS + "/StereoFlanger");
        Platform::Foundation::SetHomeFolderForTesting(m_home.c_str());
    }

    void TearDown() override
    {
        Audio::Plugin::SetPluginModulePathForTesting(nullptr);
        Platform::Foundation::SetHomeFolderForTesting(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    void SetModule(const std::string& path) { Audio::Plugin::SetPluginModulePathForTesting(path.c_str()); }

    std::string DataFolder() const { return m_macOS + "/StereoFlanger data"; }
    std::string PreferencesFolder() const { return m_home + "/Library/Preferences/Ferrow Audio/StereoFlanger"; }
    std::string GlobalPref() const { return PreferencesFolder() + "/global.pref"; }

    std::string m_root;
    std::string m_home;
    std::string m_macOS;
};

} // namespace Tavro::Tests
