/*
 * Draws an observed text value in a rectangle of the drawer's size and, while automatic sizing is
 * on, resizes the drawer to the measured text. The constructor subscribes m_textChanged to the
 * value's change event and the destructor detaches it, so each text change runs OnTextChanged,
 * which redraws and resizes. The font and format setters always redraw and resize, while the
 * colour and transparency setters redraw only when the value differs. The font is an owned clone
 * and is replaced clone-first.
 */
#include "Tavro/Graphics/CTextDrawer.h"

#include "Tavro/Core/IEventProvider.h"
#include "Tavro/Graphics/DefaultFonts.h"
#include "Tavro/Graphics/IDrawSurface.h"
#include "Tavro/Graphics/IFont.h"
#include "Tavro/Graphics/MeasureText.h"

namespace Tavro::Graphics {

CTextDrawer::CTextDrawer(Core::TIConstValue<const char*>& text) : m_text(text), m_font(GetDefaultFont().Clone())
{
    m_text.GetValueChangedEvent().AddListener(&m_textChanged);
    // Runs after the listener is attached and with the default flags, so a new drawer starts at
    // the size of its text.
    AutoSize();
}

CTextDrawer::~CTextDrawer()
{
    m_text.GetValueChangedEvent().DetachListener(&m_textChanged);
    delete m_font;
}

void CTextDrawer::SetFont(const IFont& font)
{
    // Cloning before the delete lets font be the drawer's own m_font; deleting first would leave
    // it dangling.
    IFont* clone = font.Clone();
    delete m_font;
    m_font = clone;
    Redraw();
    AutoSize();
}

void CTextDrawer::SetTextFormat(const CTextFormat& format)
{
    m_format = format;
    Redraw();
    AutoSize();
}

void CTextDrawer::SetTextColor(const CRGBColor& color)
{
    if (color == m_textColor)
        return;
    m_textColor = color;
    Redraw();
}

void CTextDrawer::SetBackgroundColor(const CRGBColor& color)
{
    if (color == m_backgroundColor)
        return;
    m_backgroundColor = color;
    Redraw();
}

void CTextDrawer::SetTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    Redraw();
}

void CTextDrawer::SetAutoSize(bool autoWidth, bool autoHeight)
{
    if (autoWidth == m_autoWidth && autoHeight == m_autoHeight)
        return;
    m_autoWidth = autoWidth;
    m_autoHeight = autoHeight;
    AutoSize();
}

void CTextDrawer::SetAutoSizeBoth(bool on)
{
    // Returns only when both flags already equal on.
    if (on == m_autoWidth && m_autoWidth == m_autoHeight)
        return;
    m_autoWidth = on;
    m_autoHeight = on;
    AutoSize();
}

Core::C2DSize CTextDrawer::ComputeTextSize(int maxWidth, IDrawSurface* surface) const
{
    return MeasureText(m_text.GetValue(), m_format, maxWidth, m_font, surface);
}

void CTextDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion*)
{
    const Core::C2DRectangle rectangle(Core::C2DPoint(0, 0), GetSize());
    // The pen, font, brush and transparency set below are undone by RestoreState, so the caller's
    // later drawing is unaffected.
    surface.SaveState();
    surface.SetPenColor(m_textColor);
    surface.SetBackgroundTransparent(m_transparent);
    surface.SelectFont(*m_font);
    if (!m_transparent)
    {
        surface.SetBrushColor(m_backgroundColor);
        surface.FillRectangle(rectangle);
    }
    surface.DrawText(m_text.GetValue(), rectangle, m_format);
    surface.RestoreState();
}

bool CTextDrawer::HitTest(const Core::C2DPoint&)
{
    // Every point counts as a hit, whatever its position.
    return true;
}

bool CTextDrawer::IsTransparent()
{
    return m_transparent;
}

void CTextDrawer::OnTextChanged()
{
    Redraw();
    AutoSize();
}

void CTextDrawer::AutoSize()
{
    if (!m_autoWidth && !m_autoHeight)
        return;
    const Core::C2DSize current = GetSize();
    // Automatic width measures with no limit (0); otherwise the current width bounds the text. For
    // example, with only automatic height at width 100, the text is measured within 100, cx is put
    // back to 100 and cy comes from the measurement.
    Core::C2DSize size = ComputeTextSize(m_autoWidth ? 0 : current.cx, nullptr);
    if (!m_autoHeight)
        size.cy = current.cy;
    if (!m_autoWidth)
        size.cx = current.cx;
    // Sets even an unchanged size; the flags only choose which extents come from the measurement.
    SetSize(size);
}

} // namespace Tavro::Graphics
