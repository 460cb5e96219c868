/*
 * Binds a curve to two axis configurations and maps a normalised X through them. X is denormalised
 * by the X configuration, the curve's function is evaluated there, and the Y configuration
 * normalises the result. ConnectCurve is the shared binding path of the constructor and Connect.
 */
#include "Tavro/DataModel/Controls/CCurveViewer.h"

#include "Tavro/DataModel/Objects/IConstCurveInfo.h"
#include "Tavro/Math/IFunction.h"

namespace Tavro::DataModel::Controls {

CCurveViewer::CCurveViewer(IConstCurveObject& curve)
    : TFunctionViewer(curve),
      m_xConfig(curve.GetInfo().GetXInfo()),
      m_yConfig(curve.GetInfo().GetYInfo())
{
    FollowConfig(m_xConfig);
    FollowConfig(m_yConfig);
    ConnectCurve(curve);
}

CCurveViewer::~CCurveViewer()
{
    UnfollowConfig(m_xConfig);
    UnfollowConfig(m_yConfig);
}

// ---- binding

void CCurveViewer::Connect(IConstCurveObject* curve)
{
    if (curve == nullptr)
        return;
    ConnectCurve(*curve);
}

void CCurveViewer::ConnectCurve(IConstCurveObject& curve)
{
    Bind(curve);
    // Each SetParamInfo fires its own configuration's events, so X's mapping-changed and changed
    // come before Y's, and Update's changed comes last.
    m_xConfig.SetParamInfo(curve.GetInfo().GetXInfo());
    m_yConfig.SetParamInfo(curve.GetInfo().GetYInfo());
    Update();
}

// ---- orientation

void CCurveViewer::SetVertical(bool vertical)
{
    if (vertical == m_vertical)
        return;
    m_vertical = vertical;
    NotifyMappingChanged();
}

// ---- the curve

float CCurveViewer::GetNormalizedValueAt(bool clamp, float x) const
{
    // Under a linear X mapping over 0 to 100 with zoom 1, x = 0.25 gives u = 25, where the
    // function is evaluated.
    const float u = m_xConfig.FromNormalized(x);
    const float y = GetCurve().GetValue().Evaluate(u);
    return m_yConfig.ToNormalized(clamp, y);
}

void CCurveViewer::ResetPositionsCount()
{
    m_xConfig.ResetPositionsCount();
    m_yConfig.ResetPositionsCount();
}

} // namespace Tavro::DataModel::Controls
