// Message boxes and file panels of the headless application framework, answered by the
// handlers of Platform/Headless/AnswerHandlers.h.
#include "Platform/AppKit/NSAlert.h"
#include "Platform/AppKit/NSOpenPanel.h"
#include "Platform/AppKit/NSSavePanel.h"
#include "Platform/Foundation/AutoreleasePool.h"
#include "Platform/Headless/AnswerHandlers.h"
#include "Platform/Headless/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Platform::Headless;

using Platform::Foundation::Sel;

// A null text becomes nil, so the cases can leave out a title or message.
id Str(const char* text)
{
    return text ? Send<id, const char*>(objc_getClass("NSString"), Sel("stringWithUTF8String:"), text) : nullptr;
}

std::string Text(id string)
{
    // A null C string, as happens for the filename after Cancel, reads as "<nil>". The panel cases
    // compare against that text.
    const char* text = Send<const char*>(string, Sel("UTF8String"));
    return text ? text : "<nil>";
}

id New(const char* className)
{
    // Returns an owned reference from alloc/init, so each caller sends release itself.
    return Send<id>(Send<id>(objc_getClass(className), Sel("alloc")), Sel("init"));
}

id Array(const std::vector<const char*>& texts)
{
    // The capacity of 3 is only a hint; any number of texts is added.
    id array = Send<id, NSUInteger>(objc_getClass("NSMutableArray"), Sel("arrayWithCapacity:"), 3);
    for (const char* text : texts)
        Send<void, id>(array, Sel("addObject:"), Str(text));
    return array;
}

class Dialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test has its own pool, so autoreleased strings from Str and Array go away in
        // TearDown. ClearShown makes the recorded alerts and panels start empty.
        m_pool = Platform::Foundation::AutoreleasePoolPush();
        ClearShown();
    }
    void TearDown() override
    {
        // Handlers are reset so no lambda that captures a test's locals outlives the test. The
        // pool is popped last, after anything that may still autorelease.
        SetAlertHandler(nullptr);
        SetPanelHandler(nullptr);
        ClearShown();
        Platform::Foundation::AutoreleasePoolPop(m_pool);
    }

private:
    void* m_pool = nullptr;
};

// What the toolkit's message box does.
void ShowMessageBox(const char* text, const char* title, NSUInteger style)
{
    id alert = New("NSAlert");
    Send<void, id>(alert, Sel("setInformativeText:"), Str(text));
    Send<void, id>(alert, Sel("setMessageText:"), Str(title));
    Send<void, NSUInteger>(alert, Sel("setAlertStyle:"), style);
    // Every box is expected to return the first button, whether a handler ran or the alert was
    // printed.
    EXPECT_EQ(NSAlertFirstButtonReturn, Send<NSInteger>(alert, Sel("runModal")));
    Send<void>(alert, Sel("release"));
}

TEST_F(Dialogs, AlertsAreRecordedAndAskTheHandler)
{
    std::vector<std::string> asked;
    SetAlertHandler([&](const ShownAlert& alert) {
        // Records style, title and text. The expected strings show critical as 2, warning as 0 and
        // informational as 1, and a nil title or text as empty.
        asked.push_back(std::to_string(alert.style) + "|" + alert.messageText + "|" + alert.informativeText);
    });
    const struct
    {
        const char* text;
        const char* title;
        NSUInteger style;
        const char* expected;
    } cases[] = {
        {"Cannot read the preset.", "Error", NSAlertStyleCritical, "2|Error|Cannot read the preset."},
        {"Overwrite?", "Warning", NSAlertStyleWarning, "0|Warning|Overwrite?"},
        {"Saved.", "Information", NSAlertStyleInformational, "1|Information|Saved."},
        {"No title", nullptr, NSAlertStyleCritical, "2||No title"},
        {nullptr, "No text", NSAlertStyleWarning, "0|No text|"},
        {"héllo ✓", "Ünïcode", 1, "1|Ünïcode|héllo ✓"},
    };
    for (const auto& c : cases)
        ShowMessageBox(c.text, c.title, c.style);
    // The handler ran exactly once per box shown.
    ASSERT_EQ(std::size(cases), asked.size());
    // A Core Foundation string passed as the text reads as its characters.
    CFStringRef cfText = CFStringCreateWithCString(nullptr, "from CF", kCFStringEncodingUTF8);
    id alert = New("NSAlert");
    Send<void, id>(alert, Sel("setMessageText:"),
                   reinterpret_cast<id>(const_cast<void*>(static_cast<const void*>(cfText))));
    EXPECT_EQ("from CF", Text(Send<id>(alert, Sel("messageText"))));
    Send<void>(alert, Sel("release"));
    CFRelease(cfText);
    // The alert that set the CF string was never run, so the record still holds exactly the six
    // shown boxes.
    const std::vector<ShownAlert> shown = ShownAlerts();
    ASSERT_EQ(std::size(cases), shown.size());
    for (size_t i = 0; i < asked.size(); ++i)
    {
        EXPECT_EQ(cases[i].expected, asked[i]);
        EXPECT_EQ(cases[i].style, shown[i].style);
    }
}

TEST_F(Dialogs, WithoutAHandlerAnAlertIsPrintedAndAnswered)
{
    ::testing::internal::CaptureStderr();
    // With no handler, the box is written to stderr as "Alert (kind): title", a newline, then the
    // text. The critical style prints as error.
    ShowMessageBox("The skin file is missing.", "Error", NSAlertStyleCritical);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ("Alert (error): Error\nThe skin file is missing.\n", printed);
    // A printed alert is still recorded.
    ASSERT_EQ(1u, ShownAlerts().size());
}

TEST_F(Dialogs, AHandlerMayReleaseTheAlertOrShowAnotherOne)
{
    int depth = 0;
    std::vector<std::string> order;
    SetAlertHandler([&](const ShownAlert& alert) {
        order.push_back(alert.messageText);
        // The depth guard lets only the outer call open a nested box, so the re-entered handler
        // does not recurse again.
        if (++depth == 1)
            ShowMessageBox("inner", "second", NSAlertStyleInformational); // nested
        --depth;
        if (alert.messageText == "released")
            Send<void>(alert.alert, Sel("release")); // the owner's reference
    });
    id alert = New("NSAlert");
    Send<void, id>(alert, Sel("setMessageText:"), Str("released"));
    Send<NSInteger>(alert, Sel("runModal")); // the alert lives until runModal returns
    // The outer handler records its title before the nested box runs, so the order is outer, then
    // inner.
    EXPECT_EQ((std::vector<std::string>{"released", "second"}), order);
}

TEST_F(Dialogs, AlertsAndPanelsAreAnsweredInsideTheirModalLoop)
{
    // Timers of the modal-panel mode may fire while the user looks at the box; default-mode
    // timers wait until it is closed.
    UseVirtualClock(true);
    int defaultTicks = 0;
    int modalTicks = 0;
    const auto tick = [](CFRunLoopTimerRef, void* info) { ++*static_cast<int*>(info); };
    CFRunLoopTimerContext defaultContext = {0, &defaultTicks, nullptr, nullptr, nullptr};
    CFRunLoopTimerContext modalContext = {0, &modalTicks, nullptr, nullptr, nullptr};
    // The interval of 0 makes both timers one-shot with a fire date of 0.05. The context's info
    // points each timer at its own counter.
    CFRunLoopTimerRef defaultTimer = CFRunLoopTimerCreate(nullptr, 0.05, 0, 0, 0, tick, &defaultContext);
    CFRunLoopTimerRef modalTimer = CFRunLoopTimerCreate(nullptr, 0.05, 0, 0, 0, tick, &modalContext);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), defaultTimer, kCFRunLoopDefaultMode);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), modalTimer, kCFRunLoopModalPanelMode);
    // Both handlers run the loop in modal-panel mode only, so only the timer added to that mode
    // can fire while a box or panel is up.
    SetAlertHandler([](const ShownAlert&) { RunFor(100, kCFRunLoopModalPanelMode); });
    SetPanelHandler([](const ShownPanel&) {
        RunFor(100, kCFRunLoopModalPanelMode);
        return PanelAnswer{true, "/tmp/a.preset"};
    });
    ShowMessageBox("text", "title", NSAlertStyleInformational);
    EXPECT_EQ(1, modalTicks);
    EXPECT_EQ(0, defaultTicks);
    id panel = New("NSSavePanel");
    // The panel handler answers OK with a path. The default-mode timer still has not fired after
    // this run.
    EXPECT_EQ(NSModalResponseOK, (Send<NSInteger, id, id>(panel, Sel("runModalForDirectory:file:"), nil, nil)));
    Send<void>(panel, Sel("release"));
    EXPECT_EQ(0, defaultTicks);
    // Running the default mode after the dialogs are closed finally fires the waiting timer.
    RunFor(1);
    EXPECT_EQ(1, defaultTicks);
    CFRunLoopRemoveTimer(CFRunLoopGetCurrent(), defaultTimer, kCFRunLoopDefaultMode);
    CFRelease(defaultTimer);
    CFRelease(modalTimer);
    UseVirtualClock(false);
}

// What the toolkit's file dialogs do, with the panel's answer.
struct PanelRun
{
    NSInteger result;
    std::string filename;
};

PanelRun RunSave(const char* title, const std::vector<const char*>& types, const char* folder, const char* file)
{
    id panel = New("NSSavePanel");
    Send<void, id>(panel, Sel("setTitle:"), Str(title));
    Send<void, BOOL>(panel, Sel("setTreatsFilePackagesAsDirectories:"), YES);
    // An empty type list passes nil, so the panel records no types, meaning any file type is
    // allowed.
    Send<void, id>(panel, Sel("setAllowedFileTypes:"), types.empty() ? nullptr : Array(types));
    const NSInteger result = Send<NSInteger, id, id>(panel, Sel("runModalForDirectory:file:"), Str(folder), Str(file));
    // The filename is read before release, because the panel may be freed by it.
    const PanelRun run = {result, Text(Send<id>(panel, Sel("filename")))};
    Send<void>(panel, Sel("release"));
    return run;
}

PanelRun RunOpen(const char* title, const std::vector<const char*>& types, const char* folder, const char* file)
{
    id panel = New("NSOpenPanel");
    Send<void, id>(panel, Sel("setTitle:"), Str(title));
    Send<void, BOOL>(panel, Sel("setTreatsFilePackagesAsDirectories:"), YES);
    // The open panel takes its types as an argument of the run call instead of through a setter.
    const NSInteger result = Send<NSInteger, id, id, id>(panel, Sel("runModalForDirectory:file:types:"), Str(folder),
                                                         Str(file), types.empty() ? nullptr : Array(types));
    const PanelRun run = {result, Text(Send<id>(panel, Sel("filename")))};
    Send<void>(panel, Sel("release"));
    return run;
}

TEST_F(Dialogs, PanelsAnswerOKWithAPathOrCancelAndRecordWhatTheyShowed)
{
    PanelAnswer answer;
    // The handler returns whatever answer is current. It is captured by reference and reassigned
    // for each case.
    SetPanelHandler([&](const ShownPanel&) { return answer; });
    const struct
    {
        const char* name;
        bool open;
        std::vector<const char*> types;
        const char* folder;
        const char* file;
        PanelAnswer answer;
        NSInteger result;
        const char* filename;
    } cases[] = {
        {"save, OK",
         false,
         {"preset"},
         "/home/u/Presets/",
         "Mine",
         {true, "/home/u/Presets/Mine"},
         NSModalResponseOK,
         "/home/u/Presets/Mine"},
        {"save, Cancel", false, {"preset"}, "/home/u/", nullptr, {false, "/ignored"}, NSModalResponseCancel, "<nil>"},
        {"save, any type", false, {}, nullptr, nullptr, {true, "/x"}, NSModalResponseOK, "/x"},
        {"open, OK", true, {"xml"}, "/skins/", "a.xml", {true, "/skins/b.xml"}, NSModalResponseOK, "/skins/b.xml"},
        {"open, any file", true, {}, "", "", {true, "/y.txt"}, NSModalResponseOK, "/y.txt"},
        {"open, Cancel", true, {"xml", "txt"}, "/", nullptr, {false, ""}, NSModalResponseCancel, "<nil>"},
        {"OK without a path counts as Cancel", true, {}, "/", nullptr, {true, ""}, NSModalResponseCancel, "<nil>"},
    };
    for (const auto& c : cases)
    {
        // Clearing before each run leaves exactly this case's panel in the record.
        ClearShown();
        answer = c.answer;
        const PanelRun run =
            c.open ? RunOpen(c.name, c.types, c.folder, c.file) : RunSave(c.name, c.types, c.folder, c.file);
        EXPECT_EQ(c.result, run.result) << c.name;
        EXPECT_EQ(c.filename, run.filename) << c.name;
        const std::vector<ShownPanel> shown = ShownPanels();
        ASSERT_EQ(1u, shown.size()) << c.name;
        EXPECT_EQ(c.open ? PanelKind::Open : PanelKind::Save, shown[0].kind) << c.name;
        EXPECT_EQ(c.name, shown[0].title);
        // A null folder or file is recorded as an empty string.
        EXPECT_EQ(c.folder ? c.folder : "", shown[0].directory) << c.name;
        EXPECT_EQ(c.file ? c.file : "", shown[0].file) << c.name;
        EXPECT_EQ(std::vector<std::string>(c.types.begin(), c.types.end()), shown[0].types) << c.name;
        // Both helpers set this flag, so every recorded panel must carry it.
        EXPECT_TRUE(shown[0].treatsFilePackagesAsDirectories) << c.name;
    }
}

TEST_F(Dialogs, PanelsWithoutAHandlerAreCancelledAndAReleasedPanelLivesUntilTheRunEnds)
{
    // Without a handler, panels are cancelled but still recorded.
    EXPECT_EQ(NSModalResponseCancel, RunSave("t", {"preset"}, "/", "f").result);
    EXPECT_EQ(NSModalResponseCancel, RunOpen("t", {}, "/", nullptr).result);
    EXPECT_EQ(2u, ShownPanels().size());

    // A panel whose title was never set shows none; a handler that closes it (releases the
    // owner's reference) does not pull it away from under the run.
    SetPanelHandler([](const ShownPanel& panel) {
        EXPECT_EQ("", panel.title);
        // Releases the only reference, the one from New. The panel must survive until its run
        // returns, and the test does not release it again.
        Send<void>(panel.panel, Sel("release"));
        return PanelAnswer{true, "/p"};
    });
    id panel = New("NSSavePanel");
    // A panel whose title was never set returns nil for it, and the handler above sees an empty
    // title.
    EXPECT_EQ(nullptr, Send<id>(panel, Sel("title")));
    EXPECT_EQ(NSModalResponseOK, (Send<NSInteger, id, id>(panel, Sel("runModalForDirectory:file:"), nil, nil)));
}

} // namespace
