/*
 * Builds the colour surface's mesh on each draw. MeshAxis turns an axis configuration into a point
 * count and a step. SampleAt asks the surface viewer for a value and looks up its colour.
 * DrawContent walks the mesh column by column, keeping one column of samples in m_row, so each
 * grid value is computed once per draw. The constructor and destructor attach and detach one
 * redraw command on the viewer's changed event. The setters ask for a redraw only when something
 * really changed.
 */
#include "Tavro/DataModel/GUIWidgets/C3DColorSurface.h"

#include <algorithm>

#include "Platform/OpenGL/OpenGL.h"
#include "Tavro/Core/CIntSaturation.h"
#include "Tavro/DataModel/Controls/IParamViewerConfig.h"
#include "Tavro/DataModel/GUIWidgets/FiniteCoordinate.h"

namespace Tavro::DataModel::GUIWidgets {

namespace {

// Mesh size along one axis. Fewer than two points makes DrawContent draw nothing, and the step
// then stays 0.
struct Axis
{
    int points = 0;
    float step = 0.0f;
};

// 128 points on a continuous axis, else one per position (bounded); the step follows the
// visible positions count when there are more than one of them.
Axis MeshAxis(const Controls::IParamViewerConfig& config)
{
    Axis axis;
    // -1 marks a continuous axis. For example, 5 positions with 5 visible gives 5 points a quarter
    // apart; with 3 visible it is still 5 points, but half apart.
    const int count = config.GetPositionsCount();
    axis.points = count == -1
                      ? 128
                      : std::min(Core::CIntSaturation::Truncate(double(count) + 0.5), C3DColorSurface::kMaxAxisPoints);
    if (axis.points < 2)
        return axis;
    axis.step = 1.0f / float(axis.points - 1);
    const float visible = config.GetVisiblePositionsCount();
    if (visible > 1.0f)
        axis.step = 1.0f / (visible - 1.0f);
    return axis;
}

} // namespace

C3DColorSurface::C3DColorSurface(Controls::IConstSurfaceObject& surface)
    : m_redrawCommand(this, &C3DColorSurface::RequestRedraw),
      m_viewer(surface)
{
    m_viewer.GetChangedEvent().AttachListener(&m_redrawCommand);
}

C3DColorSurface::~C3DColorSurface()
{
    m_viewer.GetChangedEvent().DetachListener(&m_redrawCommand);
}

void C3DColorSurface::SetDrawStyle(int style)
{
    if (style == m_drawStyle)
        return;
    m_drawStyle = style;
    RequestRedraw();
}

void C3DColorSurface::SetLowColor(const Graphics::CRGBColor& color)
{
    // SetLowColor reports whether the colour changed, so setting an equal colour costs no redraw.
    if (m_colors.SetLowColor(color))
        RequestRedraw();
}

void C3DColorSurface::SetHighColor(const Graphics::CRGBColor& color)
{
    if (m_colors.SetHighColor(color))
        RequestRedraw();
}

C3DColorSurface::Sample C3DColorSurface::SampleAt(float x, float y) const
{
    Sample sample;
    // The vertex height keeps the unclamped value, so the mesh may leave the unit cube; only the
    // gradient lookup is clamped.
    sample.value = FiniteCoordinate(m_viewer.GetNormalizedValue(false, x, y));
    m_colors.GetGradient().GetColorAt(std::max(std::min(sample.value, 1.0f), 0.0f), sample.rgb);
    return sample;
}

void C3DColorSurface::EmitVertex(float x, float y, const Sample& sample) const
{
    glColor4f(sample.rgb[0], sample.rgb[1], sample.rgb[2], GetOpacity());
    glVertex3f(x, y, sample.value);
}

void C3DColorSurface::DrawContent()
{
    const Axis columns = MeshAxis(m_viewer.GetXConfig());
    const Axis rows = MeshAxis(m_viewer.GetYConfig());
    if (columns.points < 2 || rows.points < 2)
        return;

    GLenum mode = GL_FILL;
    if (m_drawStyle == e3DPoints)
        mode = GL_POINT;
    else if (m_drawStyle == e3DWireframe)
        mode = GL_LINE;
    glPolygonMode(GL_FRONT_AND_BACK, mode);
    glBegin(GL_QUADS);

    // Seeds m_row with the first column, at the X low end, with one sample per row.
    m_row.resize(size_t(rows.points));
    const double x0 = m_viewer.GetXConfig().GetNormalizedLow(false);
    const double y0 = m_viewer.GetYConfig().GetNormalizedLow(false);
    double y = y0;
    for (Sample& sample : m_row)
    {
        sample = SampleAt(float(x0), float(y));
        y += rows.step;
    }

    double x = x0;
    for (int i = 0; i + 1 < columns.points; ++i)
    {
        const double x1 = x + columns.step;
        y = y0;
        // oldLow saves the previous column's bottom sample before m_row[0] is overwritten with
        // this column's.
        Sample oldLow = m_row[0];
        m_row[0] = SampleAt(float(x1), float(y));
        for (size_t j = 0; j + 1 < m_row.size(); ++j)
        {
            const double y1 = y + rows.step;
            // m_row[j] already holds this column's sample at y, written one step earlier; m_row[j
            // + 1] still holds the previous column's sample at y1. The four vertices go round the
            // cell (x, y), (x1, y), (x1, y1), (x, y1).
            const Sample newLow = m_row[j];
            const Sample oldHigh = m_row[j + 1];
            const Sample newHigh = SampleAt(float(x1), float(y1));
            EmitVertex(float(x), float(y), oldLow);
            EmitVertex(float(x1), float(y), newLow);
            EmitVertex(float(x1), float(y1), newHigh);
            EmitVertex(float(x), float(y1), oldHigh);
            m_row[j + 1] = newHigh;
            oldLow = oldHigh;
            y = y1;
        }
        x = x1;
    }
    glEnd();
}

} // namespace Tavro::DataModel::GUIWidgets
