#pragma once

// The toolkit's thin layer over the windowing framework: free functions taking native objects
// as opaque pointers. Framework coordinates are integers with the origin at the top-left
// corner; native ones are doubles with the origin at the bottom-left corner of screen 0.
// Main thread only.

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/ICommand.h"
#include "Platform/Foundation/ObjCRuntime.h"
#include "Tavro/Core/C2DRectangle.h"
#include "Tavro/Core/C2DSize.h"
#include "Tavro/Core/CCharString.h"

namespace Tavro::GUI {
class CWidgetBase;
class CWindowBase;
class IWindow;
} // namespace Tavro::GUI

namespace Tavro::GUI::OSXGUIUtils {

// The instance variable of the toolkit's window classes that holds the owning CWindowBase*.
inline constexpr const char* kWindowBaseMemberName = "m_GUIWindowBaseMember";

// Casts: the object when it is not nil and of the class, else nil.
void* AsWindow(void* object);
void* AsView(void* object);
void* AsEvent(void* object);
void* AsCursor(void* object);
void* AsFont(void* object);
void* AsButton(void* object);
void* AsPopUpButton(void* object);

// Cursors. Kinds: 1 pointing hand, 2 crosshair, 4 resize up, 5 and 6 resize left-right,
// 7 resize up-down, 10 not allowed, 12 I-beam, 13 open hand, any other the arrow.
void* GetSystemCursor(int kind);      // not retained
void* CreateSystemCursor(int kind);   // retained once, for a CCursor to adopt
void* GetCurrentCursor();
void SetCurrentCursor(void* cursor);
void* GetNullCursor();

// Modal message boxes with one button; a null text or title shows as empty.
// Styles: 0 warning, 1 information, 2 error.
void ShowMessageBox(const char* text, const char* title, int style);
void ShowErrorBox(const char* text, const char* title);
void ShowWarningBox(const char* text, const char* title);
void ShowInfoBox(const char* text, const char* title);

// System colours packed as red | green << 8 | blue << 16: kind 0 the text colour, kinds 1
// and 2 the text background colour, any other kind 0.
unsigned GetSystemColor(int kind);
// A calibrated RGB colour, retained once (the caller releases it).
void* CreateColor(unsigned char red, unsigned char green, unsigned char blue);
// A new string (empty for null), owned by the caller.
void* CreateString(const char* utf8);
// Sets the title of a native button (empty for null); nothing for nil.
void SetButtonTitle(void* button, const char* utf8);

// The default notification centre: the observer gets the selector (with the notification)
// for every notification of the name that the object posts, until it is removed again.
void AddNotificationObserver(void* observer, SEL selector, const char* name, void* object);
void RemoveNotificationObserver(void* observer, const char* name, void* object);

// The mouse in framework screen coordinates (top-left of screen 0).
Core::C2DPoint GetMouseScreenPosition();

// A new "COSXActionTarget": its onAction: executes the command (not owned).
void* CreateActionTarget(Core::ICommand* command);
// The subclass of a view class whose isFlipped answers YES (made once per image).
Class GetFlippedClass(Class superclass);

// Loads the application object.
void LoadApplication();
// The calling thread's NSThread (not retained), the thread a widget or window binds its
// thread invoker to.
void* GetCurrentThread();

// Owner links: the framework object stored in a native window's or view's instance variable
// (nothing for nil; null clears it). GetWindowOwner answers null when there is none.
void SetWindowOwner(void* window, CWindowBase* owner);
CWindowBase* GetWindowOwner(void* window);
// The owner's IWindow face; null when the window has no owner (or is not a window).
IWindow* GetWindowInterface(void* window);
void SetViewOwner(void* view, CWidgetBase* owner);

// Windows. A nil or wrong object does nothing and answers false, nil, (0,0) or empty.
bool IsKeyWindow(void* window);
void* GetParentWindow(void* window);
bool IsWindowOpaque(void* window);
bool IsWindowVisible(void* window);
void SetWindowTitle(void* window, const char* utf8);
void GetWindowTitle(void* window, Core::CCharString& title);
void SetWindowAlpha(void* window, float alpha);
void MakeKeyWindow(void* window);
void MakeKeyAndOrderFront(void* window);
void ShowWindow(void* window, bool show);
void CloseWindow(void* window);
void RaiseWindowAboveAll(void* window);
Core::C2DSize GetWindowFrameSize(void* window);
// Native coordinates: size rounded, origin truncated.
Core::C2DRectangle GetWindowContentRect(void* window);
Core::C2DSize GetWindowContentSize(void* window);
// Keeps the top edge.
void SetWindowSize(void* window, const Core::C2DSize& size);
void SetWindowPosition(void* window, const Core::C2DPoint& position);
void MoveWindow(void* window, const Core::C2DPoint& offset);
// Window coordinates (top-left of the frame) to framework screen coordinates and back.
void WindowToScreen(void* window, Core::C2DPoint& point);
void ScreenToWindow(void* window, Core::C2DPoint& point);
Core::C2DPoint GetWindowPosition(void* window);
void SetWindowEnabled(void* window, bool enabled);
// A rectangle of framework screen coordinates as a native screen rectangle (origin at its
// lower-left corner), flipped against the height of the first screen.
CGRect ScreenRectToNativeRect(const Core::C2DRectangle& rect);

// Views. A nil or wrong object does nothing and answers false, nil, (0,0) or empty.
void* GetViewWindow(void* view);
void* GetParentView(void* view);
bool IsViewOpaque(void* view);
bool IsViewReallyVisible(void* view);
void ShowView(void* view, bool show);
void SetViewEnabled(void* view, bool enabled);
bool ViewHasFocus(void* view);
void SetViewFocus(void* view);
void InvalidateView(void* view);
void InvalidateViewRect(void* view, const Core::C2DRectangle& rect);
// The view (the view itself or one of its subviews) hit at a point of the view's own
// framework coordinates; nil when the point misses it.
void* ViewHitTest(void* view, const Core::C2DPoint& point);
void BringViewToFront(void* view);
void PlaceViewAbove(void* view, void* sibling);
void RemoveView(void* view);
// Moves the view under a new superview, keeping its position in the parent.
void SetViewParent(void* view, void* parent);
Core::C2DSize GetViewSize(void* view);
Core::C2DRectangle GetViewClientRect(void* view);
Core::C2DPoint GetViewPositionInParent(void* view);
void SetViewPosition(void* view, const Core::C2DPoint& position);
void MoveView(void* view, const Core::C2DPoint& offset);
// Keeps the top-left corner; the top view resizes its window so that the content gets the
// size. Foreign subviews of a non-flipped foreign view keep their distance from the top edge.
void SetViewSize(void* view, const Core::C2DSize& size);
// A rectangle in the view's framework coordinates as a native rectangle of the view: origin
// at its lower-left corner, flipped against the view's height, unless the view is flipped.
// A nil or wrong view passes the values unchanged.
CGRect ViewRectToNativeRect(void* view, const Core::C2DRectangle& rect);
// A native point of the view as a point of its framework coordinates: x truncated, y flipped
// against the view's height (y' = int(max(H - 1, 0) - y)) unless the view is flipped. A nil
// or wrong view only truncates.
Core::C2DPoint NativePointToViewPoint(void* view, CGPoint point);
// Framework view coordinates to framework screen coordinates and back.
void ViewToScreen(void* view, Core::C2DPoint& point);
Core::C2DPoint GetViewScreenPosition(void* view);
void ScreenToView(void* view, Core::C2DPoint& point);

} // namespace Tavro::GUI::OSXGUIUtils
