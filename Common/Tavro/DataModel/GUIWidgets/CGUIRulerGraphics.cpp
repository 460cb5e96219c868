/*
 * Draws a ruler as a line of value labels from one reused label drawer. For each position, the
 * drawer's value is set, its origin is moved and it is drawn. The configuration gives the visible
 * positions count, the default's normalised place, where the first label goes, and the mapping
 * from normalised values to values. Any configuration change only asks for a redraw, because the
 * labels are recomputed in Draw. Colour and font setters redraw as well.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIRulerGraphics.h"

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/CIntSaturation.h"
#include "Tavro/DataModel/Controls/IParamViewerConfig.h"
#include "Tavro/DataModel/GUIWidgets/CGraphSampling.h"
#include "Tavro/Graphics/IDrawSurface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Tavro::DataModel::GUIWidgets {

CGUIRulerGraphics::CGUIRulerGraphics(Controls::IParamViewerConfig& config)
    : m_config(config),
      m_labelViewer(m_label),
      m_labelDrawer(m_labelViewer)
{
    m_labelDrawer.SetTransparent(true);
    m_labelDrawer.SetAutoSizeBoth(true);
    m_config.GetChangedEvent().AddListener(&m_configCommand);
}

CGUIRulerGraphics::~CGUIRulerGraphics()
{
    m_config.GetChangedEvent().DetachListener(&m_configCommand);
}

void CGUIRulerGraphics::SetOrientation(int orientation)
{
    Change(m_orientation, orientation);
}

void CGUIRulerGraphics::SetMargin(int margin)
{
    Change(m_margin, margin);
}

void CGUIRulerGraphics::SetTextCentered(bool centered)
{
    Change(m_textCentered, centered);
}

void CGUIRulerGraphics::SetColor(const Graphics::CRGBColor& color)
{
    // The packed comparison skips the redraw when the colour is unchanged.
    if (color.Pack() == m_labelDrawer.GetTextColor())
        return;
    m_labelDrawer.SetTextColor(color);
    FireRedraw();
}

void CGUIRulerGraphics::SetFont(const Graphics::IFont& font)
{
    // The font is not compared, so each call redraws.
    m_labelDrawer.SetFont(font);
    FireRedraw();
}

void CGUIRulerGraphics::FitHeightToLabel()
{
    const Core::C2DSize label = m_labelDrawer.ComputeTextSize(0, nullptr);
    // A measured height of 0 leaves the size alone; the width is always kept.
    if (label.cy != 0)
        SetSize(Core::C2DSize(GetSize().cx, label.cy));
}

void CGUIRulerGraphics::OnConfigChanged()
{
    FireRedraw();
}

void CGUIRulerGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
    surface.SetBackgroundTransparent(true);
    const Core::C2DSize size = GetSize();
    const bool vertical = m_orientation == 1;
    int positions = Core::CIntSaturation::Truncate(m_config.GetVisiblePositionsCount());
    // A count of -1 takes one position per pixel of width.
    if (positions == -1)
        positions = size.cx;
    positions = CGraphSampling::Bound(positions, vertical ? size.cy : size.cx);
    // Fewer than two positions would make the step below 1 / 0, so nothing is drawn.
    if (positions <= 1)
        return;
    const double u = m_config.GetNormalizedDefault(false);
    // A NaN or infinite default gives no anchor for the labels, so nothing is drawn.
    if (!std::isfinite(u))
        return;

    // The label takes the configuration's description, so it formats values as the ruler's
    // parameter.
    m_label.GetParamInfo().CopyFrom(m_config.GetParamInfo());
    // With 11 positions the step is 0.1.
    const double step = 1.0 / double(positions - 1);
    // This is the usable axis in pixels, less one so that v = 1 lands on the last pixel. For
    // example, a width of 101 with margin 5 gives 101 - 1 - 10 = 90. It is computed in 64 bits so
    // large sizes and margins cannot overflow int.
    const double length = double(int64_t(vertical ? size.cy : size.cx) - 1 - 2 * int64_t(m_margin));
    // Adding 0 turns a -0 from the mapping into 0, which is never labelled "-0".
    m_label.SetValue(m_config.FromNormalized(float(u)) + 0.0f);
    // Updating the viewer first lets the lift below read the first label's size.
    m_labelViewer.Update();

    // The first label's half height, by which every vertical label moves up when centred.
    const int lift = vertical && m_textCentered ? m_labelDrawer.GetSize().cy / 2 : 0;
    // Origin moves are relative, so the state is saved here and restored after the last label.
    surface.SaveState();
    int64_t originX = 0;
    int64_t originY = 0;
    auto drawLabel = [&](double v) {
        const Core::C2DSize label = m_labelDrawer.GetSize();
        // With length 90 and v = 0.3, the label sits 27 pixels past the margin.
        const int64_t offset = CGraphSampling::Round(v * length);
        int64_t x = 0;
        int64_t y = 0;
        if (vertical)
        {
            // Vertical labels are right-aligned, and v counts upward from the bottom margin.
            x = int64_t(size.cx) - 1 - label.cx;
            y = int64_t(size.cy) - m_margin - offset - lift;
        }
        else
        {
            x = int64_t(m_margin) + offset - (m_textCentered ? label.cx / 2 : 0);
        }
        x = CGraphSampling::Clamp(x);
        y = CGraphSampling::Clamp(y);
        // The move is the difference from the previous origin, so the drawer paints at its own (0,
        // 0).
        surface.MoveOrigin(Core::C2DPoint(int(x - originX), int(y - originY)));
        originX = x;
        originY = y;
        m_labelDrawer.Draw(surface, nullptr);
    };
    drawLabel(u);

    // Upward to the high end, then downward to the low end, each with half a step of
    // tolerance; labels more than a whole scale beyond the far end are not visited.
    for (int sign : {1, -1})
    {
        const double behind = sign > 0 ? -1.0 - u : u - 2.0;
        // If the default lies below -1, whole steps are skipped. For example, u = -3 with step 0.1
        // gives skip = 20 - 1 = 19, so the first label visited is v = -1.1. The min keeps the
        // int64 conversion in range.
        const double skip = std::floor(behind / step) - 1.0;
        int64_t k = skip > 1.0 ? int64_t(std::min(skip, 1e15)) : 1;
        // The cap limits each direction to 2 x positions + 5 labels, whatever u is.
        for (int visited = 0; visited <= 2 * positions + 4; ++visited, ++k)
        {
            const double v = u + double(sign) * double(k) * step;
            // The negated comparison also stops on NaN. The half step keeps an end label that
            // rounding leaves just past 1 or 0.
            if (sign > 0 ? !(v <= 1.0 + step * 0.5) : !(v >= -step * 0.5))
                break;
            m_label.SetValue(m_config.FromNormalized(float(v)) + 0.0f);
            drawLabel(v);
        }
    }
    surface.RestoreState();
}

} // namespace Tavro::DataModel::GUIWidgets
