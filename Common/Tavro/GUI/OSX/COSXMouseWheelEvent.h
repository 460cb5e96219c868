#pragma once

#include "Tavro/GUI/IMouseWheelEvent.h"
#include "Tavro/GUI/OSX/COSXNativeNSEvent.h"

namespace Tavro::GUI::Private {

// scrollWheel: seen as an IMouseWheelEvent. The source must outlive the event. GUI thread.
class COSXMouseWheelEvent : public virtual IMouseWheelEvent
{
public:
    explicit COSXMouseWheelEvent(const COSXNativeNSEvent& source) : m_source(&source) {}
    COSXMouseWheelEvent(const COSXMouseWheelEvent&) = delete;
    COSXMouseWheelEvent& operator=(const COSXMouseWheelEvent&) = delete;

    const INativeEvent& GetNativeEvent() const override { return *m_source; }
    // deltaY truncated toward zero (0 without an NSEvent).
    int GetWheelDelta() const override;
    bool IsModifierKeyDown(int modifier) const override;

private:
    const COSXNativeNSEvent* m_source;
};

} // namespace Tavro::GUI::Private
