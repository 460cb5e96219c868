/*
 * Draws two curve viewers against each other. DrawContent samples both curves over their input
 * ranges in lockstep, first as a polyline, then as a ribbon of quadrilaterals reaching to the line
 * through their default outputs. Both viewers' changed events share one redraw command, and the
 * setters redraw only on a real change.
 */
#include "Tavro/DataModel/GUIWidgets/C3DXYZCurves.h"

#include <algorithm>

#include "Platform/OpenGL/OpenGL.h"
#include "Tavro/DataModel/Controls/IParamViewerConfig.h"
#include "Tavro/DataModel/GUIWidgets/FiniteCoordinate.h"

namespace Tavro::DataModel::GUIWidgets {

C3DXYZCurves::C3DXYZCurves(Controls::IConstCurveObject& x, Controls::IConstCurveObject& y)
    : m_redrawCommand(this, &C3DXYZCurves::RequestRedraw),
      m_xViewer(x),
      m_yViewer(y)
{
    m_xViewer.GetChangedEvent().AttachListener(&m_redrawCommand);
    m_yViewer.GetChangedEvent().AttachListener(&m_redrawCommand);
}

C3DXYZCurves::~C3DXYZCurves()
{
    m_xViewer.GetChangedEvent().DetachListener(&m_redrawCommand);
    m_yViewer.GetChangedEvent().DetachListener(&m_redrawCommand);
}

void C3DXYZCurves::SetColor(const Graphics::CRGBColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    RequestRedraw();
}

void C3DXYZCurves::SetPositionsCount(int count)
{
    if (count == m_positionsCount)
        return;
    m_positionsCount = count;
    RequestRedraw();
}

void C3DXYZCurves::DrawContent()
{
    // The count is bounded before the test. A count above kMaxPositions draws kMaxPositions
    // points, and a count of 0 or 1 draws nothing.
    const int n = std::min(m_positionsCount, kMaxPositions);
    if (n <= 1)
        return;
    const Controls::IParamViewerConfig& xInput = m_xViewer.GetXConfig();
    const Controls::IParamViewerConfig& yInput = m_yViewer.GetXConfig();
    const float xLow = xInput.GetNormalizedLow(false);
    const float yLow = yInput.GetNormalizedLow(false);
    // Both inputs advance in the same n - 1 steps, each across its own normalised low-to-high
    // range.
    const float dx = (xInput.GetNormalizedHigh(false) - xLow) / float(n - 1);
    const float dy = (yInput.GetNormalizedHigh(false) - yLow) / float(n - 1);
    const float toUnit = 1.0f / 255.0f;
    const float r = float(m_color.R) * toUnit;
    const float g = float(m_color.G) * toUnit;
    const float b = float(m_color.B) * toUnit;

    struct Point
    {
        float x, y, z;
    };
    // z is the mean of the two inputs, so it rises from the mean of the low ends to the mean of
    // the high ends.
    auto pointAt = [&](float tx, float ty) {
        return Point{FiniteCoordinate(m_xViewer.GetNormalizedValueAt(false, tx)),
                     FiniteCoordinate(m_yViewer.GetNormalizedValueAt(false, ty)), FiniteCoordinate((tx + ty) / 2.0f)};
    };
    auto emit = [](const Point& p) { glVertex3f(p.x, p.y, p.z); };

    glBegin(GL_LINES);
    glColor4f(r, g, b, GetOpacity());
    float tx = xLow;
    float ty = yLow;
    emit(pointAt(tx, ty));
    // GL_LINES needs both ends of each segment, so every inner point is sent twice: n = 3 sends
    // p0, p1, p1, p2, which makes two segments.
    for (int i = 1; i < n; ++i)
    {
        tx += dx;
        ty += dy;
        const Point p = pointAt(tx, ty);
        emit(p);
        if (i != n - 1)
            emit(p);
    }
    glEnd();

    const float ox = FiniteCoordinate(m_xViewer.GetYConfig().GetNormalizedDefault(false));
    const float oy = FiniteCoordinate(m_yViewer.GetYConfig().GetNormalizedDefault(false));
    glBegin(GL_QUADS);
    glColor4f(r, g, b, 0.5f * GetOpacity());
    tx = xLow;
    ty = yLow;
    Point p = pointAt(tx, ty);
    // Each quadrilateral is o(i-1), p(i-1), p(i), o(i), where o is the point on the default line
    // at the same z. In the loop, p(i), o(i) close one quadrilateral and o(i), p(i) open the next.
    emit(Point{ox, oy, p.z});
    emit(p);
    for (int i = 1; i < n; ++i)
    {
        tx += dx;
        ty += dy;
        p = pointAt(tx, ty);
        const Point o{ox, oy, p.z};
        emit(p);
        emit(o);
        emit(o);
        emit(p);
    }
    glEnd();
}

} // namespace Tavro::DataModel::GUIWidgets
