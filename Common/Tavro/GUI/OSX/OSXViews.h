#pragma once

// Native views: their owners, state, focus, hierarchy, size and position. Framework
// coordinates are integers with the origin at the top-left corner of the view (of screen 0
// for screen points). A nil or wrong object does nothing and answers false, nil, (0,0) or
// empty. Main thread only.

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/C2DRectangle.h"
#include "Tavro/Core/C2DSize.h"

namespace Tavro::GUI {
class CWidgetBase;
} // namespace Tavro::GUI

namespace Tavro::GUI::OSXGUIUtils {

// The framework widget stored in a native view's owner instance variable (nothing for nil;
// null clears it).
void SetViewOwner(void* view, CWidgetBase* owner);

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
// Framework view coordinates to framework screen coordinates and back.
void ViewToScreen(void* view, Core::C2DPoint& point);
Core::C2DPoint GetViewScreenPosition(void* view);
void ScreenToView(void* view, Core::C2DPoint& point);

} // namespace Tavro::GUI::OSXGUIUtils
