#pragma once

#include "Tavro/GUI/IWindowCreateEvent.h"
#include "Tavro/GUI/OSX/CDummyEvent.h"

namespace Tavro::GUI::Private {

// A native peer was just created in this rectangle. GUI thread.
class COSXOpenEvent : public virtual IWindowCreateEvent
{
public:
    explicit COSXOpenEvent(const Core::C2DRectangle& rect) : m_rect(rect) {}
    COSXOpenEvent(const COSXOpenEvent&) = delete;
    COSXOpenEvent& operator=(const COSXOpenEvent&) = delete;

    const INativeEvent& GetNativeEvent() const override { return m_dummy; }
    Core::C2DRectangle GetRect() const override { return m_rect; }

private:
    CDummyEvent m_dummy;
    Core::C2DRectangle m_rect;
};

} // namespace Tavro::GUI::Private
