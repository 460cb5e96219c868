#pragma once

#include "Tavro/GUI/IEvent.h"
#include "Tavro/GUI/INativeEvent.h"

namespace Tavro::GUI::Private {

// A native message without argument or result (dealloc, viewDidHide, a window's
// becomeKeyWindow, ...), and the base of the native event classes: the receiver and the
// selector. Built on the producer's stack for one dispatch; nothing allocated. GUI thread.
class COSXNativeEvent : public virtual IEvent, public virtual INativeEvent
{
public:
    COSXNativeEvent(id receiver, SEL selector) : m_receiver(receiver), m_selector(selector) {}
    COSXNativeEvent(const COSXNativeEvent&) = delete;
    COSXNativeEvent& operator=(const COSXNativeEvent&) = delete;

    // Its own INativeEvent face.
    const INativeEvent& GetNativeEvent() const override { return *this; }

    // Sends the selector alone to the superclass's implementation.
    void CallDefault(Class superclass) const override;
    id GetObject() const override { return m_receiver; }
    SEL GetSelector() const override { return m_selector; }
    // nil: only the NSEvent-carrying messages have one.
    id GetNSEvent() const override { return nil; }
    // Null: only draw and hit-test messages carry data.
    const void* GetData() const override { return nullptr; }

protected:
    // The pair for a super call, or false when the selector or the superclass is missing or
    // the superclass does not answer the selector.
    bool MakeSuper(Class superclass, objc_super& super) const;

private:
    id m_receiver;
    SEL m_selector;
};

} // namespace Tavro::GUI::Private
