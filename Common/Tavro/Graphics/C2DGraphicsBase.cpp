/*
 * Keeps a clamped size with a change event, and fires redraws that cover the whole size.
 */
#include "Tavro/Graphics/C2DGraphicsBase.h"

namespace Tavro::Graphics {

Core::TIArgEventProvider<const Core::C2DRectangle&>& C2DGraphicsBase::GetRedrawEvent()
{
    return m_redraw;
}

void C2DGraphicsBase::SetSize(const Core::C2DSize& size)
{
    if (size.cx == m_size.cx && size.cy == m_size.cy)
        return;
    // The comparison runs before clamping. For example, (-5, 10) becomes (0, 10) and still
    // notifies, even when (0, 10) was already stored.
    m_size = Core::C2DSize(size.cx > 0 ? size.cx : 0, size.cy > 0 ? size.cy : 0);
    m_sizeChanged.Notify();
}

Core::C2DSize C2DGraphicsBase::GetSize() const
{
    return m_size;
}

Core::IEventProvider& C2DGraphicsBase::GetSizeChangedEvent() const
{
    return m_sizeChanged;
}

void C2DGraphicsBase::FireRedraw()
{
    m_redraw.Notify(Core::C2DRectangle(0, 0, m_size.cx, m_size.cy));
}

} // namespace Tavro::Graphics
