#pragma once

#include "Tavro/DataModel/Controls/CParamViewerConfig.h"
#include "Tavro/DataModel/Controls/ICurveViewer.h"
#include "Tavro/DataModel/Controls/TFunctionViewer.h"

namespace Tavro::DataModel::Controls {

// The curve viewer that the curve graph, grid, rulers and 3-D curves embed (ICurveViewer),
// with the connect face through which the skin builder binds it to the curve an element
// names.
//
// Events, in order:
//   a value change of the curve        -> changed
//   a change of either configuration   -> mapping changed, changed
//   a zoom change of either            -> zoom changed, mapping changed, changed
//   SetVertical with a new value       -> mapping changed, changed
//   Connect                            -> (mapping changed, changed) for X, then for Y; changed
//
// The capture faces, the events and Update come from TFunctionViewer.
//
// Always bound: the curve is not owned and must outlive the viewer or be replaced through
// Connect first; its descriptions must outlive their use by the configurations. Not copyable.
// Main thread: no lock; the curve and its descriptions must fire their events on this thread.
class CCurveViewer : public TFunctionViewer<ICurveViewer, IConstCurveObject>
{
public:
    // Builds the configurations on the curve's axis descriptions (continuous, linear, zoom 1),
    // then binds to the curve as Connect does.
    explicit CCurveViewer(IConstCurveObject& curve);
    // Stops listening to the curve and to the configurations.
    ~CCurveViewer() override;

    // ---- binding

    // Rebinds to another curve (it may be the same one): the old curve's later changes no
    // longer reach the viewer, the configurations take the new curve's axis descriptions, and
    // the changed event fires. Listeners of the viewer's events stay subscribed. A viewer is
    // never unbound, so a null curve keeps the current binding (nothing changes, nothing
    // fires).
    void Connect(IConstCurveObject* curve) override;
    IConstCurveObject& GetCurve() const override { return GetObject(); }

    // ---- orientation

    // Fires the mapping-changed, then the changed event on a real change.
    void SetVertical(bool vertical) override;
    bool IsVertical() const override { return m_vertical; }

    // ---- axes

    IParamViewerConfig& GetXConfig() override { return m_xConfig; }
    const IParamViewerConfig& GetXConfig() const override { return m_xConfig; }
    IParamViewerConfig& GetYConfig() override { return m_yConfig; }
    const IParamViewerConfig& GetYConfig() const override { return m_yConfig; }

    // ---- the curve

    float GetNormalizedValueAt(bool clamp, float x) const override;
    void ResetPositionsCount() override;

private:
    void ConnectCurve(IConstCurveObject& curve);

    CParamViewerConfig m_xConfig;
    CParamViewerConfig m_yConfig;
    bool m_vertical = false;
};

} // namespace Tavro::DataModel::Controls
