#pragma once

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/IEnable.h"
#include "Tavro/Core/TArgEventProvider.h"
#include "Tavro/GUI/GUIForward.h"
#include "Tavro/Graphics/I2DSize.h"

namespace Tavro::Core {
class IEventProvider;
}

namespace Tavro::GUI {

// What windows and widgets share: enabled state, size, visibility, position, focus, opacity
// and the events of the object.
//
// A GUI object exists before its native peer: until the peer is created every operation acts
// on stored state and answers it; creation applies that state to the peer, which from then on
// is the truth for position, size, visibility and focus. Every setter compares with the
// stored value and fires its event only on a real change.
//
// Event providers returned by the getters belong to the object and live as long as it. A
// native handle is a pointer to a native object (a view or a window) carried as an opaque
// pointer and never released by the caller.
//
// Threads: the thread that created the object's native peer (the GUI thread); no lock.
class IObject : public virtual Core::IEnable, public virtual Graphics::I2DSize
{
public:
    // The native window that holds the object (for a window: its parent window); null when
    // there is none.
    virtual void* GetNativeWindow() const = 0;

    // Sets the visibility flag; on a change applies it natively and fires the
    // visibility-changed event.
    virtual void Show(bool show) = 0;
    // The object's own visibility flag, initially true.
    virtual bool IsVisible() const = 0;
    // Visible and not hidden through any ancestor (a light widget: its own flag and its
    // host's real visibility).
    virtual bool IsReallyVisible() const = 0;
    // Fired after the visibility flag changed.
    virtual Core::IEventProvider& GetVisibilityChangedEvent() const = 0;

    // Places the object at this position (top-left corner, parent's coordinates, pixels).
    virtual void SetPosition(const Core::C2DPoint& position) = 0;
    // Adds the offset to the position.
    virtual void Move(const Core::C2DPoint& offset) = 0;
    // The position in the parent.
    virtual Core::C2DPoint GetPosition() const = 0;
    // Puts the object on top of the z-order among its siblings.
    virtual void BringToFront() = 0;
    // True when what lies behind the object shows through it.
    virtual bool IsTransparent() const = 0;

    // true: takes the keyboard focus; false: gives it up if the object has it.
    virtual void SetFocus(bool focus) = 0;
    // Whether the object holds the keyboard focus.
    virtual bool HasFocus() const = 0;
    // Fired after the focus was gained or lost.
    virtual Core::IEventProvider& GetFocusChangedEvent() const = 0;

    // Opacity from 0 (invisible) to 1 (opaque); on a change repaints and fires the
    // opacity-changed event.
    virtual void SetOpacity(float opacity) = 0;
    // Initially 1.
    virtual float GetOpacity() const = 0;
    // Fired after the opacity changed.
    virtual Core::IEventProvider& GetOpacityChangedEvent() const = 0;

    // Sees the events of the object after the object's own handling. The events are values
    // valid only during the notification.
    virtual Core::TArgEventProvider<const IEvent&>& GetEventProvider() = 0;
};

} // namespace Tavro::GUI
