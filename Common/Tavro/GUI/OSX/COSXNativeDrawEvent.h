#pragma once

#include "Tavro/GUI/OSX/COSXNativeEvent.h"

namespace Tavro::GUI::Private {

// drawRect: with its rectangle (native coordinates). GUI thread.
class COSXNativeDrawEvent : public COSXNativeEvent
{
public:
    COSXNativeDrawEvent(id receiver, SEL selector, const CGRect& rect)
        : COSXNativeEvent(receiver, selector),
          m_rect(rect)
    {
    }

    // Sends the selector with the rectangle.
    void CallDefault(Class superclass) const override;
    // The CGRect.
    const void* GetData() const override { return &m_rect; }

private:
    CGRect m_rect;
};

} // namespace Tavro::GUI::Private
