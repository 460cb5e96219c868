/*
 * Forwards the platform services declared in GUIUtils.h to OSXGUIUtils. Windows and views that
 * belong to toolkit objects are routed through their IWindow or IWidget, so those objects' stored
 * state and events stay in step; all others are handled natively.
 */
#include "Tavro/GUI/OSX/GUIUtils.h"

#include "Tavro/Core/ICommand.h"
#include "Tavro/GUI/IWidget.h"
#include "Tavro/GUI/IWindow.h"
#include "Tavro/GUI/OSX/OSXCasts.h"
#include "Tavro/GUI/OSX/OSXColorsAndText.h"
#include "Tavro/GUI/OSX/OSXCursors.h"
#include "Tavro/GUI/OSX/OSXMessageBoxes.h"
#include "Tavro/GUI/OSX/OSXViews.h"
#include "Tavro/GUI/OSX/OSXWindows.h"
#include "Tavro/GUI/OSX/RuntimeClasses.h"

namespace Tavro::GUI {

unsigned GetSystemColor(int kind)
{
    // Keeps only the low 24 bits of the native answer, so for example 0x80FF8040 becomes
    // 0x00FF8040 and the top byte never reaches callers.
    return OSXGUIUtils::GetSystemColor(kind) & 0xFFFFFFu;
}

void* GetSystemCursor(int kind)
{
    return OSXGUIUtils::CreateSystemCursor(kind);
}

void* LoadNamedCursor(const char* /*name*/)
{
    return OSXGUIUtils::GetNullCursor();
}

Core::C2DPoint GetMouseScreenPosition()
{
    return OSXGUIUtils::GetMouseScreenPosition();
}

void SetNativeCursor(void* cursor)
{
    OSXGUIUtils::SetCurrentCursor(cursor);
}

void* GetCurrentNativeCursor()
{
    return OSXGUIUtils::GetCurrentCursor();
}

void ShowErrorMessage(void* /*owner*/, const char* text, const char* title)
{
    OSXGUIUtils::ShowErrorBox(text, title);
}

void ShowWarningMessage(void* /*owner*/, const char* text, const char* title)
{
    OSXGUIUtils::ShowWarningBox(text, title);
}

void ShowInfoMessage(void* /*owner*/, const char* text, const char* title)
{
    OSXGUIUtils::ShowInfoBox(text, title);
}

bool IsWindowOpaque(void* window)
{
    // A window with an owning IWindow is answered by its IsTransparent, so its rule wins over the
    // raw alpha value.
    if (IWindow* registered = OSXGUIUtils::GetWindowInterface(window))
        return !registered->IsTransparent();
    return OSXGUIUtils::IsWindowOpaque(window);
}

void SetWindowOpacity(void* window, float opacity)
{
    // Going through SetOpacity keeps the owner's stored opacity and its opacity-changed event
    // consistent with the native alpha.
    if (IWindow* registered = OSXGUIUtils::GetWindowInterface(window))
        registered->SetOpacity(opacity);
    else
        OSXGUIUtils::SetWindowAlpha(window, opacity);
}

void SetNativeParent(void* child, void* parent)
{
    IWidget* childWidget = FindViewWidget(static_cast<id>(OSXGUIUtils::AsView(child)));
    IWidget* parentWidget = FindViewWidget(static_cast<id>(OSXGUIUtils::AsView(parent)));
    // Both pointers must be views with widgets; if either is not a view or has no widget, the move
    // is done natively.
    if (childWidget != nullptr && parentWidget != nullptr)
        childWidget->SetParent(*parentWidget);
    else
        OSXGUIUtils::SetViewParent(child, parent);
}

void ScreenToViewPoint(void* view, Core::C2DPoint& point)
{
    OSXGUIUtils::ScreenToView(view, point);
}

void RunLoopTimerCallback(void* /*timer*/, void* info)
{
    // info carries the timer's ICommand, and a null info makes the tick do nothing.
    if (info != nullptr)
        static_cast<Core::ICommand*>(info)->Execute();
}

} // namespace Tavro::GUI
