/*
 * Mirrors each visible top-level headless window in an X window and feeds X input back to it.
 * State holds the connection, the shown entries pairing each headless window with its X window,
 * and the last injected move. Listen adds the connection's descriptor to the run loop: ReadInput →
 * HandleEvents → Handle → the per-type handlers that inject mouse, wheel and key events. It also
 * registers Observe, which passes painted rects to Note and a null window to Update. Update
 * reconciles shown with the visible windows, then sends the damage with XPutImage. A lost
 * connection is only flagged in Xlib's callback, and EndIfLost acts on the flag afterwards.
 */
#include "Platform/X11Viewer/X11Viewer.h"

#include "Platform/AppKit/NSEvent.h"
#include "Platform/AppKit/NSScreen.h"
#include "Platform/CoreFoundation/CFRunLoop.h"
#include "Platform/Foundation/AutoreleasePool.h"
#include "Platform/Headless/EventInjection.h"
#include "Platform/Headless/WindowServer.h"
#include "Platform/X11Viewer/X11Input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Xlib's headers define macros (None, Bool, Status, True, False ...): after every other header.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace Platform::X11Viewer {
namespace {

using Platform::Foundation::Sel;

// Larger lists of painted rectangles are sent as their bounding box.
constexpr size_t kMaxDamageRects = 32;

// Pointer motion is selected without button masks, so moves with a button held also arrive as
// MotionNotify carrying the button bits in their state.
constexpr long kEventMask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                            KeyReleaseMask | EnterWindowMask | LeaveWindowMask | FocusChangeMask;

// The viewer that is open (one per process).
X11Viewer* g_open = nullptr;

// Pushes an autorelease pool for the lifetime of the object and pops it when the object goes out
// of scope.
struct Pool
{
    Pool() : token(Platform::Foundation::AutoreleasePoolPush()) {}
    ~Pool() { Platform::Foundation::AutoreleasePoolPop(token); }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    void* token;
};

// Protocol errors (a window destroyed under a request, say) cost the viewer a picture at most.
int PrintProtocolError(Display* display, XErrorEvent* error)
{
    // Returning 0 lets Xlib carry on after printing.
    char text[160] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X11 viewer: X error ignored: %s (request %d)\n", text, int(error->request_code));
    return 0;
}

// Xlib calls this first on a lost connection, then the display's exit handler (the viewer's,
// which does not exit).
int NoteIOError(Display*)
{
    return 0;
}

std::string TitleOf(id window)
{
    // A window without a title gives the empty string.
    id title = Send<id>(window, Sel("title"));
    const char* text = title != nullptr ? Send<const char*>(title, Sel("UTF8String")) : nullptr;
    return text != nullptr ? text : "";
}

// The window's content area in screen coordinates, taken from its frame.
CGRect ContentRectOf(id window)
{
    return Send<CGRect, CGRect>(window, Sel("contentRectForFrameRect:"), Send<CGRect>(window, Sel("frame")));
}

} // namespace

// ------------------------------------------------------------------------------------------

struct X11Viewer::State
{
    // One headless window shown.
    struct Shown
    {
        id window = nullptr; // compared; sent to only while among the visible windows
        Window xWindow = 0;
        unsigned width = 0; // the X window's size: the bitmap's, at most the screen's
        unsigned height = 0;
        size_t bitmapWidth = 0; // the bitmap's size when last followed
        size_t bitmapHeight = 0;
        std::string title;
        // Emptied by SendDamage and reset to the whole bitmap by TakeBitmapSize; Note collapses it
        // to one rect beyond kMaxDamageRects.
        std::vector<CGRect> damage; // base coordinates, painted and not yet sent
    };

    Display* display = nullptr;
    Visual* visual = nullptr;
    Colormap colormap = 0;
    GC gc = nullptr;
    Atom wmProtocols = 0;
    Atom wmDeleteWindow = 0;
    Atom netWmName = 0;
    Atom utf8String = 0;
    XModifierKeymap* modifierMap = nullptr;
    CFRunLoopRef runLoop = nullptr;
    std::vector<Shown> shown;
    bool lost = false;
    bool listening = false;
    // Keeps Update from running inside itself while it handles events and sends pictures.
    bool updating = false;
    // The last move injected: entering a window brings a crossing and a motion to the same
    // place, which make one move.
    struct Move
    {
        id window = nullptr;
        NSPoint point = {0, 0};
        NSUInteger type = 0;
    } lastMove;

    ~State();

    // ---- Connection
    void Listen();
    void StopListening();
    void EndIfLost();

    // ---- Windows
    Shown* Find(Window xWindow);
    Shown* Find(id window);
    const Shown* LiveEntry(Window xWindow);
    static bool IsVisibleTopLevel(id window);
    void Show(id window);
    void Forget(Window xWindow);
    void Follow(Shown& entry);
    void TakeBitmapSize(Shown& entry, const Platform::Headless::BackingBitmap& bitmap);
    void SetTitle(Window xWindow, const std::string& title);
    void SetFixedSize(Window xWindow, int x, int y, unsigned width, unsigned height, bool position);
    void Note(id window, const std::vector<CGRect>& painted);
    void SendDamage(Shown& entry);
    void Put(const Shown& entry, long left, long top, long right, long bottom);
    void Update();

    // ---- Input
    void HandleEvents(int mode);
    void Handle(XEvent& event);
    NSPoint BasePoint(id window, int x, int y) const;
    void HandleButton(const XButtonEvent& event, bool press);
    void HandleMotion(XEvent& event);
    void HandleCrossing(const XCrossingEvent& event);
    void InjectMove(id window, NSPoint point, unsigned int state);
    void HandleKey(XKeyEvent& event, bool press);
    void HandleClose(Window xWindow);
    int ModifierRowOf(unsigned int keycode) const;

    static void ReadInput(int fd, void* info);
    static void Observe(id window, const std::vector<CGRect>& painted, void* info);
    static void ConnectionLost(Display* display, void* info);
};

X11Viewer::State::~State()
{
    // Listening stops first, so no callback reaches a state being torn down. X windows and the
    // colormap are destroyed only on a live connection.
    StopListening();
    if (display == nullptr)
        return;
    if (!lost)
    {
        for (const Shown& entry : shown)
            XDestroyWindow(display, entry.xWindow);
        if (colormap != 0)
            XFreeColormap(display, colormap);
    }
    // The GC's memory is the client's own; on a lost connection Xlib sends nothing for it.
    if (gc != nullptr)
        XFreeGC(display, gc);
    if (modifierMap != nullptr)
        XFreeModifiermap(modifierMap);
    XCloseDisplay(display);
}

void X11Viewer::State::Listen()
{
    // The run loop is kept so that StopListening clears the source on the same loop later.
    runLoop = CFRunLoopGetCurrent();
    CFRunLoopSetFileDescriptorSource(runLoop, ConnectionNumber(display), &State::ReadInput, this);
    Platform::Headless::SetDisplayObserver(&State::Observe, this);
    Platform::Headless::SetLiveInput(true);
    listening = true;
}

void X11Viewer::State::StopListening()
{
    if (!listening)
        return;
    listening = false;
    CFRunLoopSetFileDescriptorSource(runLoop, -1, nullptr, nullptr);
    Platform::Headless::SetDisplayObserver(nullptr, nullptr);
    Platform::Headless::SetLiveInput(false);
}

// After a lost connection nothing is sent to the server again: the X windows are gone with it.
void X11Viewer::State::EndIfLost()
{
    // Runs once: StopListening clears listening. The entries are dropped without XDestroyWindow,
    // since nothing may be sent any more.
    if (!lost || !listening)
        return;
    StopListening();
    shown.clear();
    std::fprintf(stderr, "X11 viewer: the display connection was lost; the windows go on headless\n");
}

void X11Viewer::State::ConnectionLost(Display*, void* info)
{
    // Inside Xlib: only take note; the caller of the Xlib call ends the viewer.
    static_cast<State*>(info)->lost = true;
}

X11Viewer::State::Shown* X11Viewer::State::Find(Window xWindow)
{
    for (Shown& entry : shown)
        if (entry.xWindow == xWindow)
            return &entry;
    return nullptr;
}

X11Viewer::State::Shown* X11Viewer::State::Find(id window)
{
    for (Shown& entry : shown)
        if (entry.window == window)
            return &entry;
    return nullptr;
}

// A window may have been closed and deallocated since it was followed: it is compared with
// the visible windows before anything is sent to it.
const X11Viewer::State::Shown* X11Viewer::State::LiveEntry(Window xWindow)
{
    const Shown* entry = Find(xWindow);
    return entry != nullptr && IsVisibleTopLevel(entry->window) ? entry : nullptr;
}

bool X11Viewer::State::IsVisibleTopLevel(id window)
{
    // Child windows are not mirrored; only windows in the server's list with no parent count.
    const std::vector<id> visible = Platform::Headless::WindowsInScreenOrder();
    return std::find(visible.begin(), visible.end(), window) != visible.end() &&
           Send<id>(window, Sel("parentWindow")) == nullptr;
}

void X11Viewer::State::SetTitle(Window xWindow, const std::string& title)
{
    // XStoreName sets the legacy WM_NAME. _NET_WM_NAME gets the same bytes as UTF-8 for window
    // managers that read it.
    XStoreName(display, xWindow, title.c_str());
    XChangeProperty(display, xWindow, netWmName, utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), int(title.size()));
}

void X11Viewer::State::SetFixedSize(Window xWindow, int x, int y, unsigned width, unsigned height, bool position)
{
    XSizeHints* hints = XAllocSizeHints();
    if (hints == nullptr)
        return;
    // Equal minimum and maximum sizes fix the window's size for the window manager. The position
    // hint is set only at creation; on resize the x and y are ignored.
    hints->flags = PMinSize | PMaxSize | (position ? USPosition | PPosition : 0);
    hints->x = x;
    hints->y = y;
    hints->min_width = hints->max_width = int(width);
    hints->min_height = hints->max_height = int(height);
    XSetWMNormalHints(display, xWindow, hints);
    XFree(hints);
}

void X11Viewer::State::Show(id window)
{
    const Platform::Headless::BackingBitmap bitmap = Platform::Headless::WindowBackingBitmap(window);
    // A window without a bitmap is not mirrored now. Find fails for it on the next Update, so Show
    // is tried again.
    if (bitmap.pixels == nullptr)
        return;
    const int screen = DefaultScreen(display);
    const long screenWidth = DisplayWidth(display, screen);
    const long screenHeight = DisplayHeight(display, screen);
    Shown entry;
    entry.window = window;
    TakeBitmapSize(entry, bitmap);
    entry.title = TitleOf(window);

    // Where the content area is on screen 0, counted from its top left (X's origin).
    const CGRect content = ContentRectOf(window);
    const CGRect screen0 = Send<CGRect>(Send<id>(Platform::AppKit::NSScreenClass(), Sel("mainScreen")), Sel("frame"));
    const double left = content.origin.x - screen0.origin.x;
    // Flips the window from bottom-left screen coordinates to X's top left. For example, a main
    // screen at y 0 and 1080 high with content from y 700, 200 high, gives top 1080 − 900 = 180.
    const double top = screen0.origin.y + screen0.size.height - (content.origin.y + content.size.height);
    // Clamps so the whole window stays on screen, and puts non-finite places at 0. For example,
    // place 1900 and extent 200 on a 1920-wide screen give at most 1720.
    const auto onScreen = [](double place, long extent, long room) {
        const long most = std::max(0L, room - extent);
        return std::isfinite(place) ? int(std::clamp(long(std::floor(place)), 0L, most)) : 0;
    };
    const int x = onScreen(left, long(entry.width), screenWidth);
    const int y = onScreen(top, long(entry.height), screenHeight);

    XSetWindowAttributes attributes = {};
    attributes.colormap = colormap;
    attributes.border_pixel = 0;
    // White shows until the first picture arrives; the visual checked in Open makes 0xFFFFFF
    // white.
    attributes.background_pixel = 0xFFFFFF;
    attributes.event_mask = kEventMask;
    attributes.bit_gravity = NorthWestGravity;
    // A borderless window (a menu) stands where it is, undecorated: the window manager leaves it
    // alone.
    attributes.override_redirect = Send<NSUInteger>(window, Sel("styleMask")) == 0 ? True : False;
    // A window whose visual differs from its parent's needs its own colormap and an explicit
    // border pixel, hence CWColormap and CWBorderPixel.
    entry.xWindow = XCreateWindow(
        display, RootWindow(display, screen), x, y, entry.width, entry.height, 0, 24, InputOutput, visual,
        CWColormap | CWBorderPixel | CWBackPixel | CWEventMask | CWBitGravity | CWOverrideRedirect, &attributes);
    SetTitle(entry.xWindow, entry.title);
    SetFixedSize(entry.xWindow, x, y, entry.width, entry.height, true);
    // With WM_DELETE_WINDOW, a close from the window manager arrives as a ClientMessage for
    // HandleClose rather than ending the connection.
    XSetWMProtocols(display, entry.xWindow, &wmDeleteWindow, 1);
    if (XWMHints* hints = XAllocWMHints())
    {
        hints->flags = InputHint | StateHint;
        hints->input = True;
        hints->initial_state = NormalState;
        XSetWMHints(display, entry.xWindow, hints);
        XFree(hints);
    }
    XMapWindow(display, entry.xWindow);
    shown.push_back(std::move(entry));
}

void X11Viewer::State::Forget(Window xWindow)
{
    for (auto it = shown.begin(); it != shown.end(); ++it)
        if (it->xWindow == xWindow)
        {
            // The entry is erased right after its X window is destroyed. The loop returns at once,
            // so the invalidated iterator is not used.
            XDestroyWindow(display, xWindow);
            shown.erase(it);
            return;
        }
}

// A new content size or title reaches the X window.
void X11Viewer::State::Follow(Shown& entry)
{
    const Platform::Headless::BackingBitmap bitmap = Platform::Headless::WindowBackingBitmap(entry.window);
    // Compared with the bitmap's own size, not the clamped window size, so a bitmap larger than
    // the screen is not resized on every Update.
    if (bitmap.width != entry.bitmapWidth || bitmap.height != entry.bitmapHeight)
    {
        TakeBitmapSize(entry, bitmap);
        SetFixedSize(entry.xWindow, 0, 0, entry.width, entry.height, false);
        XResizeWindow(display, entry.xWindow, entry.width, entry.height);
    }
    const std::string title = TitleOf(entry.window);
    if (title != entry.title)
    {
        entry.title = title;
        SetTitle(entry.xWindow, title);
    }
}

// The X window takes the bitmap's size, at most the screen's and at least 1 x 1 (X has no empty
// windows), and all of the bitmap is to be sent.
void X11Viewer::State::TakeBitmapSize(Shown& entry, const Platform::Headless::BackingBitmap& bitmap)
{
    const int screen = DefaultScreen(display);
    entry.bitmapWidth = bitmap.width;
    entry.bitmapHeight = bitmap.height;
    // For example, a 0 × 0 bitmap gives a 1 × 1 window, and one 3000 wide on a 1920-wide screen
    // gives 1920.
    entry.width = unsigned(std::clamp<long>(long(bitmap.width), 1L, long(DisplayWidth(display, screen))));
    entry.height = unsigned(std::clamp<long>(long(bitmap.height), 1L, long(DisplayHeight(display, screen))));
    entry.damage.assign(1, CGRectMake(0, 0, double(bitmap.width), double(bitmap.height)));
}

void X11Viewer::State::Note(id window, const std::vector<CGRect>& painted)
{
    // Paint in windows that are not shown is ignored.
    Shown* entry = Find(window);
    if (entry == nullptr)
        return;
    entry->damage.insert(entry->damage.end(), painted.begin(), painted.end());
    // For example, a 33rd rect turns the list into the single rect that bounds all 33.
    if (entry->damage.size() > kMaxDamageRects)
    {
        CGRect all = CGRectNull;
        for (const CGRect& r : entry->damage)
            all = CGRectUnion(all, r);
        entry->damage.assign(1, all);
    }
}

// Copies pixels [left, right) x [top, bottom) of the bitmap (top-left origin) into the X
// window, clipped to both.
void X11Viewer::State::Put(const Shown& entry, long left, long top, long right, long bottom)
{
    // Uses the bitmap's memory in place: the XImage is filled in by hand over it and nothing is
    // copied before XPutImage.
    const Platform::Headless::BackingBitmap bitmap = Platform::Headless::WindowBackingBitmap(entry.window);
    if (bitmap.pixels == nullptr)
        return;
    left = std::max(left, 0L);
    top = std::max(top, 0L);
    right = std::min({right, long(bitmap.width), long(entry.width)});
    bottom = std::min({bottom, long(bitmap.height), long(entry.height)});
    if (right <= left || bottom <= top)
        return;
    // The bitmap as it is: 32-bit pixels, B, G, R, A in memory, which a 24-bit true-colour
    // visual reads as its red, green and blue (the alpha byte is padding to it).
    XImage image = {};
    image.width = int(bitmap.width);
    image.height = int(bitmap.height);
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(bitmap.pixels);
    image.byte_order = LSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = LSBFirst;
    image.bitmap_pad = 32;
    image.depth = 24;
    image.bytes_per_line = int(bitmap.bytesPerRow);
    image.bits_per_pixel = 32;
    image.red_mask = 0xFF0000;
    image.green_mask = 0x00FF00;
    image.blue_mask = 0x0000FF;
    // XInitImage fills in the image's function pointers; when it rejects the layout, nothing is
    // drawn.
    if (XInitImage(&image) == 0)
        return;
    // Source and destination offsets are the same because window pixels map one to one onto bitmap
    // pixels.
    XPutImage(display, entry.xWindow, gc, &image, int(left), int(top), int(left), int(top), unsigned(right - left),
              unsigned(bottom - top));
}

void X11Viewer::State::SendDamage(Shown& entry)
{
    // Uses the bitmap's own height, not the window's. For example, in a bitmap 200 high, a rect
    // from y 10, 20 high, covers rows 170 to 190.
    const double height = double(entry.bitmapHeight);
    for (const CGRect& r : entry.damage)
    {
        if (CGRectIsNull(r) || CGRectIsEmpty(r))
            continue;
        // Base coordinates have their origin at the bottom left; the bitmap's rows go down.
        Put(entry, long(std::floor(r.origin.x)), long(height - std::ceil(r.origin.y + r.size.height)),
            long(std::ceil(r.origin.x + r.size.width)), long(height - std::floor(r.origin.y)));
    }
    entry.damage.clear();
}

void X11Viewer::State::Update()
{
    if (lost || !listening || updating)
        return;
    updating = true;
    // Events Xlib already holds are handled before the windows are reconciled.
    HandleEvents(QueuedAlready);
    if (!lost)
    {
        std::vector<id> tops;
        for (id window : Platform::Headless::WindowsInScreenOrder())
            if (Send<id>(window, Sel("parentWindow")) == nullptr)
                tops.push_back(window);
        // Walks backward because Forget erases from shown.
        for (size_t i = shown.size(); i-- > 0;)
            if (std::find(tops.begin(), tops.end(), shown[i].window) == tops.end())
                Forget(shown[i].xWindow);
        for (id window : tops)
        {
            if (Shown* entry = Find(window))
                Follow(*entry);
            else
                Show(window);
        }
        for (Shown& entry : shown)
            SendDamage(entry);
        XFlush(display);
        // Xlib may have read events while it sent: they would not wake the run loop.
        HandleEvents(QueuedAlready);
    }
    updating = false;
    // Runs after updating is cleared, so a loss found during the pass ends the viewer here.
    EndIfLost();
}

// ------------------------------------------------------------------------------------------

// QueuedAlready: the events Xlib has read; QueuedAfterFlush: also those waiting on the connection.
void X11Viewer::State::HandleEvents(int mode)
{
    Pool pool;
    // Stops as soon as the connection is lost. The pool frees objects autoreleased by the injected
    // input.
    while (!lost && XEventsQueued(display, mode) > 0)
    {
        XEvent event;
        XNextEvent(display, &event);
        Handle(event);
    }
}

void X11Viewer::State::ReadInput(int, void* info)
{
    State* state = static_cast<State*>(info);
    // Called when the descriptor is readable: QueuedAfterFlush also reads what is waiting on the
    // connection.
    state->HandleEvents(QueuedAfterFlush);
    state->EndIfLost();
}

void X11Viewer::State::Observe(id window, const std::vector<CGRect>& painted, void* info)
{
    State* state = static_cast<State*>(info);
    // A null window is a request to update; otherwise the rects are painted areas of that window.
    if (window != nullptr)
        state->Note(window, painted);
    else
        state->Update();
}

NSPoint X11Viewer::State::BasePoint(id window, int x, int y) const
{
    const CGRect content = ContentRectOf(window);
    // X counts y down from the window's top, while base coordinates count up from the bottom. For
    // example, X y 0 in a 200-high content area becomes 199.
    return CGPointMake(double(x), content.size.height - 1.0 - double(y));
}

int X11Viewer::State::ModifierRowOf(unsigned int keycode) const
{
    if (modifierMap == nullptr)
        return -1;
    // The map holds 8 rows of max_keypermod keycodes each. Keycode 0 marks an unused slot, so it
    // never matches.
    for (int row = 0; row < 8; ++row)
        for (int k = 0; k < modifierMap->max_keypermod; ++k)
            if (modifierMap->modifiermap[row * modifierMap->max_keypermod + k] == keycode && keycode != 0)
                return row;
    return -1;
}

void X11Viewer::State::Handle(XEvent& event)
{
    switch (event.type)
    {
    case Expose:
        // An exposed area is repainted straight from the bitmap, without going through the damage
        // list.
        if (const Shown* entry = LiveEntry(event.xexpose.window))
            Put(*entry, event.xexpose.x, event.xexpose.y, long(event.xexpose.x) + event.xexpose.width,
                long(event.xexpose.y) + event.xexpose.height);
        break;
    case ButtonPress:
    case ButtonRelease:
        HandleButton(event.xbutton, event.type == ButtonPress);
        break;
    case MotionNotify:
        HandleMotion(event);
        break;
    case EnterNotify:
    case LeaveNotify:
        HandleCrossing(event.xcrossing);
        break;
    case KeyPress:
    case KeyRelease:
        HandleKey(event.xkey, event.type == KeyPress);
        break;
    case FocusIn:
        if (const Shown* entry = LiveEntry(event.xfocus.window))
            Send<void>(entry->window, Sel("makeKeyWindow"));
        break;
    case ClientMessage:
        if (event.xclient.message_type == wmProtocols && event.xclient.format == 32 &&
            Atom(event.xclient.data.l[0]) == wmDeleteWindow)
            HandleClose(event.xclient.window);
        break;
    case MappingNotify:
        // Refreshes the mapping XLookupString uses. A modifier change also re-reads the map that
        // ModifierRowOf searches.
        XRefreshKeyboardMapping(&event.xmapping);
        if (event.xmapping.request == MappingModifier)
        {
            if (modifierMap != nullptr)
                XFreeModifiermap(modifierMap);
            modifierMap = XGetModifierMapping(display);
        }
        break;
    default:
        break;
    }
}

void X11Viewer::State::HandleButton(const XButtonEvent& event, bool press)
{
    const Shown* entry = LiveEntry(event.window);
    if (entry == nullptr)
        return;
    const NSPoint point = BasePoint(entry->window, event.x, event.y);
    const NSUInteger flags = ModifierFlagsOfState(event.state);
    // Resetting the last move means the next move is injected even at the same place.
    lastMove = Move();
    if (const NSUInteger type = MouseTypeOfButton(event.button, press); type != 0)
        Platform::Headless::InjectMouse(entry->window, point, type, 0, flags);
    else if (const double delta = WheelDeltaOfButton(event.button); press && delta != 0)
        Platform::Headless::InjectWheel(entry->window, point, delta, flags);
}

void X11Viewer::State::HandleMotion(XEvent& event)
{
    // Only the latest of a run of moves in the same window and state matters.
    while (XEventsQueued(display, QueuedAlready) > 0)
    {
        XEvent next;
        XPeekEvent(display, &next);
        if (next.type != MotionNotify || next.xmotion.window != event.xmotion.window ||
            next.xmotion.state != event.xmotion.state)
            break;
        XNextEvent(display, &event);
    }
    const XMotionEvent& motion = event.xmotion;
    if (const Shown* entry = LiveEntry(motion.window))
        InjectMove(entry->window, BasePoint(entry->window, motion.x, motion.y), motion.state);
}

void X11Viewer::State::InjectMove(id window, NSPoint point, unsigned int state)
{
    const NSUInteger type = MoveTypeOfState(state);
    // A move identical in window, type and place to the last one injected is dropped. This merges
    // the crossing and the motion that arrive together.
    if (lastMove.window == window && lastMove.type == type && lastMove.point.x == point.x &&
        lastMove.point.y == point.y)
        return;
    lastMove = {window, point, type};
    Platform::Headless::InjectMouse(window, point, type, 0, ModifierFlagsOfState(state));
}

void X11Viewer::State::HandleCrossing(const XCrossingEvent& event)
{
    // Crossings made by grabs are not moves of the pointer.
    if (event.mode != NotifyNormal)
        return;
    const Shown* entry = LiveEntry(event.window);
    if (entry == nullptr)
        return;
    const NSPoint point = BasePoint(entry->window, event.x, event.y);
    if (event.type == EnterNotify)
    {
        InjectMove(entry->window, point, event.state);
    }
    else
    {
        lastMove = Move();
        // Leaving a window sets only the mouse location, converted to screen coordinates, and
        // clears the last move so a re-entry is injected.
        Platform::Headless::MoveMouse(Send<NSPoint, NSPoint>(entry->window, Sel("convertBaseToScreen:"), point));
    }
}

void X11Viewer::State::HandleKey(XKeyEvent& event, bool press)
{
    const Shown* entry = LiveEntry(event.window);
    if (entry == nullptr)
        return;
    const NSUInteger flags = ModifierFlagsOfState(event.state);
    const unsigned short keyCode = static_cast<unsigned short>(event.keycode);
    if (const int row = ModifierRowOf(event.keycode); row >= 0)
    {
        // The X state is the one before the key; the event tells the one after it.
        if (const NSUInteger flag = ModifierFlagOfRow(row); flag != 0)
            Platform::Headless::InjectKey(entry->window, u"", u"", NSEventTypeFlagsChanged,
                                          press ? flags | flag : flags & ~flag, Platform::Headless::Delivery::Queued,
                                          keyCode);
        return;
    }
    const auto charactersOf = [](XKeyEvent& key) {
        char text[64];
        KeySym keysym = NoSymbol;
        const int length = XLookupString(&key, text, sizeof text, &keysym, nullptr);
        return KeyCharacters(keysym, std::string(text, size_t(std::max(length, 0))));
    };
    // Characters are taken twice: once with the full state, and once with Control, Mod1 and Mod4
    // cleared but Shift kept, for the characters ignoring modifiers. For example, Control+a gives
    // the control character 0x01 and then "a".
    const std::u16string characters = charactersOf(event);
    XKeyEvent plain = event;
    plain.state &= ~static_cast<unsigned int>(ControlMask | Mod1Mask | Mod4Mask);
    const std::u16string plainCharacters = charactersOf(plain);
    // A key that gives no characters either way is dropped.
    if (characters.empty() && plainCharacters.empty())
        return;
    Platform::Headless::InjectKey(entry->window, characters, plainCharacters,
                                  press ? NSEventTypeKeyDown : NSEventTypeKeyUp, flags,
                                  Platform::Headless::Delivery::Queued, keyCode);
}

void X11Viewer::State::HandleClose(Window xWindow)
{
    const Shown* entry = LiveEntry(xWindow);
    if (entry == nullptr)
        return;
    // Closing may deallocate the window or leave it visible when the close is refused. Only in the
    // first case is the X window destroyed now, rather than waiting for the next Update.
    Send<void>(entry->window, Sel("close"));
    // The window may be gone now: only its X window is looked at again.
    if (Shown* after = Find(xWindow); after != nullptr && !IsVisibleTopLevel(after->window))
        Forget(xWindow);
}

// ------------------------------------------------------------------------------------------

std::unique_ptr<X11Viewer> X11Viewer::Open(const char* displayName, std::string* reason)
{
    const auto unavailable = [reason](const std::string& why) {
        if (reason != nullptr)
            *reason = "no viewer available: " + why;
        return std::unique_ptr<X11Viewer>();
    };
    if (g_open != nullptr)
        return unavailable("a viewer is already open");
    // An empty name is treated as none, so Xlib uses DISPLAY, which is checked first to give a
    // clear reason.
    const char* name = displayName != nullptr && displayName[0] != '\0' ? displayName : nullptr;
    if (name == nullptr)
    {
        const char* variable = std::getenv("DISPLAY");
        if (variable == nullptr || variable[0] == '\0')
            return unavailable("no display (DISPLAY is not set)");
    }
    // The error handlers are process-wide and installed only once.
    static const bool handlersInstalled = [] {
        XSetErrorHandler(&PrintProtocolError);
        XSetIOErrorHandler(&NoteIOError);
        return true;
    }();
    (void)handlersInstalled;

    auto state = std::make_unique<State>();
    state->display = XOpenDisplay(name);
    if (state->display == nullptr)
        return unavailable(std::string("cannot open display \"") + XDisplayName(name) + "\"");
    Display* display = state->display;
    // The exit handler belongs to this display and receives the state, so a lost connection only
    // sets lost.
    XSetIOErrorExitHandler(display, &State::ConnectionLost, state.get());

    const int screen = DefaultScreen(display);
    XVisualInfo info = {};
    // Put hands over the bitmap as 32-bit pixels with exactly these masks, so any other visual is
    // refused.
    if (XMatchVisualInfo(display, screen, 24, TrueColor, &info) == 0 || info.red_mask != 0xFF0000 ||
        info.green_mask != 0x00FF00 || info.blue_mask != 0x0000FF)
        return unavailable("the display has no 24-bit true-colour visual");
    state->visual = info.visual;
    state->colormap = XCreateColormap(display, RootWindow(display, screen), info.visual, AllocNone);
    // A GC for drawables of the visual's depth, which the root window need not have.
    const Pixmap pixmap = XCreatePixmap(display, RootWindow(display, screen), 1, 1, 24);
    state->gc = XCreateGC(display, pixmap, 0, nullptr);
    XFreePixmap(display, pixmap);
    state->wmProtocols = XInternAtom(display, "WM_PROTOCOLS", False);
    state->wmDeleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    state->netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    state->utf8String = XInternAtom(display, "UTF8_STRING", False);
    state->modifierMap = XGetModifierMapping(display);
    // A held key repeats its press alone, as the platform's key repeat does.
    XkbSetDetectableAutoRepeat(display, True, nullptr);
    // The connection may already have been lost during the setup requests above.
    if (state->lost)
        return unavailable("the display connection was lost");

    std::unique_ptr<X11Viewer> viewer(new X11Viewer(std::move(state)));
    // The viewer is registered before Listen, so a second Open is refused from here on.
    g_open = viewer.get();
    viewer->m_state->Listen();
    // The first Update shows the windows that are already visible.
    viewer->Update();
    return viewer;
}

X11Viewer::X11Viewer(std::unique_ptr<State> state) : m_state(std::move(state))
{
}

X11Viewer::~X11Viewer()
{
    // The state goes first, which stops listening and closes the display; only then is the viewer
    // unregistered.
    m_state.reset();
    if (g_open == this)
        g_open = nullptr;
}

bool X11Viewer::IsConnected() const
{
    return !m_state->lost;
}

void X11Viewer::Update()
{
    m_state->Update();
}

void X11Viewer::Synchronize()
{
    State& s = *m_state;
    if (s.lost || !s.listening)
        return;
    // Each round is a full round trip, followed by handling whatever it brought in. The loop ends
    // when a round brings nothing or after 16 rounds.
    for (int round = 0; round < 16 && !s.lost; ++round)
    {
        XSync(s.display, False);
        if (s.lost || XEventsQueued(s.display, QueuedAlready) == 0)
            break;
        s.HandleEvents(QueuedAlready);
        XFlush(s.display);
    }
    s.EndIfLost();
}

unsigned long X11Viewer::XWindowOf(id window) const
{
    const State::Shown* entry = m_state->Find(window);
    // 0 means the window is not mirrored.
    return entry != nullptr ? entry->xWindow : 0;
}

size_t X11Viewer::WindowCount() const
{
    return m_state->shown.size();
}

} // namespace Platform::X11Viewer
