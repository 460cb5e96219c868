#pragma once

#include "Tavro/DataModel/GUIWidgets/CMouseCoordinatesMouseControl.h"
#include "Tavro/DataModel/GUIWidgets/CParamGesture.h"

namespace Tavro::DataModel::GUIWidgets {

class CGUIXYZoomSelector;

// The mouse input of the XY zoom selector, on top of the mouse-coordinates mapping of X and Y
// (pointer moves and drags inside the pad): a left drag spans a rubber band from the press to
// the pointer (unclamped, inclusive corners); the release, clamped to the pixels the whole
// parameter range occupies in the current view, sets the X and Y zooms so that the band fills
// the view and the offsets so that its centre becomes the view's centre (nothing computed on a
// pad of width or height 1 or less), then hides the band. The four zoom and offset controls are
// held in one gesture each from press to release. A right click or an Option-click resets the
// four, one gesture each. A handler ends only the gestures it began (see CParamGesture).
//
// The owner and the controls it holds must outlive the control. Main thread; no lock.
class CGUIXYZoomSelectorMouseControl : public CMouseCoordinatesMouseControl
{
public:
    CGUIXYZoomSelectorMouseControl(GUI::IMouseTarget* next, CGUIXYZoomSelector& owner);
    ~CGUIXYZoomSelectorMouseControl() override;

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;
    void OnRightButtonUp(const GUI::IMouseEvent& event) override;
    void OnMouseDrag(const GUI::IMouseEvent& event) override;

    bool IsSelecting() const { return m_Selecting; }

private:
    // Begins (or ends) the gestures on the zoom and offset controls (see CParamGesture).
    static void BeginFour(CParamGesture (&gestures)[4]);
    static void EndFour(CParamGesture (&gestures)[4]);
    void ResetFour();
    // The zoom and offsets for a band from the press point to a release point.
    void Zoom(Core::C2DPoint release);

    CGUIXYZoomSelector* m_Owner;
    Core::C2DPoint m_Press{0, 0};
    bool m_Selecting = false;
    // The gestures of the selection and of the right button on the x zoom, y zoom, x offset
    // and y offset controls.
    CParamGesture m_SelectionGestures[4];
    CParamGesture m_ResetGestures[4];
};

} // namespace Tavro::DataModel::GUIWidgets
