#pragma once

#include "Tavro/GUI/IEvent.h"
#include "Tavro/GUI/INativeEvent.h"

namespace Tavro::GUI::Private {

// An event with no native message: its native face answers nil and null and CallDefault does
// nothing. GUI thread.
class CDummyEvent : public virtual IEvent, public virtual INativeEvent
{
public:
    CDummyEvent() = default;
    CDummyEvent(const CDummyEvent&) = delete;
    CDummyEvent& operator=(const CDummyEvent&) = delete;

    const INativeEvent& GetNativeEvent() const override { return *this; }

    void CallDefault(Class) const override {}
    id GetObject() const override { return nil; }
    SEL GetSelector() const override { return nullptr; }
    id GetNSEvent() const override { return nil; }
    const void* GetData() const override { return nullptr; }
};

} // namespace Tavro::GUI::Private
