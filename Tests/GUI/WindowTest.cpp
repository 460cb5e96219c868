// Windows: stored state before the native window exists and applied at its creation, the
// native window as the truth while it exists (position and size in top-left screen
// coordinates, a size change growing downwards, opacity, title, focus), plain windows and
// panels under their parents, the ways the native window goes away (each reported once),
// Escape and the modal loop, the content widget whose size the window follows, and the
// registered-window branch of the opacity functions.
#include "FakeButton.h"
#include "FakeWidget.h"
#include "Support/GUI/HeadlessFixtures.h"
#include "LightWidgetFakes.h"
#include "TestWidget.h"

#include "Tavro/Core/ICommand.h"
#include "Tavro/GUI/IEvent.h"
#include "Tavro/GUI/ISizeEvent.h"
#include "Tavro/GUI/IWidgetEventsTarget.h"
#include "Tavro/GUI/IWindowCreateEvent.h"
#include "Tavro/GUI/OSX/CScopedAutoreleasePool.h"
#include "Tavro/GUI/OSX/CWindow.h"
#include "Tavro/GUI/OSX/GUIUtils.h"
#include "Tavro/GUI/OSX/OSXGUIUtils.h"
#include "Tavro/System/IThreadInvoker.h"

#include "Platform/AppKit/NSEvent.h"
#include "Platform/AppKit/NSWindow.h"
#include "Platform/CoreGraphics/CGWindowLevel.h"
#include "Platform/Headless/EventInjection.h"
#include "Platform/Headless/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace GUITest;
using namespace Tavro::GUI;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DRectangle;
using Tavro::Core::C2DSize;

namespace {

// The overload below would otherwise hide the texts of TestWidget.h.
using GUITest::Text;

// Formats a native rectangle as "x,y wxh" with %g, so whole values print without decimals: the
// frame {{100,750},{200,100}} becomes "100,750 200x100", the form every frame assertion below
// compares against.
std::string Text(const CGRect& rect)
{
    char text[96];
    std::snprintf(text, sizeof text, "%g,%g %gx%g", rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    return text;
}

// Reads the native window's frame, which is in lower-left screen coordinates, unlike the top-left
// position the window itself reports.
CGRect Frame(id window)
{
    return Send<CGRect>(window, S("frame"));
}

// Records what reaches a window's events target; OnCreate answers accept.
class CRecordingTarget : public IWidgetEventsTarget
{
public:
    void OnSize(const ISizeEvent&) override { log.push_back("size"); }
    void OnMove(const IPositionEvent&) override { log.push_back("move"); }
    void OnEnable(const IEnableEvent&) override { log.push_back("enable"); }
    void OnShow(const IEvent&) override { log.push_back("show"); }
    // Logs the requested rectangle in the window's own top-left coordinates, then answers with
    // accept; ARefusedCreationLeavesNoNativeWindow sets accept to false to make creation fail.
    bool OnCreate(const IWindowCreateEvent& event) override
    {
        log.push_back("create " + Text(event.GetRect()));
        return accept;
    }
    void OnDestroy(const IEvent&) override { log.push_back("destroy"); }
    bool OnClose(const IEvent&) override
    {
        log.push_back("close");
        return false;
    }

    // Each callback appends one entry in arrival order, so tests compare the whole sequence, for
    // example exactly {"destroy"} after the native window goes.
    std::vector<std::string> log;
    // Read on every OnCreate, so changing it between two creation attempts affects only the later
    // one.
    bool accept = true;
};

// A concrete window: a plain window or a panel, with the recording events target, a count of
// the resize hook and, when given, a fixed answer to IsTransparent.
class CTestWindow : public CWindow
{
public:
    // Once transparent is set the answer is fixed whatever the opacity, which lets the GUIUtils
    // tests tell whether IsWindowOpaque asks the window or the native alpha; unset, the base class
    // decides.
    bool IsTransparent() const override { return transparent.has_value() ? *transparent : CWindow::IsTransparent(); }

    // The native handle as an Objective-C object for Send; null while no native window exists.
    id Native() const { return static_cast<id>(GetNativeHandle()); }

    // Read only in CreateNative, so it must be set before the window is created.
    bool panel = false;
    std::optional<bool> transparent;
    CRecordingTarget target;
    int resized = 0;

protected:
    // Called during creation with the parent's native handle; the panel flag picks which of the
    // two base creators makes the native window.
    bool CreateNative(void* nativeParent) override
    {
        return panel ? CreatePanel(nativeParent) : CreateWindow(nativeParent);
    }
    IWidgetEventsTarget& GetEventsTarget() override { return target; }
    // Counts each resize reported to the window, whether it came from SetSize or from the native
    // frame changing.
    void OnResized() override { ++resized; }
};

// A content widget without a view whose size the test changes, firing its size-changed
// event; it reports its deletion.
class CFakeContent : public TavroTests::CFakeWidget
{
public:
    // The base widget gets no view, so the window cannot adopt it as its content view and can only
    // follow its size; the optional flag lets a test observe when an owning window deletes it.
    explicit CFakeContent(bool* deleted = nullptr) : CFakeWidget(nullptr), m_deleted(deleted) {}
    ~CFakeContent() override
    {
        if (m_deleted != nullptr)
            *m_deleted = true;
    }

    C2DSize GetSize() const override { return m_size; }
    Tavro::Core::IEventProvider& GetSizeChangedEvent() const override { return m_sizeChanged; }

    // Stores the size before notifying, so a listener reading GetSize during the notification sees
    // the new size; it notifies even when the size is unchanged.
    void Resize(const C2DSize& size)
    {
        m_size = size;
        m_sizeChanged.Notify();
    }

private:
    bool* m_deleted;
    C2DSize m_size;
    // Mutable because GetSizeChangedEvent is const yet hands out a reference the window subscribes
    // through.
    mutable Tavro::Core::CEventProvider m_sizeChanged;
};

class CCountingCommand : public Tavro::Core::ICommand
{
public:
    // Counts runs, so a test can tell whether a call given to the thread invoker actually
    // executed.
    void Execute() override { ++count; }
    int count = 0;
};

// A 1440 x 900 screen, the virtual clock, no queued input, no modal handler, a pool.
class WindowTest : public HeadlessTest
{
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        // Clears any modal handler left by an earlier test, so RunModal here only runs what this
        // test installs.
        Platform::Headless::SetModalHandler(nullptr, nullptr);
        // Baseline of live native windows, so NewWindows counts only those this test made and that
        // are still alive.
        m_windowsBefore = Platform::AppKit::AllWindows().size();
    }
    void TearDown() override
    {
        // Cleared again because a handler such as PressEscapeOnce points at a script on the
        // finished test's stack.
        Platform::Headless::SetModalHandler(nullptr, nullptr);
        HeadlessTest::TearDown();
    }

    // A window at (100, 50) of the screen, 200 x 100, created without a parent.
    static void Create(CTestWindow& window)
    {
        // Position and size are stored first and applied when the native window is made; on the
        // 1440 x 900 screen this gives the native frame 100,750 200x100.
        window.SetPosition(C2DPoint(100, 50));
        window.SetSize(C2DSize(200, 100));
        ASSERT_TRUE(window.CreateInNativeWindow(nullptr));
    }

    // Native windows made during the test and still alive.
    size_t NewWindows() const { return Platform::AppKit::AllWindows().size() - m_windowsBefore; }

    // NewWindows subtracts this, so it falls back to zero once every window the test made has
    // gone.
    size_t m_windowsBefore = 0;
};

// ---- geometry

TEST_F(WindowTest, ACreatedWindowHasItsFrameTopLeftCornerAtTheStoredPosition)
{
    CTestWindow window;
    Create(window);
    id native = window.Native();
    // Top edge 50 below the top of the screen: native top row 899 - 50, bottom row 99 lower.
    EXPECT_EQ(Text(Frame(native)), "100,750 200x100");
    EXPECT_EQ(Text(window.GetPosition()), "100,50");
    EXPECT_EQ(Text(window.GetSize()), "200x100");
    // The content area is 22 points shorter than the window here, 100 - 78; the same difference
    // returns in the content widget tests.
    EXPECT_EQ(Text(window.GetFrameSize()), "200x78");
    // The content area's origin as the native side gives it (lower-left, unconverted).
    EXPECT_EQ(Text(window.GetFrame()), "100,750 200x78");
    // The create event carries the stored top-left rectangle, not the native lower-left one.
    EXPECT_EQ(window.target.log.front(), "create 100,50 200x100");

    window.SetPosition(C2DPoint(300, 120));
    EXPECT_EQ(Text(window.GetPosition()), "300,120");
    EXPECT_EQ(Text(window.GetSize()), "200x100");
    window.Move(C2DPoint(10, 5));
    EXPECT_EQ(Text(window.GetPosition()), "310,125");
    // After the move the top is at 125: native origin y = 900 - 125 - 100 = 675, while x needs no
    // conversion.
    EXPECT_EQ(Text(Frame(native)), "310,675 200x100");

    // Without a native window the stored position moves; the last one read stays.
    window.DestroyNative();
    EXPECT_EQ(Text(window.GetPosition()), "310,125");
    // Move adds the offset to the stored position: 310 - 10, 125 - 5.
    window.Move(C2DPoint(-10, -5));
    EXPECT_EQ(Text(window.GetPosition()), "300,120");
    // The frame size is only read from the native window, so without one it is empty.
    EXPECT_EQ(Text(window.GetFrameSize()), "0x0");
}

TEST_F(WindowTest, GrowingTheSizeKeepsTheTopEdgeAndGrowsDownwards)
{
    CTestWindow window;
    Create(window);
    // The counters are attached after creation so that creation's own size events are not counted.
    CEventCounter sizeChanged(window.GetSizeChangedEvent());
    CEventRecorder events(window);

    window.SetSize(C2DSize(200, 300));
    // The top edge stays at 50: native origin y = 900 - 50 - 300 = 550, 200 lower than before.
    EXPECT_EQ(Text(Frame(window.Native())), "100,550 200x300");
    EXPECT_EQ(Text(window.GetPosition()), "100,50");
    EXPECT_EQ(Text(window.GetSize()), "200x300");
    EXPECT_EQ(Text(window.GetFrameSize()), "200x278");
    EXPECT_EQ(sizeChanged.count, 1);
    EXPECT_EQ(window.resized, 1);
    EXPECT_EQ(events.seen, std::vector<std::string>{"-"});

    // Setting the size the window already has fires nothing.
    window.SetSize(C2DSize(200, 300));
    EXPECT_EQ(sizeChanged.count, 1);

    // A resize made natively is reported the same way and read back.
    Send<void, CGRect, BOOL>(window.Native(), S("setFrame:display:"), CGRect{{100, 600}, {250, 250}}, NO);
    // A native frame at y 600 and 250 high has its top at 850, which is 900 - 850 = 50 in top-left
    // coordinates, so only the size changes.
    EXPECT_EQ(Text(window.GetSize()), "250x250");
    EXPECT_EQ(sizeChanged.count, 2);
    EXPECT_EQ(window.resized, 2);
}

TEST_F(WindowTest, CenterPutsTheNativeWindowInTheMiddleOfTheScreen)
{
    CTestWindow window;
    // Center is static and acts only on a native window; the stored position keeps its default
    // 0,0.
    CWindow::Center(window); // no native window: nothing
    EXPECT_EQ(Text(window.GetPosition()), "0,0");
    Create(window);
    CWindow::Center(window);
    // The middle of the screen without its menu bar (1440 x 878), on whole points.
    EXPECT_EQ(Text(Frame(window.Native())), "620,389 200x100");
    // x 620 = (1440 - 200) / 2 and native y 389 = (878 - 100) / 2; back in top-left coordinates y
    // = 900 - 389 - 100 = 411.
    EXPECT_EQ(Text(window.GetPosition()), "620,411");
}

// ---- stored state

TEST_F(WindowTest, OpacityIsClampedAndFiresOnlyOnAChange)
{
    // Each step gives the value passed, the clamped value expected back and the running count of
    // change events.
    struct Step
    {
        float set;
        float stored;
        int events; // so far
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The window starts at opacity 1, so 1.5 clamps to 1 and fires nothing; -0.2 clamps to 0 and
    // fires; repeats fire nothing; NaN is read back as 1, a change from 0.5 that fires; the last 1
    // is then no change.
    const Step steps[] = {
        {1.5f, 1.0f, 0}, {-0.2f, 0.0f, 1}, {-0.2f, 0.0f, 1}, {0.5f, 0.5f, 2},
        {0.5f, 0.5f, 2}, {nan, 1.0f, 3},   {1.0f, 1.0f, 3},
    };
    // The same steps run on stored state and on a native window, whose alpha must then follow each
    // stored value.
    for (bool created : {false, true})
    {
        SCOPED_TRACE(created ? "created" : "before creation");
        CTestWindow window;
        if (created)
            Create(window);
        CEventCounter opacityChanged(window.GetOpacityChangedEvent());
        for (const Step& step : steps)
        {
            window.SetOpacity(step.set);
            EXPECT_EQ(window.GetOpacity(), step.stored) << step.set;
            EXPECT_EQ(opacityChanged.count, step.events) << step.set;
            if (created)
            {
                EXPECT_EQ(Send<CGFloat>(window.Native(), S("alphaValue")), step.stored) << step.set;
            }
        }
    }
}

TEST_F(WindowTest, AWindowHiddenBeforeCreationStartsOrderedOut)
{
    CTestWindow window;
    CEventCounter visibility(window.GetVisibilityChangedEvent());
    // The second hide is no change and fires nothing, as the count of 1 shows.
    window.Show(false);
    window.Show(false);
    EXPECT_EQ(visibility.count, 1);
    Create(window);
    // The stored hidden state is applied at creation, so the native window never appears on
    // screen.
    EXPECT_EQ(Send<BOOL>(window.Native(), S("isVisible")), NO);
    EXPECT_FALSE(window.IsReallyVisible());
    EXPECT_FALSE(window.IsVisible());

    window.Show(true);
    EXPECT_EQ(Send<BOOL>(window.Native(), S("isVisible")), YES);
    EXPECT_TRUE(window.IsReallyVisible());
    EXPECT_EQ(visibility.count, 2);

    // A window shown by default starts on the screen.
    CTestWindow shown;
    Create(shown);
    EXPECT_EQ(Send<BOOL>(shown.Native(), S("isVisible")), YES);
}

TEST_F(WindowTest, AWindowWithoutANativeWindowStoresEverythingAndAppliesItAtCreation)
{
    // The fake button appends a "name:state" entry here each time it is told whether it is the
    // default.
    std::vector<std::string> buttons;
    TavroTests::CFakeButton ok("ok", buttons);
    CTestWindow window;
    CEventCounter enabled(window.GetEnabledChangedEvent());

    window.SetTitle("Settings");
    window.SetOpacity(0.5f);
    window.SetEnabled(false);
    window.Show(false);
    window.SetPosition(C2DPoint(40, 30));
    window.SetSize(C2DSize(320, 240));
    window.GetDefaultButtonManager().SetDefaultButton(&ok);
    // Even without a native window the button is told at once.
    EXPECT_EQ(Joined(buttons), "ok:true");

    EXPECT_FALSE(window.IsCreated());
    EXPECT_EQ(window.GetNativeHandle(), nullptr);
    EXPECT_EQ(window.GetContentView(), nullptr);
    EXPECT_EQ(window.GetNativeWindow(), nullptr);
    EXPECT_STREQ(window.GetTitle(), "Settings");
    EXPECT_EQ(Text(window.GetPosition()), "40,30");
    EXPECT_EQ(Text(window.GetSize()), "320x240");
    EXPECT_EQ(Text(window.GetFrameSize()), "0x0");
    EXPECT_EQ(window.GetOpacity(), 0.5f);
    EXPECT_FALSE(window.IsEnabled());
    EXPECT_EQ(enabled.count, 1);
    EXPECT_FALSE(window.HasFocus());
    EXPECT_FALSE(window.IsReallyVisible());
    // With opacity 0.5 the base class answers transparent, both before and after creation.
    EXPECT_TRUE(window.IsTransparent());
    // Without a native window these calls do nothing and create none, as IsCreated confirms
    // afterwards.
    window.RaiseAboveAll(); // nothing to raise
    window.BringToFront();
    window.SetFocus(true);
    EXPECT_FALSE(window.IsCreated());
    window.RunModal(); // returns at once

    ASSERT_TRUE(window.CreateInNativeWindow(nullptr));
    id native = window.Native();
    EXPECT_EQ(window.target.log, std::vector<std::string>{"create 40,30 320x240"});
    // Native origin y = 900 - 30 - 240 = 630.
    EXPECT_EQ(Text(Frame(native)), "40,630 320x240");
    EXPECT_EQ(Send<BOOL>(native, S("isVisible")), NO);
    EXPECT_EQ(Send<CGFloat>(native, S("alphaValue")), 0.5);
    EXPECT_STREQ(Send<const char*>(Send<id>(native, S("title")), S("UTF8String")), "Settings");
    EXPECT_STREQ(window.GetTitle(), "Settings");
    EXPECT_TRUE(window.IsTransparent());
    // The default button is told again; the enabled flag has no native counterpart.
    EXPECT_EQ(Joined(buttons), "ok:false ok:true");
    EXPECT_FALSE(window.IsEnabled());
    // AppKit releases a window with this flag set when it is closed.
    EXPECT_EQ(Send<BOOL>(native, S("isReleasedWhenClosed")), YES);
    // The native window maps back to the CWindow that made it.
    EXPECT_EQ(OSXGUIUtils::GetWindowOwner(native), static_cast<CWindowBase*>(&window));
}

TEST_F(WindowTest, TheTitleIsReadBackFromTheNativeWindow)
{
    CTestWindow window;
    // A null title is stored as empty text.
    window.SetTitle(nullptr);
    EXPECT_STREQ(window.GetTitle(), "");
    Create(window);
    window.SetTitle("Fine edit");
    EXPECT_STREQ(Send<const char*>(Send<id>(window.Native(), S("title")), S("UTF8String")), "Fine edit");
    // A title set natively, behind the window's back; the test then gives up its own reference to
    // the string.
    id other = static_cast<id>(OSXGUIUtils::CreateString("Renamed"));
    Send<void, id>(window.Native(), S("setTitle:"), other);
    Send<void>(other, S("release"));
    // GetTitle asks the native window, so the natively set title is seen.
    EXPECT_STREQ(window.GetTitle(), "Renamed");
    window.DestroyNative();
    // After DestroyNative the last title read stays.
    EXPECT_STREQ(window.GetTitle(), "Renamed");
}

TEST_F(WindowTest, ARefusedCreationLeavesNoNativeWindow)
{
    CTestWindow window;
    // The target refuses creation, so CreateInNativeWindow must leave no native window behind.
    window.target.accept = false;
    window.SetPosition(C2DPoint(100, 50));
    window.SetSize(C2DSize(200, 100));
    EXPECT_FALSE(window.CreateInNativeWindow(nullptr));
    EXPECT_FALSE(window.IsCreated());
    EXPECT_EQ(NewWindows(), 0u);
    // Refusal keeps the stored geometry, so a later attempt uses it unchanged.
    EXPECT_EQ(Text(window.GetPosition()), "100,50");

    window.target.accept = true;
    // A refused creation can be retried; this attempt makes exactly one native window.
    EXPECT_TRUE(window.CreateInNativeWindow(nullptr));
    EXPECT_EQ(NewWindows(), 1u);
}

// ---- focus and levels

TEST_F(WindowTest, FocusIsTheKeyWindowAndRaisingGoesAboveAllWindows)
{
    CTestWindow window;
    CTestWindow other;
    Create(window);
    Create(other);
    // Counts focus changes of the first window only.
    CEventCounter focus(window.GetFocusChangedEvent());

    window.SetFocus(true);
    EXPECT_TRUE(window.HasFocus());
    EXPECT_EQ(focus.count, 1);
    // Giving the focus up on the key window changes nothing.
    window.SetFocus(false);
    EXPECT_TRUE(window.HasFocus());
    // Focusing the other window takes the key window away, which the first window reports as its
    // second change.
    other.SetFocus(true);
    EXPECT_FALSE(window.HasFocus());
    EXPECT_EQ(focus.count, 2);

    window.RaiseAboveAll();
    // RaiseAboveAll puts the window on the screen-saver level and also gives it the focus, hence
    // the third change.
    EXPECT_EQ(Send<NSInteger>(window.Native(), S("level")), CGWindowLevelForKey(kCGScreenSaverWindowLevelKey));
    EXPECT_TRUE(window.HasFocus());
    EXPECT_EQ(focus.count, 3);

    other.Show(false);
    // Bringing a hidden window to the front shows it and makes it the key window.
    other.BringToFront();
    EXPECT_EQ(Send<BOOL>(other.Native(), S("isVisible")), YES);
    EXPECT_TRUE(other.HasFocus());
}

TEST_F(WindowTest, APanelKeepsTheLevelOfItsFloatingParentAfterLeavingIt)
{
    // A bare native window at the floating level, parent in the native-window and widget cases;
    // parentWindow is a CWindow also put at that level.
    id floating = MakeWindow({{0, 0}, {400, 300}});
    Send<void, NSInteger>(floating, S("setLevel:"), kCGFloatingWindowLevel);
    CTestWindow parentWindow;
    Create(parentWindow);
    Send<void, NSInteger>(parentWindow.Native(), S("setLevel:"), kCGFloatingWindowLevel);
    CTestWidget parentWidget;
    parentWidget.SetSize(C2DSize(50, 20));
    // The widget sits in the floating window's content view, so a window created in it gets that
    // native window as its parent.
    ASSERT_TRUE(parentWidget.CreateIn(Send<id>(floating, S("contentView"))));

    struct Case
    {
        const char* what;
        bool panel;
        std::function<bool(CTestWindow&)> create;
        id parent;
    };
    // Each case names what to create and where, and the native window expected as parent of a
    // plain window; in a widget that is the window holding the widget.
    const Case cases[] = {
        {"window in a native window", false, [&](CTestWindow& w) { return w.CreateInNativeWindow(floating); },
         floating},
        {"panel in a native window", true, [&](CTestWindow& w) { return w.CreateInNativeWindow(floating); }, floating},
        {"window in a window", false, [&](CTestWindow& w) { return w.CreateInWindow(parentWindow); },
         parentWindow.Native()},
        {"panel in a window", true, [&](CTestWindow& w) { return w.CreateInWindow(parentWindow); },
         parentWindow.Native()},
        {"window in a widget", false, [&](CTestWindow& w) { return w.CreateInWidget(parentWidget); }, floating},
        {"panel in a widget", true, [&](CTestWindow& w) { return w.CreateInWidget(parentWidget); }, floating},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CTestWindow window;
        window.panel = c.panel;
        window.SetSize(C2DSize(120, 80));
        ASSERT_TRUE(c.create(window));
        id native = window.Native();
        // Every kind takes the parent's floating level.
        EXPECT_EQ(Send<NSInteger>(native, S("level")), kCGFloatingWindowLevel);
        // A plain window stays its parent's child; a panel leaves it.
        id expectedParent = c.panel ? nil : c.parent;
        EXPECT_EQ(Send<id>(native, S("parentWindow")), expectedParent);
        EXPECT_EQ(window.GetNativeWindow(), expectedParent);
        // The native class is made at run time; only its suffix, which tells a panel from a plain
        // window, is fixed.
        const std::string name = ClassName(native);
        const std::string suffix = c.panel ? "_CWindow_NSPanel" : "_CWindow_NSWindow";
        EXPECT_EQ(name.substr(name.size() - suffix.size()), suffix);
        // The style masks and the hidden state of standard buttons 1 and 2 differ between panels
        // and plain windows.
        EXPECT_EQ(Send<NSUInteger>(native, S("styleMask")), c.panel ? 17u : 3u);
        for (NSUInteger button : {1u, 2u})
            EXPECT_EQ(Send<BOOL>(Send<id, NSUInteger>(native, S("standardWindowButton:"), button), S("isHidden")),
                      c.panel ? YES : NO);
    }

    // A parent at a lower level leaves the window at its own.
    Send<void, NSInteger>(floating, S("setLevel:"), -1);
    CTestWindow window;
    ASSERT_TRUE(window.CreateInNativeWindow(floating));
    // A parent below the normal level is not followed: the window keeps the normal level.
    EXPECT_EQ(Send<NSInteger>(window.Native(), S("level")), kCGNormalWindowLevel);
    // Torn down child first: the window, then the widget, then the native window holding both.
    window.DestroyNative();
    parentWidget.DestroyNative();
    CloseWindow(floating);
}

TEST_F(WindowTest, InALightWidgetTheWindowMovesByItsHostPositionAndTakesTheHostsWindow)
{
    id floating = MakeWindow({{0, 0}, {400, 300}});
    Send<void, NSInteger>(floating, S("setLevel:"), kCGFloatingWindowLevel);
    CTestWidget host;
    host.SetSize(C2DSize(200, 100));
    ASSERT_TRUE(host.CreateIn(Send<id>(floating, S("contentView"))));
    // The root sits at 5,5 in its host and the child at 20,10 inside the root, so the child is
    // 25,15 from the host's origin.
    Tavro::Test::CFlatLightWidget root(C2DSize(100, 100), {}, C2DPoint(5, 5));
    auto* child = new Tavro::Test::CFlatLightWidget(C2DSize(10, 10), {}, C2DPoint(20, 10));
    root.AddChild(child, 1);

    // Without a host nothing is created and nothing moves.
    CTestWindow window;
    window.SetPosition(C2DPoint(100, 50));
    window.SetSize(C2DSize(200, 100));
    // The light widget tree has no host yet, so there is no native window to create in and the
    // stored position stays.
    EXPECT_FALSE(window.CreateInLightWidget(*child));
    EXPECT_FALSE(window.IsCreated());
    EXPECT_EQ(Text(window.GetPosition()), "100,50");

    root.AttachToHost(&host, nullptr);
    ASSERT_TRUE(window.CreateInLightWidget(*child));
    // The stored position is shifted by the child's offset in the host: 100 + 5 + 20 = 125, 50 + 5
    // + 10 = 65.
    EXPECT_EQ(Text(window.GetPosition()), "125,65");
    // The native parent is the host's window, and its floating level is taken as with other
    // parents.
    EXPECT_EQ(window.GetNativeWindow(), floating);
    EXPECT_EQ(Send<NSInteger>(window.Native(), S("level")), kCGFloatingWindowLevel);

    window.DestroyNative();
    // The root is detached before the host's view goes, and the host before its native window.
    root.AttachToHost(nullptr, nullptr);
    host.DestroyNative();
    CloseWindow(floating);
}

// ---- the native window going away

TEST_F(WindowTest, TheNativeWindowGoesAwayOnceWhicheverWayItGoes)
{
    // Each case gives a way to make the native window go and what the window's event provider is
    // expected to record.
    struct Case
    {
        const char* what;
        std::function<void(CTestWindow&)> close;
        std::vector<std::string> events; // what the window's event provider saw
    };
    const Case cases[] = {
        {"DestroyNative", [](CTestWindow& w) { w.DestroyNative(); }, {"dealloc"}},
        // The dispatch holds the window until the key was handled: it goes without its owner.
        {"Escape",
         [](CTestWindow& w) {
             w.SetCloseOnEscape(true);
             Platform::Headless::InjectKey(w.Native(), u"\x1b", u"\x1b", NSEventTypeKeyDown, 0,
                                           Platform::Headless::Delivery::Now);
         },
         {}},
        // As the user closes it: within an event's pool, which lets the window go.
        {"closed natively",
         [](CTestWindow& w) {
             CScopedAutoreleasePool pool;
             Send<void>(w.Native(), S("close"));
         },
         {"dealloc"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CTestWindow window;
        Create(window);
        // Attached after creation, so only the going away is counted.
        CEventCounter nativeDestroyed(window.GetNativeDestroyedEvent());
        CEventRecorder events(window);
        CCountingCommand command;
        // Drops the create entry so the log holds only what the close causes.
        window.target.log.clear();

        c.close(window);
        // Whichever way it went, the window notices and drops its handle, reporting destroy once
        // to the target and once on the native-destroyed event.
        EXPECT_FALSE(window.IsCreated());
        EXPECT_EQ(window.GetNativeHandle(), nullptr);
        EXPECT_EQ(nativeDestroyed.count, 1);
        EXPECT_EQ(window.target.log, std::vector<std::string>{"destroy"});
        EXPECT_EQ(events.seen, c.events);
        // The native window itself is gone, not only forgotten by the window.
        EXPECT_EQ(NewWindows(), 0u);
        // The thread invoker refuses work until the next creation.
        EXPECT_FALSE(window.GetThreadInvoker().InvokeSync(&command, false));

        // A second DestroyNative has nothing left to destroy and reports nothing.
        window.DestroyNative();
        EXPECT_EQ(nativeDestroyed.count, 1);
        ASSERT_TRUE(window.CreateInNativeWindow(nullptr));
        // Recreation binds the invoker again, and the synchronous call runs at once.
        EXPECT_TRUE(window.GetThreadInvoker().InvokeSync(&command, false));
        EXPECT_EQ(command.count, 1);
    }
}

// Each case misses one condition of the Escape close: the flag off, another key, or the key going
// up instead of down.
TEST_F(WindowTest, OtherKeysLeaveTheWindowOpen)
{
    struct Case
    {
        const char* what;
        bool closeOnEscape;
        std::u16string key;
        NSUInteger type;
    };
    const Case cases[] = {
        {"Escape without the flag", false, u"\x1b", NSEventTypeKeyDown},
        {"a letter", true, u"a", NSEventTypeKeyDown},
        {"Return", true, u"\r", NSEventTypeKeyDown},
        {"Escape released", true, u"\x1b", NSEventTypeKeyUp},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CTestWindow window;
        Create(window);
        window.SetCloseOnEscape(c.closeOnEscape);
        // Delivery is confirmed, so the window staying open comes from the handling, not from a
        // lost event.
        EXPECT_TRUE(
            Platform::Headless::InjectKey(window.Native(), c.key, c.key, c.type, 0, Platform::Headless::Delivery::Now));
        EXPECT_TRUE(window.IsCreated());
    }
}

// What the modal handler does: press Escape in the window on the first turn, and stop the
// loop itself (a failure) should the window not stop it within a few turns.
struct CModalScript
{
    // The native window that receives the Escape.
    id window = nullptr;
    // Turns of the modal loop seen so far; the test expects exactly one.
    int turns = 0;
    // Set only when the guard had to stop the loop, meaning the window did not.
    bool stoppedByTheTest = false;
};

// Called on each turn of the modal loop with the application and the context given to
// SetModalHandler.
void PressEscapeOnce(id application, int, void* context)
{
    auto* script = static_cast<CModalScript*>(context);
    // The first turn injects the key; turns 2 to 5 do nothing, and from the sixth the loop is
    // stopped so a failing test cannot hang.
    if (++script->turns == 1)
        Platform::Headless::InjectKey(script->window, u"\x1b", u"\x1b", NSEventTypeKeyDown, 0,
                                      Platform::Headless::Delivery::Now);
    else if (script->turns > 5)
    {
        script->stoppedByTheTest = true;
        Send<void>(application, S("stopModal"));
    }
}

TEST_F(WindowTest, EscapeClosesAWindowAndStopsItsModalLoop)
{
    CTestWindow window;
    Create(window);
    window.SetCloseOnEscape(true);
    CEventCounter nativeDestroyed(window.GetNativeDestroyedEvent());
    window.target.log.clear();
    CModalScript script;
    script.window = window.Native();
    // The handler gets a pointer to a local script; TearDown removes it before the script goes out
    // of scope.
    Platform::Headless::SetModalHandler(&PressEscapeOnce, &script);

    window.RunModal();
    EXPECT_FALSE(script.stoppedByTheTest);
    // One turn means the single Escape both closed the window and ended the loop.
    EXPECT_EQ(script.turns, 1);
    EXPECT_FALSE(window.IsCreated());
    EXPECT_EQ(nativeDestroyed.count, 1);
    EXPECT_EQ(window.target.log, std::vector<std::string>{"destroy"});
    // The loop held the window to its end; then it went.
    EXPECT_EQ(NewWindows(), 0u);
}

TEST_F(WindowTest, DeletingTheWindowClosesItsNativeWindowWithoutReportingIt)
{
    auto window = std::make_unique<CTestWindow>();
    Create(*window);
    CEventCounter destroyed(window->GetDestroyedEvent());
    CEventCounter nativeDestroyed(window->GetNativeDestroyedEvent());
    // Deleting the window closes its native window too, yet only the destroyed event fires, not
    // the native-destroyed one.
    window.reset();
    // The counters are abandoned only after the window they listened to is gone, and before their
    // counts are read.
    destroyed.Abandon();
    nativeDestroyed.Abandon();
    EXPECT_EQ(destroyed.count, 1);
    EXPECT_EQ(nativeDestroyed.count, 0);
    EXPECT_EQ(NewWindows(), 0u);
}

// ---- the content widget

TEST_F(WindowTest, TheWindowFollowsTheSizeOfItsContentWidgetKeepingItsTopEdge)
{
    // Borrowed contents outlive the window.
    CFakeContent content;
    CFakeContent other;
    CTestWindow window;
    // Flag 0: the window only borrows the content.
    window.SetContent(&content, 0);
    // Before creation there is no content area to fit: the stored size stays.
    content.Resize(C2DSize(150, 60));
    // The window was never sized, so it stays at the default 0x0.
    EXPECT_EQ(Text(window.GetSize()), "0x0");
    Create(window);

    // The same size again, but Resize notifies regardless, and now the window has a content area
    // to fit.
    content.Resize(C2DSize(150, 60));
    EXPECT_EQ(Text(window.GetFrameSize()), "150x60");
    // Window height = content 60 + 22; the position keeps the top edge at 50.
    EXPECT_EQ(Text(window.GetSize()), "150x82");
    EXPECT_EQ(Text(window.GetPosition()), "100,50");
    content.Resize(C2DSize(300, 200));
    EXPECT_EQ(Text(window.GetFrameSize()), "300x200");
    EXPECT_EQ(Text(window.GetPosition()), "100,50");

    // Another content: the first one is no longer followed.
    window.SetContent(&other, 0);
    // Changes of the replaced content no longer reach the window.
    content.Resize(C2DSize(10, 10));
    EXPECT_EQ(Text(window.GetFrameSize()), "300x200");
    // A null content is ignored: the content stays.
    window.SetContent(nullptr, 0);
    // The other content is still followed after the null.
    other.Resize(C2DSize(100, 40));
    EXPECT_EQ(Text(window.GetFrameSize()), "100x40");
}

TEST_F(WindowTest, AContentWidgetWithAViewBecomesTheContentViewAndResizesTheWindow)
{
    CTestWidget widget; // borrowed: it outlives the window
    CTestWindow window;
    // The pool is held so its release can come after DestroyNative, which is when the view can go.
    auto pool = std::make_unique<CScopedAutoreleasePool>();
    EXPECT_EQ(window.GetContentView(), nullptr);
    Create(window);
    id contentView = Send<id>(window.Native(), S("contentView"));
    // Before any content is set, the window wraps its native content view as the content widget
    // and returns the same wrapper on each call.
    IWidget* adopted = window.GetContentView();
    ASSERT_NE(adopted, nullptr);
    EXPECT_EQ(adopted->GetNativeHandle(), contentView);
    EXPECT_EQ(window.GetContentView(), adopted);

    widget.SetSize(C2DSize(150, 60));
    // The widget is first made inside the existing content view; SetContent then makes its view
    // the window's content view.
    ASSERT_TRUE(widget.CreateIn(contentView));
    window.SetContent(&widget, 0);
    EXPECT_EQ(Send<id>(window.Native(), S("contentView")), widget.View());
    EXPECT_EQ(window.GetContentView(), static_cast<IWidget*>(&widget));
    EXPECT_EQ(Text(window.GetFrameSize()), "150x60");
    // Recorded so each resize can be checked to keep the top-left corner.
    const std::string position = Text(window.GetPosition());

    struct Case
    {
        const char* what;
        std::function<void()> resize;
        C2DSize size;
    };
    // Both a resize through the widget and one made natively on its view must be followed.
    const Case cases[] = {
        {"the widget's SetSize", [&] { widget.SetSize(C2DSize(220, 100)); }, C2DSize(220, 100)},
        {"the view's frame set natively",
         [&] {
             Send<void, CGSize>(widget.View(), S("setFrameSize:"), CGSize{180, 90});
         },
         C2DSize(180, 90)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.resize();
        EXPECT_EQ(Text(window.GetFrameSize()), Text(c.size));
        // Window height is the content height plus the same 22 as in the geometry tests.
        EXPECT_EQ(Text(window.GetSize()), Text(C2DSize(c.size.cx, c.size.cy + 22)));
        EXPECT_EQ(Text(window.GetPosition()), position);
        EXPECT_EQ(Text(widget.GetSize()), Text(c.size));
    }
    // The view goes with the window once the pools let it go.
    window.DestroyNative();
    pool.reset();
    // The widget reports itself no longer created once its view is gone.
    EXPECT_FALSE(widget.IsCreated());
}

TEST_F(WindowTest, AnOwnedContentGoesWhenReplacedAndWithTheWindow)
{
    bool firstDeleted = false;
    bool secondDeleted = false;
    auto window = std::make_unique<CTestWindow>();
    auto* first = new CFakeContent(&firstDeleted);
    auto* second = new CFakeContent(&secondDeleted);
    window->SetContent(first, 1);
    // Setting the current content again does not delete it.
    window->SetContent(first, 1); // the same content again stays
    EXPECT_FALSE(firstDeleted);
    // Replacing an owned content deletes it at once.
    window->SetContent(second, 1);
    EXPECT_TRUE(firstDeleted);
    EXPECT_FALSE(secondDeleted);
    // Deleting the window deletes the owned content it still holds.
    window.reset();
    EXPECT_TRUE(secondDeleted);

    // A borrowed content survives the window, which no longer listens to it.
    CFakeContent borrowed;
    {
        CTestWindow shortLived;
        Create(shortLived);
        shortLived.SetContent(&borrowed, 0);
    }
    // The window was destroyed while it listened; this resize must reach no listener.
    borrowed.Resize(C2DSize(10, 10));
}

// ---- the window's thread

TEST_F(WindowTest, TheThreadInvokerIsBoundFromConstructionUntilTheNativeWindowGoes)
{
    CTestWindow window;
    CCountingCommand command;
    // The invoker works before any native window exists; InvokeSync runs the command at once.
    EXPECT_TRUE(window.GetThreadInvoker().InvokeSync(&command, false));
    EXPECT_EQ(command.count, 1);
    Create(window);
    EXPECT_TRUE(window.GetThreadInvoker().InvokeAsync(&command, false));
    // The asynchronous call is still queued here; DestroyNative drops it, so running to idle
    // leaves the count at 1.
    window.DestroyNative(); // cancels the pending call
    Platform::Headless::RunUntilIdle();
    EXPECT_EQ(command.count, 1);
    // Once the native window has gone, new calls are refused.
    EXPECT_FALSE(window.GetThreadInvoker().InvokeAsync(&command, false));
}

// ---- opacity of native windows (GUIUtils)

TEST_F(WindowTest, IsWindowOpaqueOfARegisteredWindowAnswersFromIsTransparentAlone)
{
    struct Case
    {
        const char* what;
        bool registered;
        std::optional<bool> transparent;
        double alpha;
        bool opaque;
    };
    // Registered windows are answered from IsTransparent whatever the native alpha; unregistered
    // ones from whether the alpha is 1.
    const Case cases[] = {
        {"registered, not transparent, native alpha 0.5", true, false, 0.5, true},
        {"registered, transparent, native alpha 1", true, true, 1.0, false},
        {"registered, its own answer from alpha 0.99", true, std::nullopt, 0.99, false},
        {"unregistered, alpha 0.99", false, std::nullopt, 0.99, false},
        {"unregistered, alpha 1", false, std::nullopt, 1.0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CTestWindow window;
        id native = nullptr;
        if (c.registered)
        {
            // Set before Create so the fixed answer holds from the start.
            window.transparent = c.transparent;
            Create(window);
            native = window.Native();
            // Creation registers the window, so its native window maps back to the IWindow.
            EXPECT_EQ(OSXGUIUtils::GetWindowInterface(native), static_cast<IWindow*>(&window));
        }
        else
        {
            native = MakeWindow({{0, 0}, {100, 100}});
            EXPECT_EQ(OSXGUIUtils::GetWindowInterface(native), nullptr);
        }
        // The alpha is set natively, bypassing the window's SetOpacity.
        Send<void, CGFloat>(native, S("setAlphaValue:"), c.alpha);
        EXPECT_EQ(IsWindowOpaque(native), c.opaque);
        // Only the test's own plain window is closed here; registered windows go with their
        // CWindow.
        if (!c.registered)
            CloseWindow(native);
    }
    // A null window counts as not opaque.
    EXPECT_FALSE(IsWindowOpaque(nullptr));
    EXPECT_EQ(OSXGUIUtils::GetWindowInterface(nullptr), nullptr);
}

TEST_F(WindowTest, SetWindowOpacityOfARegisteredWindowGoesThroughItsSetOpacity)
{
    CTestWindow window;
    Create(window);
    CEventCounter opacityChanged(window.GetOpacityChangedEvent());
    // Goes through SetOpacity: 1.5 clamps to the current 1, so no change event.
    SetWindowOpacity(window.Native(), 1.5f);
    EXPECT_EQ(opacityChanged.count, 0);
    SetWindowOpacity(window.Native(), -0.2f);
    // -0.2 clamps to 0 in both the stored opacity and the native alpha.
    EXPECT_EQ(window.GetOpacity(), 0.0f);
    EXPECT_EQ(Send<CGFloat>(window.Native(), S("alphaValue")), 0.0);
    EXPECT_EQ(opacityChanged.count, 1);

    // Any other window takes the value as given.
    id plain = MakeWindow({{0, 0}, {100, 100}});
    // An unregistered window gets the alpha directly.
    SetWindowOpacity(plain, 0.25f);
    EXPECT_EQ(Send<CGFloat>(plain, S("alphaValue")), 0.25);
    CloseWindow(plain);
}

} // namespace
