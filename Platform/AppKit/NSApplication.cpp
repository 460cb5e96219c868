#include "Platform/Foundation/ObjCRuntime.h"
#include "Platform/AppKit/NSApplication.h"

#include "Platform/CoreFoundation/CFRunLoop.h"
#include "Platform/Foundation/AutoreleasePool.h"
#include "Platform/Headless/HeadlessDriver.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

id NSApp = nullptr;

namespace {

using Platform::Foundation::Sel;

struct ModalSession
{
    id window;
    bool stopped;
    NSInteger code;
};

// The modal loops running on the main thread, innermost last.
std::vector<ModalSession*> g_sessions;

Platform::Headless::ModalHandler g_modalHandler = nullptr;
void* g_modalHandlerContext = nullptr;

// Each turn runs the modal-panel mode for at most this long, so that a stop made by the
// handler or by a callout ends the loop promptly without the loop ever spinning.
constexpr double kTurnSeconds = 0.01;

NSInteger RunModalForWindow(id self, SEL, id window)
{
    ModalSession session = {window, false, 0};
    g_sessions.push_back(&session);
    const double start = CFAbsoluteTimeGetCurrent();
    while (!session.stopped)
    {
        void* pool = Platform::Foundation::AutoreleasePoolPush();
        if (g_modalHandler != nullptr)
            g_modalHandler(self, static_cast<int>(g_sessions.size()), g_modalHandlerContext);
        if (!session.stopped)
            CFRunLoopRunInMode(kCFRunLoopModalPanelMode, kTurnSeconds, true);
        Platform::Foundation::AutoreleasePoolPop(pool);
        if (!session.stopped && CFRunLoopUsesVirtualClock() &&
            CFAbsoluteTimeGetCurrent() - start > Platform::Headless::kModalLoopLimitSeconds)
        {
            std::fprintf(stderr,
                         "Headless application: a modal loop ran for %.0f s of virtual time without "
                         "being stopped\n",
                         Platform::Headless::kModalLoopLimitSeconds);
            std::abort();
        }
    }
    g_sessions.pop_back();
    return session.code;
}

void Stop(NSInteger code)
{
    if (g_sessions.empty() || g_sessions.back()->stopped)
        return;
    g_sessions.back()->stopped = true;
    g_sessions.back()->code = code;
}

void StopModal(id, SEL)
{
    Stop(NSModalResponseStop);
}

void StopModalWithCode(id, SEL, NSInteger code)
{
    Stop(code);
}

void AbortModal(id, SEL)
{
    Stop(NSModalResponseAbort);
}

id ModalWindow(id, SEL)
{
    return g_sessions.empty() ? nullptr : g_sessions.back()->window;
}

id SharedApplication(id, SEL)
{
    NSApplicationLoad();
    return NSApp;
}

Class ApplicationClass()
{
    static Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSObject"), "NSApplication", 0);
        class_addMethod(object_getClass(reinterpret_cast<id>(c)), Sel("sharedApplication"),
                        reinterpret_cast<IMP>(&SharedApplication), "@@:");
        class_addMethod(c, Sel("runModalForWindow:"), reinterpret_cast<IMP>(&RunModalForWindow), "q@:@");
        class_addMethod(c, Sel("stopModal"), reinterpret_cast<IMP>(&StopModal), "v@:");
        class_addMethod(c, Sel("stopModalWithCode:"), reinterpret_cast<IMP>(&StopModalWithCode), "v@:q");
        class_addMethod(c, Sel("abortModal"), reinterpret_cast<IMP>(&AbortModal), "v@:");
        class_addMethod(c, Sel("modalWindow"), reinterpret_cast<IMP>(&ModalWindow), "@@:");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

bool LoadHook()
{
    return NSApplicationLoad() == YES;
}

// Foundation's ApplicationLoad reaches this library once it is loaded.
const bool g_hookInstalled = (Platform::Foundation::SetApplicationLoadHook(&LoadHook), true);

} // namespace

BOOL NSApplicationLoad()
{
    // Called at every entry of a plug-in, render calls included: once made, the check is one
    // load of the guard (std::call_once would set its thread-local callable on every call).
    static const bool made = (NSApp = class_createInstance(ApplicationClass(), 0), true);
    (void)made;
    return YES;
}

namespace Platform::Headless {

void SetModalHandler(ModalHandler handler, void* context)
{
    g_modalHandler = handler;
    g_modalHandlerContext = context;
}

} // namespace Platform::Headless
