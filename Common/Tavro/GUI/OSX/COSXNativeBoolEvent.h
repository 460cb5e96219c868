#pragma once

#include "Tavro/GUI/OSX/COSXNativeEvent.h"

namespace Tavro::GUI::Private {

// A message with one BOOL argument (setEnabled:). GUI thread.
class COSXNativeBoolEvent : public COSXNativeEvent
{
public:
    COSXNativeBoolEvent(id receiver, SEL selector, BOOL value) : COSXNativeEvent(receiver, selector), m_value(value) {}

    // Sends the selector with the value.
    void CallDefault(Class superclass) const override;
    BOOL GetValue() const { return m_value; }

private:
    BOOL m_value;
};

} // namespace Tavro::GUI::Private
