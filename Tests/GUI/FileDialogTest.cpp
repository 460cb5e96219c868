// File dialogs over the headless open and save panels, answered by the scripted panel
// handler: the chosen path with the default extension, cancellation, file types, and the
// initial path split into the folder the panel opens in and the file name filled in.
#include "Tavro/GUI/OSX/CFileOpenDialog.h"
#include "Tavro/GUI/OSX/CFileSaveDialog.h"
#include "Tavro/GUI/OSX/CScopedAutoreleasePool.h"

#include "Platform/Headless/AnswerHandlers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Tavro::GUI::Dialogs;
using Platform::Headless::PanelAnswer;
using Platform::Headless::PanelKind;
using Platform::Headless::ShownPanel;

namespace {

// Both dialog kinds are driven through the common CFileDialog base, so each case below can run
// against either panel.
std::unique_ptr<CFileDialog> MakeDialog(PanelKind kind)
{
    if (kind == PanelKind::Open)
        return std::make_unique<CFileOpenDialog>();
    return std::make_unique<CFileSaveDialog>();
}

const char* KindName(PanelKind kind)
{
    return kind == PanelKind::Open ? "open" : "save";
}

class FileDialogsTest : public ::testing::Test
{
protected:
    // Each test gets a fresh autorelease pool and an empty record of shown panels, so counts of
    // shown panels start at zero.
    void SetUp() override
    {
        m_pool = std::make_unique<Tavro::GUI::CScopedAutoreleasePool>();
        Platform::Headless::ClearShown();
    }
    void TearDown() override
    {
        // The handler lambda captures this, so it is removed here; otherwise a panel shown after
        // this test could write into a fixture that no longer exists.
        Platform::Headless::SetPanelHandler(nullptr);
        Platform::Headless::ClearShown();
        m_pool.reset();
    }

    // The next panels are answered with the answer; what the last one showed is kept.
    void Answer(PanelAnswer answer)
    {
        // Replaces any earlier handler. The answer is captured by value, so it outlives this call.
        Platform::Headless::SetPanelHandler([this, answer](const ShownPanel& panel) {
            m_shown = panel;
            return answer;
        });
    }

    // Runs the dialog; the returned text is "<null>" for a null path.
    std::string Run(CFileDialog& dialog, bool expectedResult)
    {
        // The sentinel shows whether Run wrote the out-parameter at all; a cancelled run must
        // still write it, with null.
        char untouched[] = "untouched";
        char* path = untouched;
        EXPECT_EQ(expectedResult, dialog.Run(nullptr, &path));
        if (path == untouched)
        {
            ADD_FAILURE() << "the result path was not set";
            return untouched;
        }
        const std::string text = path != nullptr ? path : "<null>";
        // The result is freed with delete[], so the caller owns a new[] array; deleting null does
        // nothing.
        delete[] path;
        return text;
    }

    std::unique_ptr<Tavro::GUI::CScopedAutoreleasePool> m_pool;
    ShownPanel m_shown;
};

// Each case is checked on both the save and the open panel.
TEST_F(FileDialogsTest, TheDefaultExtensionIsAppendedOnlyToAFileNameWithoutADot)
{
    const struct
    {
        const char* defaultExtension;
        const char* chosen;
        const char* expected;
    } cases[] = {
        {"preset", "/Users/me/Presets/foo", "/Users/me/Presets/foo.preset"},
        {"preset", "/Users/me/Presets/foo.preset", "/Users/me/Presets/foo.preset"},
        {"preset", "/Users/me/Presets/foo.xml", "/Users/me/Presets/foo.xml"},
        {"preset", "/Users/me/Presets/foo.", "/Users/me/Presets/foo."},
        // A dot in a folder name does not count: the file still gets its extension, so that a
        // filtered open panel finds it again.
        {"preset", "/Users/me/My.Presets/foo", "/Users/me/My.Presets/foo.preset"},
        {"preset", "/Users/me/My.Presets/foo.preset", "/Users/me/My.Presets/foo.preset"},
        {"preset", "foo", "foo.preset"},
        {"", "/Users/me/Presets/foo", "/Users/me/Presets/foo"},
        {nullptr, "/Users/me/Presets/foo", "/Users/me/Presets/foo"},
    };
    for (PanelKind kind : {PanelKind::Save, PanelKind::Open})
    {
        for (const auto& c : cases)
        {
            // SCOPED_TRACE needs text, so a null extension is traced as "<null>".
            const std::string extension = c.defaultExtension ? c.defaultExtension : "<null>";
            SCOPED_TRACE(std::string(KindName(kind)) + " " + extension + " " + c.chosen);
            std::unique_ptr<CFileDialog> dialog = MakeDialog(kind);
            // A null or empty extension leaves the chosen path unchanged, as the last two cases
            // expect.
            dialog->SetDefaultExtension(c.defaultExtension);
            Answer({true, c.chosen});
            EXPECT_EQ(c.expected, Run(*dialog, true));
        }
    }
}

TEST_F(FileDialogsTest, ACancelledPanelAnswersFalseAndANullPath)
{
    for (PanelKind kind : {PanelKind::Save, PanelKind::Open})
    {
        SCOPED_TRACE(KindName(kind));
        std::unique_ptr<CFileDialog> dialog = MakeDialog(kind);
        dialog->SetDefaultExtension("preset");
        Answer({false, "/Users/me/foo"});
        EXPECT_EQ("<null>", Run(*dialog, false));
        // Without a handler the panel is cancelled too.
        Platform::Headless::SetPanelHandler(nullptr);
        std::unique_ptr<CFileDialog> unanswered = MakeDialog(kind);
        EXPECT_EQ("<null>", Run(*unanswered, false));
        // A null result pointer receives nothing.
        Answer({true, "/Users/me/foo"});
        // The dialog here is a temporary destroyed at the end of the statement; only its return
        // value is checked.
        EXPECT_TRUE(MakeDialog(kind)->Run(nullptr, nullptr));
    }
}

TEST_F(FileDialogsTest, ThePanelShowsTitleTypesAndTheInitialFolderAndFile)
{
    struct Case
    {
        const char* name;
        PanelKind kind;
        const char* title;
        std::vector<const char*> types;
        const char* initialPath;
        const char* directory;
        const char* file;
    };
    // The folder keeps its trailing separator and the file is the text after the last separator.
    // In the backslash case, back slashes become slashes and the doubled separator collapses to
    // one, giving folder "C:/Skins/dark/" and file "skin.xml". A null or empty initial path gives
    // an empty folder and file.
    const Case cases[] = {
        {"save a preset",
         PanelKind::Save,
         "Save Preset As",
         {"preset"},
         "/Users/me/Presets/Wide.preset",
         "/Users/me/Presets/",
         "Wide.preset"},
        {"load a preset",
         PanelKind::Open,
         "Load Preset",
         {"preset"},
         "/Users/me/Presets/Wide.preset",
         "/Users/me/Presets/",
         "Wide.preset"},
        {"no file types: any file", PanelKind::Save, "Save", {}, nullptr, "", ""},
        {"no file types: any file, open", PanelKind::Open, "Open", {}, "", "", ""},
        {"two types", PanelKind::Open, "Choose skin", {"xml", "skin"}, nullptr, "", ""},
        {"a file name without a folder", PanelKind::Save, "s", {}, "Wide.preset", "", "Wide.preset"},
        {"a folder without a file name", PanelKind::Open, "o", {}, "/Users/me/Skins/", "/Users/me/Skins/", ""},
        {"back slashes and repeated separators",
         PanelKind::Open,
         "o",
         {},
         "C:\\Skins\\\\dark\\skin.xml",
         "C:/Skins/dark/",
         "skin.xml"},
        {"no title", PanelKind::Save, nullptr, {}, nullptr, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CFileDialog> dialog = MakeDialog(c.kind);
        dialog->SetTitle(c.title);
        for (const char* type : c.types)
            dialog->AddFileType("description", type);
        // Added in every case, so the expected types list proves that a null extension adds no
        // entry.
        dialog->AddFileType("a null extension adds nothing", nullptr);
        dialog->SetInitialPath(c.initialPath);
        // Cancelling is enough, because the handler stores the shown panel before it answers.
        Answer({false, ""});
        Run(*dialog, false);
        // Exactly one panel is shown per Run; clearing afterwards keeps the next case's count at
        // one.
        ASSERT_EQ(1u, Platform::Headless::ShownPanels().size());
        Platform::Headless::ClearShown();
        EXPECT_EQ(c.kind, m_shown.kind);
        // A null title is shown as an empty title.
        EXPECT_EQ(c.title ? c.title : "", m_shown.title);
        EXPECT_EQ(std::vector<std::string>(c.types.begin(), c.types.end()), m_shown.types);
        EXPECT_EQ(c.directory, m_shown.directory);
        EXPECT_EQ(c.file, m_shown.file);
        // Every panel, of either kind, is expected to treat file packages as folders.
        EXPECT_TRUE(m_shown.treatsFilePackagesAsDirectories);
    }
}

// One dialog is run twice, so the initial path persists between runs until it is replaced. Null
// resets both the folder and the file to empty.
TEST_F(FileDialogsTest, ALaterInitialPathReplacesTheFirstAndNullClearsIt)
{
    CFileSaveDialog dialog;
    dialog.SetInitialPath("/a/b.preset");
    dialog.SetInitialPath("/c/d.preset");
    Answer({false, ""});
    Run(dialog, false);
    EXPECT_EQ("/c/", m_shown.directory);
    EXPECT_EQ("d.preset", m_shown.file);
    dialog.SetInitialPath(nullptr);
    Run(dialog, false);
    EXPECT_EQ("", m_shown.directory);
    EXPECT_EQ("", m_shown.file);
}

} // namespace
