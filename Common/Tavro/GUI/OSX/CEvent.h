#pragma once

#include "Tavro/GUI/IEvent.h"

namespace Tavro::GUI::Private {

// A plain event carrying a native callback (dealloc, viewDidMoveToWindow, the end of mouse
// tracking) to a target. The native event is not owned and must outlive this one. GUI thread.
class CEvent : public virtual IEvent
{
public:
    explicit CEvent(const INativeEvent& nativeEvent) : m_nativeEvent(&nativeEvent) {}
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    const INativeEvent& GetNativeEvent() const override { return *m_nativeEvent; }

private:
    const INativeEvent* m_nativeEvent;
};

} // namespace Tavro::GUI::Private
