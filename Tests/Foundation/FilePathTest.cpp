// File paths: building and cutting "/"-separated paths, relative and absolute forms, the
// parts of a path, and the two file-system queries.
#include "Tavro/Core/CFilePath.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using Tavro::Core::CFilePath;

namespace {

// Takes a new[] result of CFilePath into a std::string and frees it.
std::string Take(char* text)
{
    // A null result records a failure but keeps the test going, and maps to a marker string that
    // cannot match any expected value.
    EXPECT_NE(nullptr, text);
    std::string result = text != nullptr ? text : "<null>";
    delete[] text;
    return result;
}

TEST(FilePath, NormalizeTable)
{
    struct Case
    {
        const char* path;
        const char* expected;
    };
    // Backslashes become slashes and any run of separators collapses to one, including a leading
    // pair, as in //x to /x; a drive prefix and .. pass through as plain text.
    const Case cases[] = {
        {"a//b\\c", "a/b/c"}, {"/x//y/", "/x/y/"}, // a trailing separator stays
        {"//x", "/x"},        {"abc", "abc"},      {"", ""},
        {"\\", "/"},          {"a\\\\b", "a/b"},   {"C:\\Skins\\a.xml", "C:/Skins/a.xml"},
        {"a/../b", "a/../b"}, // ".." is not resolved
    };
    for (const Case& c : cases)
    {
        CFilePath path(c.path);
        path.Normalize();
        EXPECT_STREQ(c.expected, path.GetPath()) << c.path;
    }
}

TEST(FilePath, RemoveLastComponentTable)
{
    struct Case
    {
        const char* path;
        const char* expected;
    };
    // The result keeps a trailing separator only when the input had one: a/b/c gives a/b, a/b/
    // gives a/, and a name with no folder leaves an empty path.
    const Case cases[] = {
        {"a/b/c", "a/b"},
        {"a/b/", "a/"},
        {"abc", ""},
        {"abc/", ""},
        {"/", "/"},
        {"/a", "/"}, // the root stays
        {"/a/", "/"},
        {"a//b", "a"}, // normalized first
        {"X.component/Contents/MacOS/", "X.component/Contents/"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        CFilePath path(c.path);
        path.RemoveLastComponent();
        EXPECT_STREQ(c.expected, path.GetPath()) << c.path;
    }
}

TEST(FilePath, MakeRelativeTable)
{
    struct Case
    {
        const char* path;
        const char* base;
        const char* expected;
        bool result;
    };
    // The base is normalised and compared without regard to letter case, its trailing separator is
    // optional, and it must end at a folder boundary. On a match the base and its separator are
    // cut off. Otherwise the result is false and the path is only normalised. A null base counts
    // as the root /.
    const Case cases[] = {
        {"/Users/X/Skins/a.xml", "/users/x/skins", "a.xml", true},
        {"/Users/X/Skins/a.xml", "/other", "/Users/X/Skins/a.xml", false},
        {"/Users//X/Skins\\a.xml", "/users/x/skins/", "a.xml", true}, // path normalised
        {"/A/Bc/Sub/D.png", "/a/bc", "Sub/D.png", true},              // own letter case kept
        {"/a/b", "/a\\", "b", true},
        {"/ab/c", "/a", "/ab/c", false}, // a base is a whole folder, not a prefix of a name
        {"/a/b/", "/a/b", "", true},
        {"x//y", "/q", "x/y", false}, // normalised even when false
        {"", "/a", "", false},
        {"/a/b", nullptr, "a/b", true}, // no base: the root
    };
    for (const Case& c : cases)
    {
        CFilePath path(c.path);
        EXPECT_EQ(c.result, path.MakeRelative(c.base)) << c.path << " against " << (c.base ? c.base : "null");
        EXPECT_STREQ(c.expected, path.GetPath()) << c.path << " against " << (c.base ? c.base : "null");
    }
}

TEST(FilePath, MakeAbsoluteTable)
{
    struct Case
    {
        const char* path;
        const char* base;
        const char* expected;
        bool result;
    };
    // A relative path is joined to the normalised base with one separator. An absolute path is
    // left as it is with false. An empty path yields the base with a trailing separator.
    const Case cases[] = {
        {"a.xml", "/base//dir", "/base/dir/a.xml", true},
        {"sub/a", "/base/", "/base/sub/a", true},
        {"sub//a", "/base", "/base/sub//a", true}, // only the base is normalised
        {"/abs", "/base", "/abs", false},
        {"", "/base", "/base/", true},
        {"a", nullptr, "a", true},
    };
    for (const Case& c : cases)
    {
        CFilePath path(c.path);
        EXPECT_EQ(c.result, path.MakeAbsolute(c.base)) << c.path;
        EXPECT_STREQ(c.expected, path.GetPath()) << c.path;
    }
}

TEST(FilePath, AppendAndInsertSuffixTable)
{
    struct AppendCase
    {
        const char* path;
        const char* component;
        const char* expected;
    };
    // A separator is added only between a non-empty path not already ending in one and the
    // component; a null or empty component still leaves that trailing separator.
    const AppendCase appends[] = {
        {"", "a", "a"},       {"a", "b", "a/b"}, {"a/", "b", "a/b"},
        {"a", nullptr, "a/"}, {"a", "", "a/"},   {"/", "Preferences", "/Preferences"},
    };
    for (const AppendCase& c : appends)
    {
        CFilePath path(c.path);
        path.Append(c.component);
        EXPECT_STREQ(c.expected, path.GetPath()) << c.path;
    }

    struct SuffixCase
    {
        const char* path;
        const char* expected;
    };
    // The suffix goes before the last dot of the name, a.b.png giving a.b_mask.png; a name without
    // a dot is left as it is.
    const SuffixCase suffixes[] = {
        {"knob.png", "knob_mask.png"},         {"knob", "knob"},      {"a.b.png", "a.b_mask.png"},
        {"dir/knob.png", "dir/knob_mask.png"}, {".png", "_mask.png"}, {"", ""},
    };
    for (const SuffixCase& c : suffixes)
    {
        CFilePath path(c.path);
        path.InsertSuffix("_mask");
        EXPECT_STREQ(c.expected, path.GetPath()) << c.path;
    }
}

TEST(FilePath, PartsTable)
{
    struct Case
    {
        const char* path;
        const char* fileName;
        const char* folder;
        const char* fileTitle;
    };
    // File name is the text after the last separator, folder the text up to and including it, and
    // title the file name before its last dot; a dot in the folder part is ignored.
    const Case cases[] = {
        {"dir/a.b.c", "a.b.c", "dir/", "a.b"},  {"file", "file", "", "file"},
        {"/a/b/c.xml", "c.xml", "/a/b/", "c"},  {"dir/", "", "dir/", ""},
        {"dir/.hidden", ".hidden", "dir/", ""}, // a name beginning with its only "."
        {"x.y/file", "file", "x.y/", "file"},   {"", "", "", ""},
    };
    for (const Case& c : cases)
    {
        const CFilePath path(c.path);
        EXPECT_EQ(c.fileName, Take(path.GetFileName())) << c.path;
        EXPECT_EQ(c.folder, Take(path.GetFolder())) << c.path;
        EXPECT_EQ(c.fileTitle, Take(path.GetFileTitle())) << c.path;
    }
}

TEST(FilePath, DetachAndAdopt)
{
    CFilePath path("a/b");
    // Detach hands the buffer to the caller and leaves the path empty; Adopt takes it back, so the
    // test frees nothing itself.
    char* text = path.Detach();
    EXPECT_STREQ("a/b", text);
    EXPECT_STREQ("", path.GetPath());
    path.Adopt(text);
    EXPECT_STREQ("a/b", path.GetPath());
}

// A fresh folder under the system's temporary folder, removed with its content afterwards.
class FilePathOnDisk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* tmp = std::getenv("TMPDIR");
        // mkdtemp rewrites the trailing XXXXXX in place, so it needs the string's own writable
        // buffer; TMPDIR is used only when it is set and non-empty.
        std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/tavro-path-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(&pattern[0]));
        m_root = pattern;
    }
    void TearDown() override
    {
        const std::string command = "rm -rf '" + m_root + "'";
        // Only the folder made by SetUp, whose name has no quote.
        ASSERT_EQ(0, std::system(command.c_str()));
    }
    std::string m_root;
};

TEST_F(FilePathOnDisk, CreateFolderAcceptsAnExistingFolder)
{
    const std::string folder = m_root + "/Preferences";
    EXPECT_FALSE(CFilePath::Exists(folder.c_str()));
    EXPECT_TRUE(CFilePath::CreateFolder(folder.c_str()));
    EXPECT_TRUE(CFilePath::Exists(folder.c_str()));
    struct stat info
    {
    };
    // The new folder must be a real directory with owner-only 0700 permissions.
    ASSERT_EQ(0, stat(folder.c_str(), &info));
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(0700u, info.st_mode & 0777u);

    EXPECT_TRUE(CFilePath::CreateFolder(folder.c_str())) << "already exists counts as success";
}

TEST_F(FilePathOnDisk, CreateFolderFailsOnOtherErrors)
{
    const std::string nested = m_root + "/missing/child";
    EXPECT_FALSE(CFilePath::CreateFolder(nested.c_str())) << "parents are not created";
    EXPECT_FALSE(CFilePath::Exists(nested.c_str()));

    const std::string file = m_root + "/file";
    FILE* handle = std::fopen(file.c_str(), "w");
    ASSERT_NE(nullptr, handle);
    std::fclose(handle);
    EXPECT_TRUE(CFilePath::Exists(file.c_str()));
    // A regular file as parent, and a null path for either call, fail rather than create anything.
    EXPECT_FALSE(CFilePath::CreateFolder((file + "/sub").c_str()));
    EXPECT_FALSE(CFilePath::CreateFolder(nullptr));
    EXPECT_FALSE(CFilePath::Exists(nullptr));
}

} // namespace
