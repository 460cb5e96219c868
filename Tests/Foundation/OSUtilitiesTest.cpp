// The operating-system utilities: the user's preferences folder (through the home-folder
// test hook, never the real home) and opening a document (through the process-runner seam,
// so no opener is ever started).
#include "Tavro/System/OSUtilities.h"

#include "Platform/Foundation/ProcessRunner.h"
#include "Platform/Foundation/UserFolders.h"
#include "Tavro/Core/CFilePath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

using Tavro::Core::CFilePath;
using Tavro::System::GetPreferencesFolder;
using Tavro::System::OpenDocument;

namespace {

// ---------------------------------------------------------------------------------------------
// Preferences folder

class PreferencesFolder : public ::testing::Test
{
protected:
    void TearDown() override { Platform::Foundation::SetHomeFolderForTesting(nullptr); }

    static std::string Get()
    {
        char* folder = reinterpret_cast<char*>(1); // must be reset to null first
        GetPreferencesFolder(folder);
        std::string result = folder != nullptr ? folder : "<null>";
        delete[] folder;
        return result;
    }
};

TEST_F(PreferencesFolder, IsTheLibraryFolderOfTheHomeWithPreferencesAppended)
{
    struct Case
    {
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/tmp/tavro-home", "/tmp/tavro-home/Library/Preferences"},
        {"/tmp/tavro-home/", "/tmp/tavro-home/Library/Preferences"},
        {"/", "/Library/Preferences"},
    };
    for (const Case& c : cases)
    {
        Platform::Foundation::SetHomeFolderForTesting(c.home);
        EXPECT_EQ(c.expected, Get()) << c.home;
    }
}

// As the plug-in does: find the folder under a redirected home, then create it level by level.
TEST_F(PreferencesFolder, CanBeCreatedUnderARedirectedHome)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string home = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/tavro-home-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(&home[0]));
    Platform::Foundation::SetHomeFolderForTesting(home.c_str());

    const std::string folder = Get();
    EXPECT_EQ(home + "/Library/Preferences", folder);
    EXPECT_FALSE(CFilePath::Exists(folder.c_str()));
    EXPECT_TRUE(CFilePath::CreateFolder((home + "/Library").c_str()));
    EXPECT_TRUE(CFilePath::CreateFolder(folder.c_str()));
    EXPECT_TRUE(CFilePath::Exists(folder.c_str()));

    EXPECT_EQ(0, rmdir(folder.c_str()));
    EXPECT_EQ(0, rmdir((home + "/Library").c_str()));
    EXPECT_EQ(0, rmdir(home.c_str()));
}

TEST_F(PreferencesFolder, StaysNullWhenTheSystemListsNoLibraryFolder)
{
    Platform::Foundation::SetHomeFolderForTesting("");
    EXPECT_EQ("<null>", Get());
}

// ---------------------------------------------------------------------------------------------
// Opening documents

std::vector<std::vector<std::string>> g_runs;
int g_status = 0;

int RecordingRunner(const char* const* argv)
{
    std::vector<std::string> run;
    for (; *argv != nullptr; ++argv)
        run.emplace_back(*argv);
    g_runs.push_back(run);
    return g_status;
}

class OpenDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_runs.clear();
        g_status = 0;
        Platform::Foundation::SetProcessRunnerForTesting(&RecordingRunner);
    }
    void TearDown() override { Platform::Foundation::SetProcessRunnerForTesting(nullptr); }
};

// The text reaches the opener as exactly one argument; nothing in it is interpreted.
TEST_F(OpenDocumentTest, PassesTheTextAsOneArgument)
{
    struct Case
    {
        const char* document;
        const char* argument;
    };
    const Case cases[] = {
        {"http://x", "http://x"},
        {"/Library/My Skins/manual.pdf", "/Library/My Skins/manual.pdf"},
        {"\"/path/with space.pdf\"", "/path/with space.pdf"}, // already quoted: unwrapped
        {"a\"; touch /tmp/pwned; echo \"", "a\"; touch /tmp/pwned; echo \""},
        {"$(reboot)`id`", "$(reboot)`id`"},
        {"-v", "./-v"}, // never read as an option of the opener
    };
    for (const Case& c : cases)
    {
        g_runs.clear();
        EXPECT_TRUE(OpenDocument(c.document)) << c.document;
        ASSERT_EQ(1u, g_runs.size()) << c.document;
        EXPECT_EQ((std::vector<std::string>{"xdg-open", c.argument}), g_runs[0]) << c.document;
    }
}

TEST_F(OpenDocumentTest, SucceedsOnlyWhenTheOpenerExitsWithZero)
{
    g_status = 1;
    EXPECT_FALSE(OpenDocument("http://x"));
    g_status = -1; // could not be started
    EXPECT_FALSE(OpenDocument("http://x"));
    g_status = 0;
    EXPECT_TRUE(OpenDocument("http://x"));

    g_runs.clear();
    EXPECT_FALSE(OpenDocument(nullptr));
    EXPECT_TRUE(g_runs.empty());
}

} // namespace
