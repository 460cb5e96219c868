#pragma once

#include "Tavro/GUI/OSX/COSXNativeEvent.h"

namespace Tavro::GUI::Private {

// A message with one NSEvent argument (mouse, key, wheel and tracking messages). An argument
// that is not an NSEvent is stored as nil. GUI thread.
class COSXNativeNSEvent : public COSXNativeEvent
{
public:
    COSXNativeNSEvent(id receiver, SEL selector, id event);

    // Sends the selector with the event; nothing at all without an event.
    void CallDefault(Class superclass) const override;
    id GetNSEvent() const override { return m_event; }

private:
    id m_event;
};

} // namespace Tavro::GUI::Private
