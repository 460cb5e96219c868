#pragma once

#include "Tavro/GUI/IPositionEvent.h"
#include "Tavro/GUI/OSX/CDummyEvent.h"

namespace Tavro::GUI::Private {

// A view's frame moved. Keeps the new frame origin in native coordinates, but GetPosition
// answers (0, 0) without reading it: receivers ask the widget for its position. GUI thread.
class COSXPositionEvent : public virtual IPositionEvent
{
public:
    explicit COSXPositionEvent(const CGPoint& origin) : m_origin(origin) {}
    COSXPositionEvent(const COSXPositionEvent&) = delete;
    COSXPositionEvent& operator=(const COSXPositionEvent&) = delete;

    const INativeEvent& GetNativeEvent() const override { return m_dummy; }
    Core::C2DPoint GetPosition() const override { return Core::C2DPoint(0, 0); }
    // The stored origin (native coordinates, lower-left origin).
    const CGPoint& GetNativeOrigin() const { return m_origin; }

private:
    CDummyEvent m_dummy;
    CGPoint m_origin;
};

} // namespace Tavro::GUI::Private
