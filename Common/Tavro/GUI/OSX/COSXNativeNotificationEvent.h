#pragma once

#include "Tavro/GUI/OSX/COSXNativeEvent.h"

namespace Tavro::GUI::Private {

// A message with one NSNotification argument (the text-field notifications). GUI thread.
class COSXNativeNotificationEvent : public COSXNativeEvent
{
public:
    COSXNativeNotificationEvent(id receiver, SEL selector, id notification)
        : COSXNativeEvent(receiver, selector),
          m_notification(notification)
    {
    }

    // Sends the selector with the notification.
    void CallDefault(Class superclass) const override;
    id GetNotification() const { return m_notification; }

private:
    id m_notification;
};

} // namespace Tavro::GUI::Private
