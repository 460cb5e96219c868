#pragma once

#include "Tavro/DataModel/Controls/CParamViewerConfig.h"
#include "Tavro/DataModel/Controls/ISurfaceViewer.h"
#include "Tavro/DataModel/Controls/TFunctionViewer.h"

namespace Tavro::DataModel::Controls {

// The surface viewer that the surface colour map and the 3-D colour surface own
// (ISurfaceViewer), with the connect face through which the skin builder binds it to the
// surface an element names.
//
// Events, in order:
//   a value change of the surface      -> changed
//   a change of any configuration      -> mapping changed, changed
//   a zoom change of any               -> zoom changed, mapping changed, changed
//   Connect                            -> (mapping changed, changed) for X, Y, then Z
//
// The capture faces, the events and Update come from TFunctionViewer.
//
// Always bound: the surface is not owned and must outlive the viewer or be replaced through
// Connect first. Not copyable. Main thread: no lock; the surface and its descriptions must
// fire their events on this thread.
class CSurfaceViewer : public TFunctionViewer<ISurfaceViewer, IConstSurfaceObject>
{
public:
    // Builds the configurations on the surface's axis descriptions (continuous, linear,
    // zoom 1), then ConnectSurface(surface).
    explicit CSurfaceViewer(IConstSurfaceObject& surface);
    // Stops listening to the surface and to the configurations.
    ~CSurfaceViewer() override;

    // ---- axes

    const IParamViewerConfig& GetXConfig() const override { return m_xConfig; }
    IParamViewerConfig& GetXConfig() override { return m_xConfig; }
    const IParamViewerConfig& GetYConfig() const override { return m_yConfig; }
    IParamViewerConfig& GetYConfig() override { return m_yConfig; }
    const IParamViewerConfig& GetZConfig() const override { return m_zConfig; }
    IParamViewerConfig& GetZConfig() override { return m_zConfig; }

    // ---- the surface

    float GetNormalizedValue(bool clamp, float x, float y) const override;
    void ResetPositionsCount() override;
    IConstSurfaceObject& GetSurface() const override { return GetObject(); }

    // ---- binding

    // ConnectSurface(*surface). A viewer is never unbound, so a null surface keeps the current
    // binding (nothing changes, nothing fires).
    void Connect(IConstSurfaceObject* surface) override;
    // Rebinds to another surface (it may be the same one): the old surface's later changes no
    // longer reach the viewer, and the X, Y and Z configurations, in that order, take the new
    // surface's axis descriptions (each firing mapping changed, then changed). Listeners of
    // the viewer's events stay subscribed.
    virtual void ConnectSurface(IConstSurfaceObject& surface);

private:
    CParamViewerConfig m_xConfig;
    CParamViewerConfig m_yConfig;
    CParamViewerConfig m_zConfig;
};

} // namespace Tavro::DataModel::Controls
