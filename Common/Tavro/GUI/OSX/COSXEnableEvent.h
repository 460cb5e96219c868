#pragma once

#include "Tavro/GUI/IEnableEvent.h"
#include "Tavro/GUI/OSX/COSXNativeBoolEvent.h"

namespace Tavro::GUI::Private {

// setEnabled: seen as an IEnableEvent. The source must outlive the event. GUI thread.
class COSXEnableEvent : public virtual IEnableEvent
{
public:
    explicit COSXEnableEvent(const COSXNativeBoolEvent& source) : m_source(&source) {}
    COSXEnableEvent(const COSXEnableEvent&) = delete;
    COSXEnableEvent& operator=(const COSXEnableEvent&) = delete;

    const INativeEvent& GetNativeEvent() const override { return *m_source; }
    // The argument of setEnabled:.
    bool IsEnabled() const override { return m_source->GetValue() != NO; }

private:
    const COSXNativeBoolEvent* m_source;
};

} // namespace Tavro::GUI::Private
