// The platform services of the toolkit: cursors by kind and shared cursors, colour packing,
// message boxes as the user sees them, the mouse position in top-left screen coordinates and
// the timer callback.
#include "Tavro/Core/ICommand.h"
#include "Tavro/GUI/CCursor.h"
#include "Tavro/GUI/OSX/GUIUtils.h"
#include "Tavro/GUI/OSX/OSXGUIUtils.h"

#include "Platform/AppKit/NSApplication.h"
#include "Platform/AppKit/NSColor.h"
#include "Platform/AppKit/NSCursor.h"
#include "Platform/AppKit/NSScreen.h"
#include "Platform/CoreFoundation/CFBase.h"
#include "Platform/Headless/AnswerHandlers.h"
#include "Platform/Headless/EventInjection.h"
#include "Platform/Headless/WindowServer.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tavro::GUI;

namespace {

class GUIUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application is loaded before each test, and the record of shown alerts and panels
        // starts empty.
        NSApplicationLoad();
        Platform::Headless::ClearShown();
    }
    void TearDown() override
    {
        Platform::Headless::ClearShown();
        // Clears the screen frames set by the mouse test, so later tests do not see its screen.
        Platform::Headless::SetScreenFrames({});
    }
};

TEST_F(GUIUtilsTest, SystemCursorKindsMapToTheirClassCursors)
{
    struct Case
    {
        int kind;
        const char* name;
    };
    // Kinds outside the mapping, including the negative and the out-of-range ones, fall back to
    // the arrow cursor.
    const Case cases[] = {
        {0, "arrowCursor"},
        {1, "pointingHandCursor"},
        {2, "crosshairCursor"},
        {3, "arrowCursor"},
        {4, "resizeUpCursor"},
        {5, "resizeLeftRightCursor"},
        {6, "resizeLeftRightCursor"},
        {7, "resizeUpDownCursor"},
        {8, "arrowCursor"},
        {9, "arrowCursor"},
        {10, "operationNotAllowedCursor"},
        {11, "arrowCursor"},
        {12, "IBeamCursor"},
        {13, "openHandCursor"},
        {14, "arrowCursor"},
        {-1, "arrowCursor"},
        {1000, "arrowCursor"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        id cursor = static_cast<id>(OSXGUIUtils::GetSystemCursor(c.kind));
        EXPECT_EQ(Platform::AppKit::CursorName(cursor), c.name);
        // Returns the same object as OSXGUIUtils::GetSystemCursor, but with a retain the caller
        // owns, which is released below.
        void* retained = GetSystemCursor(c.kind);
        EXPECT_EQ(retained, cursor);
        CFRelease(retained);
    }
    // Named cursors are not loaded: a name and null both give null.
    EXPECT_EQ(LoadNamedCursor("hand"), nullptr);
    EXPECT_EQ(LoadNamedCursor(nullptr), nullptr);
}

TEST_F(GUIUtilsTest, SetNativeCursorMakesItCurrentAndIgnoresOtherObjects)
{
    void* hand = OSXGUIUtils::GetSystemCursor(1);
    SetNativeCursor(hand);
    EXPECT_EQ(GetCurrentNativeCursor(), hand);
    EXPECT_EQ(Platform::AppKit::CurrentCursor(), hand);
    void* colour = OSXGUIUtils::CreateColor(1, 2, 3);
    // A colour and null are both ignored, so the hand stays current.
    SetNativeCursor(colour);
    SetNativeCursor(nullptr);
    EXPECT_EQ(GetCurrentNativeCursor(), hand);
    CFRelease(colour);
    // Restores the arrow, so later tests start with the default cursor.
    SetNativeCursor(OSXGUIUtils::GetSystemCursor(0));
}

TEST_F(GUIUtilsTest, SharedCursorCountsItsCopies)
{
    // A colour stands for a native cursor whose last release we can see through retain counts.
    void* native = OSXGUIUtils::CreateColor(10, 20, 30);
    CFRetain(native); // ours, to watch it
    {
        CCursor cursor(native);
        EXPECT_EQ(cursor.GetNativeHandle(), native);
        ICursor* copy = cursor.Clone();
        const ICursor* constCopy = static_cast<const CCursor&>(cursor).Clone();
        // The original and its two clones share one count, which is 3.
        EXPECT_EQ(cursor.GetShareCount(), 3);
        EXPECT_EQ(constCopy->GetNativeHandle(), native);
        delete copy;
        delete constCopy;
        EXPECT_EQ(cursor.GetShareCount(), 1);
        // 2 is our extra retain plus the creation reference the cursor adopted; the clones added
        // none.
        EXPECT_EQ(CFGetRetainCount(native), 2);
    }
    EXPECT_EQ(CFGetRetainCount(native), 1); // the cursor released what it adopted, once
    CFRelease(native);

    CCursor empty(nullptr);
    ICursor* emptyCopy = empty.Clone();
    EXPECT_EQ(emptyCopy->GetNativeHandle(), nullptr);
    delete emptyCopy;

    CCursor moved(OSXGUIUtils::CreateSystemCursor(1));
    ICursor* oldCopy = moved.Clone();
    // Replacing the handle detaches this cursor from the shared copy. Its count drops to 1, and
    // the old copy keeps the first cursor.
    moved.SetNativeHandle(OSXGUIUtils::CreateSystemCursor(2));
    EXPECT_EQ(moved.GetShareCount(), 1);
    EXPECT_EQ(oldCopy->GetNativeHandle(), OSXGUIUtils::GetSystemCursor(1));
    EXPECT_EQ(moved.GetNativeHandle(), OSXGUIUtils::GetSystemCursor(2));
    delete oldCopy;
}

TEST_F(GUIUtilsTest, SystemColoursArePackedRedFirst)
{
    // Kind 0 is the text colour and kinds 1 and 2 are the background. With the default black text
    // and white background they pack to 0 and 0xFFFFFF, and unknown kinds give 0.
    EXPECT_EQ(GetSystemColor(0), 0x000000u);
    EXPECT_EQ(GetSystemColor(1), 0xFFFFFFu);
    EXPECT_EQ(GetSystemColor(2), GetSystemColor(1));
    for (int kind : {3, 7, -1, 100})
        EXPECT_EQ(GetSystemColor(kind), 0u) << kind;
}

TEST_F(GUIUtilsTest, SystemColoursAreTruncatedComponentsOfTheCalibratedColour)
{
    // Text becomes (1, 0.5, 0) and the background (0.2, 0.4, 1). The defaults are restored before
    // any check, so a failed check cannot leave these colours in place.
    Platform::AppKit::SetSystemColors({1, 0.5, 0}, {0.2, 0.4, 1});
    const unsigned text = GetSystemColor(0);
    const unsigned background = GetSystemColor(1);
    const unsigned background2 = GetSystemColor(2);
    Platform::AppKit::SetSystemColors({0, 0, 0}, {1, 1, 1});
    // 0.5 * 255 = 127.5 truncates to 0x7F; 0.2 * 255 = 51 (0x33), 0.4 * 255 = 102 (0x66).
    EXPECT_EQ(text, 0x7FFFu);
    // Red is the low byte: red 0x33, green 0x66 and blue 0xFF pack to 0xFF6633, and the text
    // colour packs to 0x7FFF the same way.
    EXPECT_EQ(background, 0xFF6633u);
    EXPECT_EQ(background2, background);
}

TEST_F(GUIUtilsTest, MessageBoxesShowStylesAndTexts)
{
    struct Case
    {
        void (*show)(void*, const char*, const char*);
        const char* text;
        const char* title;
        NSUInteger style;
        const char* shownText;
        const char* shownTitle;
    };
    // The style is 2 for errors, 0 for warnings and 1 for info. Null text and title show as empty
    // strings, and UTF-8 text passes through unchanged.
    const Case cases[] = {
        {&ShowErrorMessage, "Disk full", "Error", 2, "Disk full", "Error"},
        {&ShowWarningMessage, "Careful", "Warning", 0, "Careful", "Warning"},
        {&ShowInfoMessage, "Saved", "Info", 1, "Saved", "Info"},
        {&ShowErrorMessage, nullptr, nullptr, 2, "", ""},
        {&ShowInfoMessage, "caf\xC3\xA9", nullptr, 1, "caf\xC3\xA9", ""},
    };
    int answered = 0;
    // Counting the answers lets the test check that each of the five boxes reached the handler.
    Platform::Headless::SetAlertHandler([&](const Platform::Headless::ShownAlert&) { ++answered; });
    for (const Case& c : cases)
    {
        Platform::Headless::ClearShown();
        c.show(nullptr, c.text, c.title);
        auto shown = Platform::Headless::ShownAlerts();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].style, c.style);
        EXPECT_EQ(shown[0].informativeText, c.shownText);
        EXPECT_EQ(shown[0].messageText, c.shownTitle);
    }
    EXPECT_EQ(answered, 5);
    Platform::Headless::SetAlertHandler(nullptr);
}

TEST_F(GUIUtilsTest, MousePositionIsFlippedAgainstTheFirstScreen)
{
    struct Case
    {
        double screenHeight;
        NSPoint native;
        Tavro::Core::C2DPoint expected;
    };
    // y is flipped as height - 1 - y, and fractions are truncated. With height 900, (10.7, 100.2)
    // gives 900 - 1 - 100.2 = 798.8, shown as (10, 798).
    const Case cases[] = {
        {900, {0, 899}, {0, 0}},
        {900, {0, 0}, {0, 899}},
        {900, {10.7, 100.2}, {10, 798}},
        {1, {3, 0}, {3, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.native.y);
        Platform::Headless::SetScreenFrames({CGRect{{0, 0}, {1440, c.screenHeight}}});
        Platform::Headless::MoveMouse(c.native, Platform::Headless::Delivery::Now);
        // The move is delivered at once and the events it queued are dropped before the position
        // is read.
        Platform::Headless::DiscardPendingEvents();
        EXPECT_EQ(GetMouseScreenPosition(), c.expected);
    }
}

TEST_F(GUIUtilsTest, TimerCallbackRunsItsCommandOnly)
{
    struct CCounting : Tavro::Core::ICommand
    {
        int runs = 0;
        void Execute() override { ++runs; }
    } command;
    // The command arrives as the info pointer; a null one is skipped, so only one run is counted.
    RunLoopTimerCallback(nullptr, &command);
    RunLoopTimerCallback(nullptr, nullptr);
    EXPECT_EQ(command.runs, 1);
}

} // namespace
