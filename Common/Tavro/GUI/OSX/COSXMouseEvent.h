#pragma once

#include "Tavro/GUI/IMouseEvent.h"
#include "Tavro/GUI/OSX/COSXNativeNSEvent.h"

namespace Tavro::GUI::Private {

// A mouse message seen as an IMouseEvent. The button states are the producer's; the position
// is the pointer in the receiving view, top-left origin. The source must outlive the event.
// GUI thread.
class COSXMouseEvent : public virtual IMouseEvent
{
public:
    COSXMouseEvent(const COSXNativeNSEvent& source, bool rightDown, bool leftDown, bool otherDown)
        : m_source(&source),
          m_rightDown(rightDown),
          m_leftDown(leftDown),
          m_otherDown(otherDown)
    {
    }
    COSXMouseEvent(const COSXMouseEvent&) = delete;
    COSXMouseEvent& operator=(const COSXMouseEvent&) = delete;

    const INativeEvent& GetNativeEvent() const override { return *m_source; }
    // (0, 0) without an NSEvent or when the receiver is not a view; otherwise the event's
    // window location converted into the view, flipped against the view's frame height unless
    // the view is flipped (y' = max(H - 1, 0) - y), both coordinates truncated.
    Core::C2DPoint GetPosition() const override;
    bool IsModifierKeyDown(int modifier) const override;
    // 0 left, 1 right, 2 other; false for anything else and without an NSEvent.
    bool IsButtonDown(int button) const override;
    bool IsAnyButtonDown() const override;

private:
    const COSXNativeNSEvent* m_source;
    bool m_rightDown;
    bool m_leftDown;
    bool m_otherDown;
};

} // namespace Tavro::GUI::Private
