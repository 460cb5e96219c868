/*
 * Maps normalised X and Y positions through two axis configurations onto a surface's function, and
 * maps the result back through a third configuration for Z. The constructor builds the
 * configurations on the surface's axis descriptions, follows all three, then binds. The destructor
 * unfollows them in the same X, Y, Z order.
 */
#include "Tavro/DataModel/Controls/CSurfaceViewer.h"

#include "Tavro/DataModel/Objects/IConstSurfaceInfo.h"
#include "Tavro/Math/IBinaryFunction.h"

namespace Tavro::DataModel::Controls {

CSurfaceViewer::CSurfaceViewer(IConstSurfaceObject& surface)
    : TFunctionViewer(surface),
      m_xConfig(surface.GetInfo().GetXInfo()),
      m_yConfig(surface.GetInfo().GetYInfo()),
      m_zConfig(surface.GetInfo().GetZInfo())
{
    FollowConfig(m_xConfig);
    FollowConfig(m_yConfig);
    FollowConfig(m_zConfig);
    // Not virtual here: a derived class is not built yet.
    CSurfaceViewer::ConnectSurface(surface);
}

CSurfaceViewer::~CSurfaceViewer()
{
    UnfollowConfig(m_xConfig);
    UnfollowConfig(m_yConfig);
    UnfollowConfig(m_zConfig);
}

// ---- the surface

float CSurfaceViewer::GetNormalizedValue(bool clamp, float x, float y) const
{
    // Example: x = 0.5 on a continuous, linear X range 0..10 at zoom 1 gives u = 5. The function
    // is evaluated at (u, v), and Z maps the result to a position.
    const float u = m_xConfig.FromNormalized(x);
    const float v = m_yConfig.FromNormalized(y);
    const float z = GetSurface().GetValue().Evaluate(u, v);
    return m_zConfig.ToNormalized(clamp, z);
}

void CSurfaceViewer::ResetPositionsCount()
{
    m_xConfig.ResetPositionsCount();
    m_yConfig.ResetPositionsCount();
    m_zConfig.ResetPositionsCount();
}

// ---- binding

void CSurfaceViewer::Connect(IConstSurfaceObject* surface)
{
    if (surface == nullptr)
        return;
    ConnectSurface(*surface);
}

void CSurfaceViewer::ConnectSurface(IConstSurfaceObject& surface)
{
    // The object is bound before the configurations are rebound, so their change events already
    // see the new surface.
    Bind(surface);
    m_xConfig.SetParamInfo(surface.GetInfo().GetXInfo());
    m_yConfig.SetParamInfo(surface.GetInfo().GetYInfo());
    m_zConfig.SetParamInfo(surface.GetInfo().GetZInfo());
}

} // namespace Tavro::DataModel::Controls
