/*
 * Builds a small window whose content view draws through a stored function and whose buttons call
 * stored functions through per-button target objects, then runs its own event loop over it. The
 * view and targets reach this object's state through instance variables that point into it, which
 * the destructor clears before releasing them. NextInput waits for events and calls an installable
 * hook while the queue is empty. RunModal passes each event to an intercept and then to the window
 * until done is set, the window closes or no input comes.
 */
#include "Platform/X11Viewer/AnswerWindow.h"

#include "Platform/AppKit/EventTracking.h"
#include "Platform/AppKit/NSButton.h"
#include "Platform/AppKit/NSButtonCell.h"
#include "Platform/AppKit/NSEvent.h"
#include "Platform/AppKit/NSGraphicsContext.h"
#include "Platform/AppKit/NSScreen.h"
#include "Platform/AppKit/NSTextField.h"
#include "Platform/AppKit/NSView.h"
#include "Platform/AppKit/NSWindow.h"
#include "Platform/Foundation/AutoreleasePool.h"
#include "Platform/Headless/EventInjection.h"
#include "Platform/Headless/WindowServer.h"

#include <algorithm>
#include <cmath>

namespace Platform::X11Viewer {
namespace {

using Platform::Foundation::Sel;

// A person's input arrives through the run loop; each wait for it lasts at most this long
// before the window is looked at again (closed through the viewer, the display lost).
constexpr double kLiveTurnSeconds = 0.25;

// A headless wait gives up after this many empty rounds of hook and run loop.
constexpr int kHeadlessRounds = 2;

// Allocated on the heap and never deleted, so the hook is not destroyed when static objects are
// torn down.
AnswerWindow::WaitHook& Hook()
{
    static AnswerWindow::WaitHook* hook = new AnswerWindow::WaitHook;
    return *hook;
}

// Answers null for a nil object or an unset variable; the caller must name the type the variable
// really points to.
template <class T>
T* IvarOf(id object, const char* name)
{
    void* value = nullptr;
    if (object != nullptr)
        object_getInstanceVariable(object, name, &value);
    return static_cast<T*>(value);
}

// Draws only when a function is stored and the current graphics context has a port, passing the
// view's bounds rather than the rectangle asked for.
void DrawView(id self, SEL, CGRect)
{
    const AnswerWindow::Draw* draw = IvarOf<AnswerWindow::Draw>(self, "_draw");
    id context = Send<id>(objc_getClass("NSGraphicsContext"), Sel("currentContext"));
    auto port = static_cast<CGContextRef>(Send<void*>(context, Sel("graphicsPort")));
    if (draw != nullptr && *draw && port != nullptr)
        (*draw)(port, Send<CGRect>(self, Sel("bounds")));
}

// The class pair is made and registered on the first call only; function-local static
// initialization runs once even across threads.
Class ViewClass()
{
    static const Class cls = [] {
        Class c = objc_allocateClassPair(Platform::AppKit::NSViewClass(), "X11ViewerAnswerView", 0);
        class_addIvar(c, "_draw", sizeof(void*), 3, "^v");
        class_addMethod(c, Sel("drawRect:"), reinterpret_cast<IMP>(&DrawView), "v@:{CGRect={CGPoint=dd}{CGSize=dd}}");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

void Perform(id self, SEL, id)
{
    // A copy: the click may end the window that owns the function.
    const std::function<void()>* click = IvarOf<std::function<void()>>(self, "_click");
    if (click == nullptr || !*click)
        return;
    const std::function<void()> copy = *click;
    copy();
}

// Class pair for button targets: perform: calls the function that _click points to, and does
// nothing once the destructor has cleared it.
Class TargetClass()
{
    static const Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSObject"), "X11ViewerAnswerTarget", 0);
        class_addIvar(c, "_click", sizeof(void*), 3, "^v");
        class_addMethod(c, Sel("perform:"), reinterpret_cast<IMP>(&Perform), "v@:@");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

id String(const std::string& text)
{
    return Send<id, const char*>(objc_getClass("NSString"), Sel("stringWithUTF8String:"), text.c_str());
}

} // namespace

// For a visible frame at (0, 0) sized 1440 by 900 and a 400 by 200 content area, the origin is
// (520, 350); floor keeps it on whole points.
CGRect AnswerWindow::CentredContent(double width, double height)
{
    const CGRect screen =
        Send<CGRect>(Send<id>(Platform::AppKit::NSScreenClass(), Sel("mainScreen")), Sel("visibleFrame"));
    return CGRectMake(std::floor(CGRectGetMidX(screen) - width / 2), std::floor(CGRectGetMidY(screen) - height / 2),
                      width, height);
}

AnswerWindow::AnswerWindow(CGRect content, NSUInteger styleMask, const std::string& title, NSInteger level, Draw draw)
    : m_draw(std::move(draw))
{
    m_window = Send<id, CGRect, NSUInteger, NSUInteger, BOOL>(Send<id>(Platform::AppKit::NSWindowClass(), Sel("alloc")),
                                                              Sel("initWithContentRect:styleMask:backing:defer:"),
                                                              content, styleMask, NSBackingStoreBuffered, YES);
    Send<void, id>(m_window, Sel("setTitle:"), String(title));
    Send<void, NSInteger>(m_window, Sel("setLevel:"), level);
    const CGRect bounds = CGRectMake(0, 0, content.size.width, content.size.height);
    m_view = Send<id, CGRect>(Send<id>(ViewClass(), Sel("alloc")), Sel("initWithFrame:"), bounds);
    // The view keeps the address of m_draw, so its drawing is valid only while this object lives
    // at this address.
    object_setInstanceVariable(m_view, "_draw", &m_draw);
    Send<void, id>(m_window, Sel("setContentView:"), m_view);
}

AnswerWindow::~AnswerWindow()
{
    // The view and the targets may outlive this object in an autorelease pool: they forget
    // what they pointed into first.
    object_setInstanceVariable(m_view, "_draw", nullptr);
    for (id target : m_targets)
    {
        object_setInstanceVariable(target, "_click", nullptr);
        Send<void>(target, Sel("release"));
    }
    Send<void>(m_window, Sel("close"));
    Send<void>(m_window, Sel("release"));
    Send<void>(m_view, Sel("release"));
    // The window that was key before the box showed is key again, when it still shows.
    const std::vector<id> shown = Platform::Headless::WindowsInScreenOrder();
    if (m_previousKey != nullptr && std::find(shown.begin(), shown.end(), m_previousKey) != shown.end())
        Send<void>(m_previousKey, Sel("makeKeyWindow"));
}

id AnswerWindow::AddButton(CGRect frame, const std::string& title, std::function<void()> click)
{
    id button =
        Send<id, CGRect>(Send<id>(Platform::AppKit::NSButtonClass(), Sel("alloc")), Sel("initWithFrame:"), frame);
    Send<void, NSUInteger>(button, Sel("setButtonType:"), NSButtonTypeMomentaryLight);
    Send<void, NSUInteger>(button, Sel("setBezelStyle:"), NSBezelStyleRounded);
    Send<void, id>(button, Sel("setTitle:"), String(title));
    // Boxing each function keeps its address fixed while m_clicks grows; the target stores that
    // address.
    m_clicks.push_back(std::make_unique<std::function<void()>>(std::move(click)));
    id target = Send<id>(Send<id>(TargetClass(), Sel("alloc")), Sel("init"));
    object_setInstanceVariable(target, "_click", m_clicks.back().get());
    m_targets.push_back(target);
    Send<void, id>(button, Sel("setTarget:"), target);
    Send<void, SEL>(button, Sel("setAction:"), Sel("perform:"));
    Send<void, id>(m_view, Sel("addSubview:"), button);
    // The reference from alloc is given up once the view holds the button, so the pointer returned
    // does not belong to the caller.
    Send<void>(button, Sel("release"));
    return button;
}

id AnswerWindow::AddTextField(CGRect frame, const std::string& text)
{
    id field =
        Send<id, CGRect>(Send<id>(Platform::AppKit::NSTextFieldClass(), Sel("alloc")), Sel("initWithFrame:"), frame);
    Send<void, id>(field, Sel("setStringValue:"), String(text));
    Send<void, id>(m_view, Sel("addSubview:"), field);
    Send<void>(field, Sel("release"));
    return field;
}

void AnswerWindow::Show()
{
    // Only the first Show records the key window; after that the key window would be this box
    // itself.
    if (m_previousKey == nullptr)
        m_previousKey = Platform::Headless::KeyWindow();
    Send<void, id>(m_window, Sel("makeKeyAndOrderFront:"), nullptr);
    Redraw();
}

// The frame is computed from the wanted content area. The view is then refitted to origin zero and
// marked for redraw, because setFrame:display: is told not to draw.
void AnswerWindow::SetContentRect(CGRect content)
{
    const CGRect frame = Send<CGRect, CGRect>(m_window, Sel("frameRectForContentRect:"), content);
    Send<void, CGRect, BOOL>(m_window, Sel("setFrame:display:"), frame, NO);
    Send<void, CGRect>(m_view, Sel("setFrame:"), CGRectMake(0, 0, content.size.width, content.size.height));
    Redraw();
}

void AnswerWindow::Redraw()
{
    Send<void, BOOL>(m_view, Sel("setNeedsDisplay:"), YES);
}

id AnswerWindow::ContentView() const
{
    return m_view;
}

CGRect AnswerWindow::ContentRect() const
{
    return Send<CGRect, CGRect>(m_window, Sel("contentRectForFrameRect:"), Send<CGRect>(m_window, Sel("frame")));
}

bool AnswerWindow::IsShown() const
{
    return Send<BOOL>(m_window, Sel("isVisible")) == YES;
}

void AnswerWindow::SetWaitHook(WaitHook hook)
{
    Hook() = std::move(hook);
}

id AnswerWindow::NextInput(id window, CFStringRef mode)
{
    int emptyRounds = 0;
    for (;;)
    {
        // The hook runs only when nothing is queued, so events already waiting are delivered
        // first.
        if (Platform::Headless::PendingEventCount() == 0)
        {
            // A copy: the hook may install another one.
            const WaitHook hook = Hook();
            if (hook)
                hook(window);
        }
        // Closed (its close box through the viewer): no input for it any more.
        if (Send<BOOL>(window, Sel("isVisible")) == NO)
            return nullptr;
        const bool live = Platform::Headless::HasLiveInput();
        // With live input each wait lasts 0.25 seconds and the loop never gives up, so a closed
        // window is noticed quickly. Headless, each wait lasts 1 second and two empty rounds end
        // the wait with nil.
        if (id event = Platform::AppKit::NextEvent(NSEventMaskAny, live ? kLiveTurnSeconds : 1.0, mode, true))
            return event;
        if (live)
            continue;
        if (++emptyRounds >= kHeadlessRounds)
            return nullptr;
    }
}

int AnswerWindow::KeyAnswer(id event)
{
    const Platform::AppKit::EventRecord* record = Platform::AppKit::EventRecordOf(event);
    if (record == nullptr || record->type != NSEventTypeKeyDown || record->charactersIgnoringModifiers.empty())
        return 0;
    const char16_t c = record->charactersIgnoringModifiers[0];
    // 1 for 0x0D (carriage return) or 0x03, -1 for 0x1B (escape), and 0 for any other first
    // character, judged without modifiers.
    return c == 0x0D || c == 0x03 ? 1 : c == 0x1B ? -1 : 0;
}

bool AnswerWindow::RunModal(const std::function<bool(id event)>& intercept, const bool& done)
{
    while (!done && IsShown())
    {
        // One pool per event, so the objects made while handling it are released before the next
        // wait.
        void* pool = Platform::Foundation::AutoreleasePoolPush();
        id event = NextInput(m_window, kCFRunLoopModalPanelMode);
        if (event != nullptr && !intercept(event))
        {
            const Platform::AppKit::EventRecord* record = Platform::AppKit::EventRecordOf(event);
            const bool key = record->type == NSEventTypeKeyDown || record->type == NSEventTypeKeyUp ||
                             record->type == NSEventTypeFlagsChanged;
            // Key events go to this window whatever window they name, so typing reaches the box.
            // Other events go to it only when aimed at it.
            if (record->window == m_window || key)
                Send<void, id>(m_window, Sel("sendEvent:"), event);
        }
        Platform::Foundation::AutoreleasePoolPop(pool);
        // No event means the wait timed out headless or the window closed; the loop ends and the
        // result tells whether done was set.
        if (event == nullptr)
            break;
    }
    return done;
}

} // namespace Platform::X11Viewer
