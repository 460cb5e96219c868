/*
 * Draws the reference grid. DrawContent reads each configuration's positions count and stops if
 * any axis has one position or fewer. ReadAxis turns each configuration into low, high, default
 * and step. WalkAxis then calls back once per line position on each axis, and each call emits two
 * segments, one in each plane through the default that contains that axis. All segments go into
 * one GL_LINES batch in a single colour.
 */
#include "Tavro/DataModel/GUIWidgets/C3DGrid.h"

#include <functional>

#include "Platform/OpenGL/OpenGL.h"

namespace Tavro::DataModel::GUIWidgets {

namespace {

struct GridAxis
{
    double low;
    double high;
    double defaultValue;
    double step;
};

// The step follows the visible positions count when it exceeds 1, else the positions count: 11
// positions give a step of 1/10. The float step is widened to double for the walk.
GridAxis ReadAxis(const Controls::IParamViewerConfig& config, int positions)
{
    const float visible = config.GetVisiblePositionsCount();
    const float step = visible > 1.0f ? 1.0f / (visible - 1.0f) : 1.0f / float(positions - 1);
    return {config.GetNormalizedLow(false), config.GetNormalizedHigh(false), config.GetNormalizedDefault(false),
            double(step)};
}

// Calls line(v) from the default upward while v < high + step / 4, then downward from one step
// below the default while v > low - step / 4; at most kMaxLinesPerAxis calls each way.
void WalkAxis(const GridAxis& axis, const std::function<void(float)>& line)
{
    // The quarter step absorbs rounding in the repeated additions, so the end lines survive. For
    // example, default 0.5, step 0.1, low 0 and high 1 draws 0.5 up to 1.0 (while v < 1.025), then
    // 0.4 down to 0.0 (while v > -0.025).
    const double quarter = axis.step / 4.0;
    int drawn = 0;
    for (double v = axis.defaultValue; v < axis.high + quarter && drawn < C3DGrid::kMaxLinesPerAxis;
         v += axis.step, ++drawn)
        line(float(v));
    drawn = 0;
    for (double v = axis.defaultValue - axis.step; v > axis.low - quarter && drawn < C3DGrid::kMaxLinesPerAxis;
         v -= axis.step, ++drawn)
        line(float(v));
}

void Segment(float x0, float y0, float z0, float x1, float y1, float z1)
{
    glVertex3f(x0, y0, z0);
    glVertex3f(x1, y1, z1);
}

} // namespace

C3DGrid::C3DGrid(const Objects::IConstParamInfo& x, const Objects::IConstParamInfo& y,
                 const Objects::IConstParamInfo& z)
    : m_redrawCommand(this, &C3DGrid::RequestRedraw),
      m_xConfig(x),
      m_yConfig(y),
      m_zConfig(z)
{
    m_xConfig.GetChangedEvent().AttachListener(&m_redrawCommand);
    m_yConfig.GetChangedEvent().AttachListener(&m_redrawCommand);
    m_zConfig.GetChangedEvent().AttachListener(&m_redrawCommand);
}

C3DGrid::~C3DGrid()
{
    m_xConfig.GetChangedEvent().DetachListener(&m_redrawCommand);
    m_yConfig.GetChangedEvent().DetachListener(&m_redrawCommand);
    m_zConfig.GetChangedEvent().DetachListener(&m_redrawCommand);
}

void C3DGrid::DrawContent()
{
    int positions[3];
    const Controls::IParamViewerConfig* configs[3] = {&m_xConfig, &m_yConfig, &m_zConfig};
    for (int a = 0; a < 3; ++a)
    {
        const int n = configs[a]->GetPositionsCount();
        positions[a] = n == -1 ? 11 : n;
        // Every axis is checked before any GL call, so no batch is begun and left open.
        if (positions[a] <= 1)
            return;
    }
    const GridAxis x = ReadAxis(m_xConfig, positions[0]);
    const GridAxis y = ReadAxis(m_yConfig, positions[1]);
    const GridAxis z = ReadAxis(m_zConfig, positions[2]);
    // Colour channels run from 0 to 255, while GL takes 0 to 1.
    const float toUnit = 1.0f / 255.0f;
    glColor4f(float(m_color.R) * toUnit, float(m_color.G) * toUnit, float(m_color.B) * toUnit, GetOpacity());
    glBegin(GL_LINES);
    const float xl = float(x.low), xh = float(x.high), xd = float(x.defaultValue);
    const float yl = float(y.low), yh = float(y.high), yd = float(y.defaultValue);
    const float zl = float(z.low), zh = float(z.high), zd = float(z.defaultValue);
    WalkAxis(x, [&](float X) {
        Segment(X, yl, zd, X, yh, zd);
        Segment(X, yd, zl, X, yd, zh);
    });
    WalkAxis(y, [&](float Y) {
        Segment(xl, Y, zd, xh, Y, zd);
        Segment(xd, Y, zl, xd, Y, zh);
    });
    WalkAxis(z, [&](float Z) {
        Segment(xd, yl, Z, xd, yh, Z);
        Segment(xl, yd, Z, xh, yd, Z);
    });
    glEnd();
}

} // namespace Tavro::DataModel::GUIWidgets
