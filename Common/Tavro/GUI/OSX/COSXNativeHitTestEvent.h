#pragma once

#include "Tavro/GUI/OSX/COSXNativeEvent.h"

namespace Tavro::GUI::Private {

// hitTest: with its point; the answer is nil until CallDefault or a handler sets it, and the
// producer returns it to the native side. GUI thread.
class COSXNativeHitTestEvent : public COSXNativeEvent
{
public:
    COSXNativeHitTestEvent(id receiver, SEL selector, const CGPoint& point)
        : COSXNativeEvent(receiver, selector),
          m_point(point)
    {
    }

    // Sends the selector with the point and stores the view answered.
    void CallDefault(Class superclass) const override;
    // The CGPoint.
    const void* GetData() const override { return &m_point; }

    id GetResult() const { return m_result; }
    void SetResult(id result) const { m_result = result; }

private:
    CGPoint m_point;
    mutable id m_result = nil;
};

} // namespace Tavro::GUI::Private
