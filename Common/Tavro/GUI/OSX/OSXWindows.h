#pragma once

// Native windows: their owners, state, title, size and position. Framework coordinates are
// integers with the origin at the top-left corner of screen 0. A nil or wrong object does
// nothing and answers false, nil, (0,0) or empty. Main thread only.

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/C2DRectangle.h"
#include "Tavro/Core/C2DSize.h"
#include "Tavro/Core/CCharString.h"

namespace Tavro::GUI {
class CWindowBase;
class IWindow;
} // namespace Tavro::GUI

namespace Tavro::GUI::OSXGUIUtils {

// The instance variable of the toolkit's window classes that holds the owning CWindowBase*.
inline constexpr const char* kWindowBaseMemberName = "m_GUIWindowBaseMember";

// Owner links: the framework object stored in a native window's instance variable (nothing
// for nil; null clears it). GetWindowOwner answers null when there is none.
void SetWindowOwner(void* window, CWindowBase* owner);
CWindowBase* GetWindowOwner(void* window);
// The owner's IWindow face; null when the window has no owner (or is not a window).
IWindow* GetWindowInterface(void* window);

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

} // namespace Tavro::GUI::OSXGUIUtils
