/*
 * Wraps a text drawer as a graphics object through three listeners. The drawer's redraw requests
 * are forwarded to this graphics' own redraw notifier, a change of the look recolours the text,
 * and a change of the drawer's size resizes this graphics. The listeners are attached in the
 * constructor and detached in the destructor, so the text and the look must stay alive until then.
 */
#include "Tavro/DataModel/GUIWidgets/CTextControlGraphics.h"

#include "Tavro/DataModel/GUIWidgets/CPushableWidgetState.h"

namespace Tavro::DataModel::GUIWidgets {

namespace {

// The redraw event is reached only as an event provider; the cast finds the notify interface
// behind it so the forwarder can call Notify on it. A failed pointer cast gives null.
const Core::TIArgNotify<const Core::C2DRectangle&>* RedrawNotifier(Graphics::I2DGraphics& graphics)
{
    return dynamic_cast<const Core::TIArgNotify<const Core::C2DRectangle&>*>(&graphics.GetRedrawEvent());
}

} // namespace

CTextControlGraphics::CTextControlGraphics(Core::TIConstValue<const char*>& text, CPushableWidgetState& look)
    : m_drawer(text),
      m_redrawForwarder(RedrawNotifier(*this), &CRedrawNotify::Notify),
      m_colorCommand(this, &CTextControlGraphics::UpdateTextColor),
      m_sizeCommand(this, &CTextControlGraphics::FollowDrawerSize),
      m_look(&look)
{
    m_drawer.GetRedrawEvent().AddListener(&m_redrawForwarder);
    m_look->GetValueChangedEvent().AddListener(&m_colorCommand);
    m_drawer.GetSizeChangedEvent().AddListener(&m_sizeCommand);
    // No event has fired yet, so the size is taken from the drawer and the colour is applied once
    // by hand.
    SetSize(m_drawer.GetSize());
    UpdateTextColor();
}

CTextControlGraphics::~CTextControlGraphics()
{
    m_drawer.GetRedrawEvent().DetachListener(&m_redrawForwarder);
    m_drawer.GetSizeChangedEvent().DetachListener(&m_sizeCommand);
    m_look->GetValueChangedEvent().DetachListener(&m_colorCommand);
}

void CTextControlGraphics::SetStateTextColor(int state, const Graphics::CRGBColor& color)
{
    if (state < 0 || state >= kLookCount || m_colors[state] == color)
        return;
    m_colors[state] = color;
    UpdateTextColor();
}

void CTextControlGraphics::UpdateTextColor()
{
    const int look = m_look->GetValue();
    // A look outside 0..4 leaves the current text colour in place.
    if (look >= 0 && look < kLookCount)
        m_drawer.SetTextColor(m_colors[look]);
}

void CTextControlGraphics::FollowDrawerSize()
{
    SetSize(m_drawer.GetSize());
}

void CTextControlGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* clip)
{
    m_drawer.Draw(surface, clip);
}

bool CTextControlGraphics::HitTest(const Core::C2DPoint&)
{
    return true;
}

bool CTextControlGraphics::IsTransparent()
{
    return m_drawer.IsTransparent();
}

void CTextControlGraphics::SetSize(const Core::C2DSize& size)
{
    // Clamped first, so that the drawer's size event echoing back here finds both sizes equal
    // and each size-changed event fires once.
    const Core::C2DSize clamped(size.cx > 0 ? size.cx : 0, size.cy > 0 ? size.cy : 0);
    // E.g. a size of (-3, 12) becomes (0, 12) for both objects.
    m_drawer.SetSize(clamped);
    C2DGraphicsBase::SetSize(clamped);
}

} // namespace Tavro::DataModel::GUIWidgets
