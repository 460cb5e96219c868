// The data folder and the preferences folder derived from the plug-in's executable (through
// a redirected module path and home), and the process-wide static configuration built on
// them.
#include "PluginCoreTestSupport.h"

#include "Tavro/Audio/Plugin/AudioPluginFolders.h"
#include "Tavro/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Tavro/Audio/Plugin/CAudioPluginDllFilePaths.h"
#include "Tavro/Audio/Plugin/CAudioPluginInternals.h"
#include "Tavro/Audio/Plugin/TAudioPluginConfig.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>

using namespace Tavro::Audio::Plugin;
using Tavro::Tests::CParamInfos;
using Tavro::Tests::MakeParamInfos;
using Tavro::Tests::ReadTextFile;
using Tavro::Tests::WriteTextFile;

namespace {

using CConfiguration = TAudioPluginConfig<CAudioPluginDllFilePaths>;

// Takes ownership of a buffer allocated with new[] and frees it. Null becomes "<null>", so a
// missing result shows up in the failure message as text.
std::string TakeText(char* text)
{
    std::string result = text != nullptr ? text : "<null>";
    delete[] text;
    return result;
}

std::string DataFolderNow()
{
    char* folder = nullptr;
    GetDataFolder(folder);
    return TakeText(folder);
}

// Returns the permission bits, including setuid, setgid and sticky through the 07777 mask, or -1
// when stat fails. A missing folder therefore fails a comparison with 0700 instead of passing by
// accident.
int Mode(const std::string& path)
{
    struct stat info = {};
    if (stat(path.c_str(), &info) != 0)
        return -1;
    return static_cast<int>(info.st_mode & 07777);
}

using PluginPaths = Tavro::Tests::PluginFoldersTest;

TEST_F(PluginPaths, SixPathsFollowFromTheExecutableAndTheLibraryFolder)
{
    const CAudioPluginDllFilePaths paths;
    const std::string data = DataFolder();
    // The data folder is the executable's folder, then "/", the executable's name and " data": for
    // .../MacOS/StereoFlanger this gives .../MacOS/StereoFlanger data.
    EXPECT_EQ(m_macOS + "/StereoFlanger data", data);
    EXPECT_EQ(data, DataFolderNow());
    EXPECT_EQ(data + "/Model/model.model", paths.GetModelFilePath());
    EXPECT_EQ(data + "/Model/shared.model", paths.GetSharedModelFilePath());
    EXPECT_EQ(data + "/manual.pdf", paths.GetManualFilePath());
    // The preferences file lies under the redirected home, in Library/Preferences, then the
    // company folder, then a folder named after the plug-in title.
    EXPECT_EQ(m_home + "/Library/Preferences/Ferrow Audio/StereoFlanger/global.pref",
              paths.GetGlobalSettingsFilePath());
    EXPECT_EQ(data + "/Skins/default.xml", paths.GetDefaultSkinFilePath());
    EXPECT_EQ(data + "/Presets/factory.presets", paths.GetFactoryPresetsFilePath());
    // Deriving the paths must not create anything on disk in the data folder.
    EXPECT_FALSE(std::filesystem::exists(data)) << "the data folder is never created";
}

TEST_F(PluginPaths, ThePreferencesFoldersAreCreatedPrivateAtEveryLevel)
{
    const CAudioPluginDllFilePaths paths;
    for (const std::string& folder : {m_home + "/Library", m_home + "/Library/Preferences",
                                      m_home + "/Library/Preferences/Ferrow Audio", PreferencesFolder()})
    {
        // Constructing the paths creates each missing level, and every level is expected to have
        // mode 0700, from Library down to the plug-in's own folder.
        EXPECT_EQ(0700, Mode(folder)) << folder;
    }

    // Existing folders are fine and give the same paths.
    const CAudioPluginDllFilePaths again;
    // The second construction finds every folder already there and must still give identical
    // strings.
    EXPECT_STREQ(paths.GetGlobalSettingsFilePath(), again.GetGlobalSettingsFilePath());
    EXPECT_STREQ(paths.GetModelFilePath(), again.GetModelFilePath());
}

TEST_F(PluginPaths, TheFileTitleDropsOnlyTheLastExtension)
{
    struct Case
    {
        const char* executable;
        const char* dataFolder;
        const char* title;
    };
    // Only the last extension is dropped: "Mono.Flanger.so" gives the title "Mono.Flanger". A
    // bundle executable with no extension keeps its whole name.
    const Case cases[] = {
        {"/Plug-Ins/Flanger.dylib", "/Plug-Ins/Flanger data", "Flanger"},
        {"/Plug-Ins/Mono.Flanger.so", "/Plug-Ins/Mono.Flanger data", "Mono.Flanger"},
        {"/x/MonoFlanger.component/Contents/MacOS/MonoFlanger",
         "/x/MonoFlanger.component/Contents/MacOS/MonoFlanger data", "MonoFlanger"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.executable);
        // The module path is redirected before any path is derived, because both the data folder
        // and the title depend on it.
        SetModule(c.executable);
        EXPECT_EQ(c.dataFolder, DataFolderNow());
        const CAudioPluginDllFilePaths paths;
        EXPECT_EQ(m_home + "/Library/Preferences/Ferrow Audio/" + c.title + "/global.pref",
                  paths.GetGlobalSettingsFilePath());
        // The constructor creates the preferences folder for each title, so three different
        // folders exist by the end of the loop.
        EXPECT_TRUE(std::filesystem::is_directory(m_home + "/Library/Preferences/Ferrow Audio/" + c.title));
    }
}

TEST_F(PluginPaths, WithoutALibraryFolderThereIsNoPreferencesFile)
{
    // An empty home leaves no Library folder to build on.
    Platform::Foundation::SetHomeFolderForTesting("");
    // The output pointer starts non-null so the test can see the call replace it; the call is
    // expected to hand back an empty string, not leave it as it is.
    char* folder = reinterpret_cast<char*>(1);
    GetUserSettingsFolder("Ferrow Audio", folder);
    EXPECT_EQ("", TakeText(folder));

    const CAudioPluginDllFilePaths paths;
    // Only the global settings path is empty. Paths derived from the data folder are unaffected by
    // the missing home.
    EXPECT_STREQ("", paths.GetGlobalSettingsFilePath());
    EXPECT_EQ(DataFolder() + "/Skins/default.xml", paths.GetDefaultSkinFilePath());

    // Loading and saving then do nothing, in particular nothing in the working folder.
    CAudioPluginDefaultSettings settings(&paths);
    // Load and Save get an empty path here. They must not fall back to a relative path, which
    // would create files in the working folder.
    settings.Load();
    settings.Save();
    EXPECT_FALSE(std::filesystem::exists("global.pref"));
    EXPECT_FALSE(std::filesystem::exists("Ferrow Audio"));
}

TEST_F(PluginPaths, FolderCreationFailuresStillGiveThePaths)
{
    // A file where the Library folder should be: nothing can be created below it.
    WriteTextFile(m_home + "/Library", "not a folder");
    // Library is a file, so no folder can be created below it. The path string is still built from
    // the home and the title.
    const CAudioPluginDllFilePaths paths;
    EXPECT_EQ(GlobalPref(), paths.GetGlobalSettingsFilePath());
    CAudioPluginDefaultSettings settings(&paths);
    settings.Save();
    // Save cannot write below a file; the test checks that it left the file's content alone.
    EXPECT_EQ("not a folder", ReadTextFile(m_home + "/Library"));
}

TEST(PluginPathsOfTheTestProgram, TheDataFolderLiesBesideTheModuleThatHoldsTheCore)
{
    // Linked into the test program, the core's module is the program itself.
    char executable[PATH_MAX] = {};
    // readlink does not add a terminating null, so one byte is held back and the string is built
    // from the returned length n. /proc/self/exe makes this test Linux-only.
    const ssize_t n = readlink("/proc/self/exe", executable, sizeof(executable) - 1);
    ASSERT_GT(n, 0);
    const std::filesystem::path program(std::string(executable, static_cast<size_t>(n)));
    // The stem drops the last extension, the same rule the data folder follows for a plug-in
    // module.
    EXPECT_EQ(program.parent_path().string() + "/" + program.stem().string() + " data", DataFolderNow());
}

// ---------------------------------------------------------------------------------------------
// Static configuration

class StaticConfiguration : public Tavro::Tests::PluginFoldersTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the folders and the redirected module and home exist
        // before anything is built on them.
        PluginFoldersTest::SetUp();
        // Ten input descriptions and one output description, the sizes the first Init is expected
        // to fix.
        MakeParamInfos(m_inputs, 10);
        MakeParamInfos(m_outputs, 1);
    }

    // A "global.pref" whose input item 0 listens to controller 42.
    void WritePrefWithController42()
    {
        std::filesystem::create_directories(PreferencesFolder());
        // Input item 0 listens to controller 42 and the output refresh rate is 10, so a read of
        // the file can be told apart from the built-in values.
        WriteTextFile(GlobalPref(), "<GlobalSettings><version>2</version><inputCCSettings><item0><channel>0</channel>"
                                    "<version>1</version><number>42</number><enabled>1</enabled><curve>Linear</curve>"
                                    "<min>0</min><max>1</max></item0></inputCCSettings><outputRefreshRate>10"
                                    "</outputRefreshRate></GlobalSettings>");
    }

    // Reads the defaults into a one-item collection. The copy stops at the smaller count, so only
    // item 0 is filled and its controller number is returned.
    static int InputController0(CAudioPluginInternalsBase::IStaticSettings& configuration)
    {
        CAudioPluginDefaultSettings::CMIDICCSettings inputs(1);
        configuration.GetDefaultSettings().GetInputCCSettings(inputs);
        return inputs.GetAt(0).GetNumber();
    }

    CParamInfos m_inputs;
    CParamInfos m_outputs;
};

TEST_F(StaticConfiguration, OnlyTheFirstInitSizesAndReadsThePreferences)
{
    WritePrefWithController42();
    CConfiguration configuration;
    EXPECT_FALSE(configuration.IsInitialised());
    EXPECT_EQ(DataFolder() + "/Skins/default.xml", std::string(configuration.GetPaths().GetDefaultSkinFilePath()));

    // The 20 is set before Init, so the file's 10 must replace it on the first Init.
    configuration.GetDefaultSettings().SetDefaultOutputRefreshRate(20.0);
    configuration.Init(m_inputs, m_outputs);
    EXPECT_TRUE(configuration.IsInitialised());
    EXPECT_EQ(42, InputController0(configuration));
    EXPECT_EQ(10.0, configuration.GetDefaultSettings().GetOutputRefreshRate());

    // A second instance: nothing is read or resized again.
    std::filesystem::remove(GlobalPref());
    CParamInfos more;
    MakeParamInfos(more, 20);
    configuration.Init(more, m_outputs);
    EXPECT_EQ(42, InputController0(configuration));
    // A 20-item collection with item 15 set to 99. The defaults still hold ten items, so the copy
    // never reaches item 15.
    CAudioPluginDefaultSettings::CMIDICCSettings inputs(20);
    inputs.GetAt(15).SetNumber(99);
    configuration.GetDefaultSettings().GetInputCCSettings(inputs);
    EXPECT_EQ(99, inputs.GetAt(15).GetNumber()) << "still sized for the first instance's ten";
}

TEST_F(StaticConfiguration, WithoutAFileInitStillCompletesOnce)
{
    CConfiguration configuration;
    configuration.Init(m_inputs, m_outputs);
    EXPECT_TRUE(configuration.IsInitialised());
    // Without a file, item 0 keeps controller 0, and Init still counts as done.
    EXPECT_EQ(0, InputController0(configuration));

    WritePrefWithController42();
    configuration.Init(m_inputs, m_outputs);
    EXPECT_EQ(0, InputController0(configuration)) << "the file is not read a second time";
}

TEST_F(StaticConfiguration, ChangesNeverSavedAreLostAtUnload)
{
    WritePrefWithController42();
    const std::string before = ReadTextFile(GlobalPref());
    {
        // The configuration is changed inside this scope and destroyed without Save, so the file
        // must stay byte-for-byte as written.
        CConfiguration configuration;
        configuration.Init(m_inputs, m_outputs);
        CAudioPluginDefaultSettings::CMIDICCSettings inputs(10);
        configuration.GetDefaultSettings().SetInputCCSettings(inputs);
        configuration.GetDefaultSettings().SetSkinFile("/changed.xml");
    }
    EXPECT_EQ(before, ReadTextFile(GlobalPref()));
}

TEST_F(StaticConfiguration, TheProcessHasOneConfiguration)
{
    // The first call in this process builds it, with this test's folders.
    CAudioPluginInternalsBase::IStaticSettings* first = CAudioPluginInternals::GetStaticSettings();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, CAudioPluginInternals::GetStaticSettings());
    EXPECT_EQ(&first->GetDefaultSettings(), &CAudioPluginInternals::GetStaticSettings()->GetDefaultSettings());
}

} // namespace
