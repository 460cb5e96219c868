/*
 * Forwards the platform-neutral widget queries to the macOS helpers, passing each widget's native
 * window or view.
 */
#include "Tavro/GUI/WidgetFunctions.h"

#include "Tavro/GUI/IWidget.h"
#include "Tavro/GUI/OSX/OSXGUIUtils.h"

namespace Tavro::GUI {

bool IsInKeyWindow(IWidgetBase& widget)
{
    return OSXGUIUtils::IsKeyWindow(widget.GetNativeWindow());
}

void WidgetToScreen(IWidget& widget, Core::C2DPoint& point)
{
    OSXGUIUtils::ViewToScreen(widget.GetNativeHandle(), point);
}

} // namespace Tavro::GUI
