#pragma once

#include "Tavro/GUI/IMouseEvent.h"

namespace Tavro::GUI {

// A mouse event seen from another origin: every query forwards to the source, except the
// position, which is the source's plus the offset. Built on the stack by whoever dispatches
// a mouse event into a light-widget tree; the source must outlive it. Threads: the GUI thread.
class CTranslatedMouseEvent : public virtual IMouseEvent
{
public:
    explicit CTranslatedMouseEvent(const IMouseEvent& source) : m_source(&source) {}
    CTranslatedMouseEvent(const CTranslatedMouseEvent&) = delete;
    CTranslatedMouseEvent& operator=(const CTranslatedMouseEvent&) = delete;

    // The offset added to the source's position; (0, 0) at construction.
    void SetOffset(const Core::C2DPoint& offset) { m_offset = offset; }
    const Core::C2DPoint& GetOffset() const { return m_offset; }

    const INativeEvent& GetNativeEvent() const override;
    Core::C2DPoint GetPosition() const override;
    bool IsModifierKeyDown(int modifier) const override;
    bool IsButtonDown(int button) const override;
    bool IsAnyButtonDown() const override;

private:
    Core::C2DPoint m_offset;
    const IMouseEvent* m_source;
};

} // namespace Tavro::GUI
