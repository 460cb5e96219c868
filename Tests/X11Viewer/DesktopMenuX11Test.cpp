// A desktop menu played on a real X server: the menu window shown by the viewer where it opened,
// the pointer moved onto an item and clicked with XTest, and the item's action sent.
#include "X11ViewerTestSupport.h"

#include "Platform/X11Viewer/AnswerWindow.h"
#include "Platform/X11Viewer/DesktopAnswers.h"
#include "Platform/X11Viewer/DesktopMenu.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using namespace X11ViewerTest;
using Platform::X11Viewer::AnswerWindow;
using Platform::X11Viewer::DesktopAnswers;
using Platform::X11Viewer::DesktopMenu;

// Points at the test's local list only while the menu runs; Chosen records into it only when it is
// set, and TearDown resets it to null so no action can write into a vector that no longer exists.
std::vector<std::string>* g_chosen = nullptr;

// Action method of the runtime target class. The sender is the menu item, and its title is
// appended as UTF-8, so the list shows which items were chosen and in what order.
void Chosen(id, SEL, id sender)
{
    id title = Send<id>(sender, Sel("title"));
    if (g_chosen != nullptr)
        g_chosen->push_back(Send<const char*>(title, Sel("UTF8String")));
}

Class TargetClass()
{
    // The static initializer runs once, so later calls return the same class instead of
    // registering the name a second time.
    static const Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSObject"), "DesktopMenuX11TestTarget", 0);
        // The type encoding "v@:@" means a void return, then self, then _cmd, then one object
        // argument.
        class_addMethod(c, Sel("chosen:"), reinterpret_cast<IMP>(&Chosen), "v@:@");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

id Str(const char* text)
{
    return Send<id, const char*>(objc_getClass("NSString"), Sel("stringWithUTF8String:"), text);
}

class DesktopMenuX11 : public X11ViewerFixture
{
protected:
    void TearDown() override
    {
        // The hook captures the test's locals by reference, so it is cleared first. The answers
        // and g_chosen are cleared before the base fixture tears down the viewer.
        AnswerWindow::SetWaitHook(nullptr);
        answers.Uninstall();
        g_chosen = nullptr;
        X11ViewerFixture::TearDown();
    }

    DesktopAnswers answers;
};

TEST_F(DesktopMenuX11, XTestClickOnAnItemChoosesIt)
{
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor))
        GTEST_SKIP() << "the X server has no XTest extension";
    id window = AddWindow(CGRectMake(100, 400, 300, 300), "Menu test");
    Send<void, id>(window, Sel("makeKeyAndOrderFront:"), nullptr);
    OpenViewer();
    ShowNow();
    answers.Install();

    std::vector<std::string> chosen;
    g_chosen = &chosen;
    id target = Send<id>(Send<id>(TargetClass(), Sel("alloc")), Sel("init"));
    id menu = Send<id>(Send<id>(objc_getClass("NSMenu"), Sel("alloc")), Sel("init"));
    for (const char* title : {"First", "Second", "Third"})
    {
        id item = Send<id, id, SEL, id>(menu, Sel("addItemWithTitle:action:keyEquivalent:"), Str(title), Sel("chosen:"),
                                        Str(""));
        Send<void, id>(item, Sel("setTarget:"), target);
    }

    // The first wait shows the menu and clicks its second item with XTest; if the click never
    // arrives, Escape ends the menu after a bounded number of waits.
    int waits = 0;
    bool clicked = false;
    unsigned long menuXWindow = 0;
    // Called on each wait of the menu's loop. Only the first call clicks; later calls either pump
    // the viewer or give up.
    AnswerWindow::SetWaitHook([&](id menuWindow) {
        ++waits;
        if (!clicked)
        {
            clicked = true;
            ShowNow();
            menuXWindow = viewer->XWindowOf(menuWindow);
            // Index 1 is the second item, "Second", which the expectations below require to be the
            // only choice.
            const auto centre = DesktopMenu::ItemCentre(menuWindow, 1);
            if (menuXWindow == 0 || !centre)
                return;
            const CGRect content = Send<CGRect, CGRect>(menuWindow, Sel("contentRectForFrameRect:"),
                                                        Send<CGRect>(menuWindow, Sel("frame")));
            int rootX = 0, rootY = 0;
            Window child = 0;
            // The item centre is measured from the bottom of the content, while X rows count from
            // the top. For example, a content height of 60 and a centre y of 40 give row 60 - 1 -
            // 40 = 19.
            XTranslateCoordinates(display, menuXWindow, DefaultRootWindow(display), int(centre->x),
                                  int(content.size.height - 1 - centre->y), &rootX, &rootY, &child);
            XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
            XTestFakeButtonEvent(display, 1, True, CurrentTime);
            XTestFakeButtonEvent(display, 1, False, CurrentTime);
            XSync(display, False);
            viewer->Synchronize();
        }
        else if (waits == 500)
        {
            // After 500 waits with no choice made, Escape closes the menu, so the test fails on
            // its expectations rather than hanging.
            Platform::Headless::InjectKey(menuWindow, u"\x1B", u"\x1B", NSEventTypeKeyDown);
        }
        else
        {
            // Pulls the viewer's pending X events in, so the faked click can reach the menu.
            viewer->Synchronize();
        }
    });

    id cell = Send<id>(objc_getClass("NSPopUpButtonCell"), Sel("alloc"));
    cell = Send<id, id, BOOL>(cell, Sel("initTextCell:pullsDown:"), Str(""), NO);
    Send<void, id>(cell, Sel("setMenu:"), menu);
    // Pops the menu up and runs its loop, during which the hook fires on each wait. The checks
    // below read what the hook recorded.
    Send<void, CGRect, id>(cell, Sel("performClickWithFrame:inView:"), CGRectMake(40, 200, 10, 10),
                           Send<id>(window, Sel("contentView")));

    EXPECT_NE(0u, menuXWindow) << "the viewer did not show the menu";
    EXPECT_EQ(std::vector<std::string>{"Second"}, chosen);
    EXPECT_LT(waits, 500) << "the click did not reach the menu";
    // One more pass, so the viewer notices that the menu window is gone before its X window is
    // looked up.
    ShowNow();
    EXPECT_FALSE(Exists(menuXWindow)) << "the menu's X window stayed after the choice";
    for (id object : {cell, menu, target})
        Send<void>(object, Sel("release"));
}

} // namespace
