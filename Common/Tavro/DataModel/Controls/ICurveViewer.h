#pragma once

#include "Tavro/Core/IConstCapture.h"
#include "Tavro/DataModel/TIConstCaptureObject.h"

namespace Tavro::Core {
class IEventProvider;
}

namespace Tavro::DataModel::Controls {

class IParamViewerConfig;

// The read-only curve capture object that curve viewers show.
using IConstCurveObject = TIConstCaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>;

// One curve of the data model seen by a two-dimensional view: an X and a Y viewer
// configuration made from the curve's axis descriptions, the one question every curve drawer
// asks (at which normalised height the curve lies at a normalised position along its axis),
// and the curve's changes and gestures republished as events of the viewer's own. It draws
// nothing and keeps no copy of the curve: every query evaluates the curve's current function.
//
// The IConstCapture face is the curve's own gesture state (a user or host gesture on it).
//
// Main thread: no lock; events fire synchronously on the caller's thread.
class ICurveViewer : public virtual Core::IConstCapture
{
public:
    ~ICurveViewer() override = default;

    // ---- orientation

    // Whether the view draws its curve axis vertically. Drawers read it to swap their axes;
    // it does not change GetNormalizedValueAt.
    virtual void SetVertical(bool vertical) = 0;
    virtual bool IsVertical() const = 0;

    // ---- axes

    // The configurations of the curve's x axis (along the view) and y axis (the value). Their
    // owners set reverse, scale, zoom, offset, response curve and positions on them directly.
    virtual IParamViewerConfig& GetXConfig() = 0;
    virtual const IParamViewerConfig& GetXConfig() const = 0;
    virtual IParamViewerConfig& GetYConfig() = 0;
    virtual const IParamViewerConfig& GetYConfig() const = 0;

    // ---- the curve

    // The curve shown. Never null; not owned.
    virtual IConstCurveObject& GetCurve() const = 0;
    // The normalised height of the curve at normalised position x along the view (0 at the
    // start edge, 1 at the end edge): x through the X configuration's FromNormalized, the
    // curve evaluated there, the result through the Y configuration's ToNormalized. Outside
    // [0, 1] where the curve leaves the visible window, unless clamp; a curve value that is
    // not a number or infinite is handed on as that arithmetic gives it (clamped into [0, 1]
    // when asked).
    virtual float GetNormalizedValueAt(bool clamp, float x) const = 0;
    // Resets the positions count of the X, then of the Y configuration.
    virtual void ResetPositionsCount() = 0;

    // ---- notifications

    // Anything about the view changed: the curve's value, a configuration, the orientation,
    // a rebinding.
    virtual Core::IEventProvider& GetChangedEvent() const = 0;
    // A configuration or the orientation changed; always just before the changed event.
    virtual Core::IEventProvider& GetMappingChangedEvent() const = 0;
    // A configuration's zoom changed; before the mapping-changed event that follows it.
    virtual Core::IEventProvider& GetZoomChangedEvent() const = 0;
};

} // namespace Tavro::DataModel::Controls
