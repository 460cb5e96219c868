#pragma once

#include "Tavro/GUI/IObject.h"

namespace Tavro::Core {
class C2DRectangle;
}

namespace Tavro::GUI {

// What native and window-less widgets share: mouse-over, hit test, invalidation, cursor and
// the position in the hosting native widget. Threads: the GUI thread; no lock.
class IWidgetBase : public virtual IObject
{
public:
    // The display state of light widgets, and the index of skin state pictures.
    enum EWidgetState : int
    {
        kDisabled = 0,
        kNormal = 1,
        kFocused = 2,
        kMouseOver = 3
    };

    // Take the keyboard focus when the mouse enters; initially false.
    virtual void SetAutoFocus(bool autoFocus) = 0;
    virtual bool IsAutoFocus() const = 0;

    // Whether the pointer is over the widget (kept by the mouse-enter and -leave handling).
    virtual bool IsMouseOver() const = 0;
    // Whether a point in widget coordinates hits the widget.
    virtual bool HitTest(const Core::C2DPoint& point) const = 0;
    // An argument event of the widget carrying a point.
    virtual Core::TArgEventProvider<const Core::C2DPoint&>& GetPointEventProvider() = 0;
    // Fired after the mouse-over flag changed.
    virtual Core::IEventProvider& GetMouseOverChangedEvent() const = 0;
    // Take part in mouse hit testing; initially true.
    virtual void SetMouseSensitive(bool sensitive) = 0;
    virtual bool IsMouseSensitive() const = 0;

    // Schedules a repaint of a rectangle in widget coordinates.
    virtual void InvalidateRect(const Core::C2DRectangle& rectangle) = 0;
    // Schedules a repaint of the whole widget.
    virtual void Invalidate() = 0;

    // Keeps a clone of the cursor, releasing the previous clone; the caller keeps the one it
    // passed. Null: no cursor of its own.
    virtual void SetCursor(const ICursor* cursor) = 0;
    // The kept clone, or null.
    virtual ICursor* GetCursor() const = 0;

    // The position in the hosting native widget: a native widget's position in its parent, a
    // light widget's position summed with its light parents'.
    virtual Core::C2DPoint GetHostPosition() const = 0;
};

} // namespace Tavro::GUI
