#pragma once

#include "Tavro/Core/IConstCapture.h"
#include "Tavro/DataModel/TIConstCaptureObject.h"

namespace Tavro::Core {
class IEventProvider;
}

namespace Tavro::DataModel::Controls {

class IParamViewerConfig;

// The read-only surface capture object that surface viewers show.
using IConstSurfaceObject = TIConstCaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>;

// One surface of the data model (a function of two variables) seen by a view: an X, a Y and a
// Z viewer configuration made from the surface's axis descriptions, and the surface evaluated
// between normalised coordinates, so that drawers can sample it on a grid of positions and map
// the result to colours. The two-variable sibling of ICurveViewer; it draws nothing.
//
// The IConstCapture face is the surface's own gesture state.
//
// Main thread: no lock; events fire synchronously on the caller's thread.
class ISurfaceViewer : public virtual Core::IConstCapture
{
public:
    ~ISurfaceViewer() override = default;

    // ---- axes

    virtual const IParamViewerConfig& GetXConfig() const = 0;
    virtual IParamViewerConfig& GetXConfig() = 0;
    virtual const IParamViewerConfig& GetYConfig() const = 0;
    virtual IParamViewerConfig& GetYConfig() = 0;
    // The axis of the surface's value.
    virtual const IParamViewerConfig& GetZConfig() const = 0;
    virtual IParamViewerConfig& GetZConfig() = 0;

    // ---- the surface

    // The normalised value of the surface at normalised position (x, y): x and y through the
    // X and Y configurations' FromNormalized, the surface evaluated there, the result through
    // the Z configuration's ToNormalized. Outside [0, 1] where the surface leaves the visible
    // Z window, unless clamp; a value that is not a number or infinite is handed on as that
    // arithmetic gives it (clamped into [0, 1] when asked).
    virtual float GetNormalizedValue(bool clamp, float x, float y) const = 0;
    // Resets the positions count of the X, Y and Z configurations, in that order.
    virtual void ResetPositionsCount() = 0;

    // ---- notifications

    // The surface's value or any configuration changed, or the viewer was rebound.
    virtual Core::IEventProvider& GetChangedEvent() const = 0;
    // A configuration changed; always just before the changed event.
    virtual Core::IEventProvider& GetMappingChangedEvent() const = 0;
    // A configuration's zoom changed; before the mapping-changed event that follows it.
    virtual Core::IEventProvider& GetZoomChangedEvent() const = 0;

    // The surface shown. Never null; not owned.
    virtual IConstSurfaceObject& GetSurface() const = 0;
};

} // namespace Tavro::DataModel::Controls
