#pragma once

#include "Tavro/GUI/OSX/COSXNativeEvent.h"

namespace Tavro::GUI::Private {

// A question without argument answered with a BOOL (acceptsFirstResponder, isOpaque, ...). The
// answer is NO until CallDefault or a handler sets it; the producer returns it. GUI thread.
class COSXNativeBoolReturnEvent : public COSXNativeEvent
{
public:
    COSXNativeBoolReturnEvent(id receiver, SEL selector) : COSXNativeEvent(receiver, selector) {}

    // Sends the selector and stores the answer.
    void CallDefault(Class superclass) const override;

    BOOL GetResult() const { return m_result; }
    void SetResult(BOOL result) const { m_result = result; }

private:
    mutable BOOL m_result = NO;
};

} // namespace Tavro::GUI::Private
