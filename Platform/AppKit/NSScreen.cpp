/*
 * Implements NSScreen as a run-time NSObject subclass whose instances each point to a ScreenState
 * with a frame and a menu-bar flag. The class keeps one owned array of screens. That array is
 * built lazily with the default screen or replaced by SetScreens, and only entry 0 gets the menu
 * bar.
 */
#include "Platform/AppKit/NSScreen.h"

#include "Platform/AppKit/AppKitRuntime.h"

namespace Platform::AppKit {
namespace {

using namespace Runtime;

// The ivar named _frame stores the whole ScreenState pointer, not a rect.
constexpr const char* kFrame = "_frame";
constexpr const char* kHasMenuBar = "_hasMenuBar";

const NSRect kDefaultScreen = CGRectMake(0, 0, 1440, 900);

// The NSArray of screens, made on first use; owned here.
id g_screens = nullptr;

struct ScreenState
{
    NSRect frame;
    bool hasMenuBar;
};

ScreenState* State(id screen)
{
    return StateOf<ScreenState>(screen, kFrame);
}

id MakeScreenArray(const std::vector<NSRect>& frames)
{
    id array = Send<id, NSUInteger>(Send<id>(objc_getClass("NSMutableArray"), Sel("alloc")), Sel("initWithCapacity:"),
                                    frames.size());
    for (size_t i = 0; i < frames.size(); ++i)
    {
        id screen = Send<id>(Send<id>(NSScreenClass(), Sel("alloc")), Sel("init"));
        // The array retains the screen, so releasing the alloc reference leaves the array holding
        // it.
        object_setInstanceVariable(screen, kFrame, new ScreenState{frames[i], i == 0});
        Send<void, id>(array, Sel("addObject:"), screen);
        Send<void>(screen, Sel("release"));
    }
    return array;
}

id Screens(id, SEL)
{
    if (g_screens == nullptr)
        g_screens = MakeScreenArray({kDefaultScreen});
    return g_screens;
}

id MainScreen(id self, SEL)
{
    // There is always an entry 0, since an empty list is replaced by the default screen.
    return Send<id, NSUInteger>(Screens(self, nullptr), Sel("objectAtIndex:"), 0);
}

NSRect Frame(id self, SEL)
{
    const ScreenState* s = State(self);
    return s != nullptr ? s->frame : CGRectZero;
}

NSRect VisibleFrame(id self, SEL)
{
    const ScreenState* s = State(self);
    if (s == nullptr)
        return CGRectZero;
    // The height shrinks with the origin unchanged, which in y-up coordinates removes the top
    // strip: 1440 x 900 at the origin becomes 1440 x 878.
    NSRect visible = s->frame;
    if (s->hasMenuBar)
        visible.size.height -= kMenuBarHeight;
    return visible;
}

void Dealloc(id self, SEL)
{
    delete State(self);
    DeallocAs(self, objc_getClass("NSObject"));
}

void AddMembers(Class cls)
{
    AddClassMethod(cls, "screens", &Screens);
    AddClassMethod(cls, "mainScreen", &MainScreen);
    AddMethod(cls, "frame", &Frame);
    AddMethod(cls, "visibleFrame", &VisibleFrame);
    AddMethod(cls, "dealloc", &Dealloc);
}

const Class g_registeredAtLoad = NSScreenClass();

} // namespace

Class NSScreenClass()
{
    static const Class cls = MakeClass(objc_getClass("NSObject"), "NSScreen", &AddMembers, kFrame);
    return cls;
}

void SetScreens(const std::vector<NSRect>& frames)
{
    // The new array is built before the old one is released; releasing nil on first use does
    // nothing.
    id old = g_screens;
    g_screens = MakeScreenArray(frames.empty() ? std::vector<NSRect>{kDefaultScreen} : frames);
    Send<void>(old, Sel("release"));
}

} // namespace Platform::AppKit
