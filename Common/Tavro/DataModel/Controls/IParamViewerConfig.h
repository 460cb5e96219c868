#pragma once

#include "Tavro/DataModel/IReverse.h"

namespace Tavro::Core {
class IEventProvider;
}

namespace Tavro::Math {
class IFunction;
}

namespace Tavro::DataModel::Objects {
class IConstParamInfo;
}

namespace Tavro::DataModel::Controls {

// The mapping between the value of one parameter and the normalised position in [0, 1] that
// a parameter widget draws and edits. Position 0 is the low end of the visible window: the
// minimum, or the maximum when reversed.
//
// The mapping combines the range and type of a parameter description with the presentation
// choices of a skin: reverse, logarithmic scale, a response curve, a zoom window with its
// offset and a number of discrete positions. Every change of the mapping fires the changed
// event, so that views recompute and redraw.
//
// Main thread: no lock; events fire synchronously inside the setter.
class IParamViewerConfig : public virtual IReverse
{
public:
    ~IParamViewerConfig() override = default;

    // ---- description

    // The description the mapping reads its range, type and default from. Never null.
    virtual const Objects::IConstParamInfo& GetParamInfo() const = 0;

    // ---- presentation

    // The function pair of a response-curve kind (EParamValueCurve; any other kind is the
    // identity). Fires the changed event every time.
    virtual void SetResponseCurve(int kind) = 0;
    // The direct function maps a position to a fraction of the range, the inverse maps it
    // back. Neither is owned: both must outlive the mapping. Fires the changed event every
    // time.
    virtual void SetResponseFunctions(const Math::IFunction* direct, const Math::IFunction* inverse) = 0;
    // Values spread geometrically between minimum and maximum.
    virtual void SetLogScale(bool logScale) = 0;

    // The visible window is 1 / zoom of the range; zoom is at least 1.
    virtual void SetZoom(float zoom) = 0;
    virtual float GetZoom() const = 0;
    // Where the window lies: 0 at the start of the range, 1 at its end; not clamped.
    virtual void SetOffset(float offset) = 0;
    virtual float GetOffset() const = 0;
    // Whether the positions count covers the whole range (true) or the visible window.
    virtual void SetAbsolutePositions(bool absolute) = 0;
    virtual bool HasAbsolutePositions() const = 0;

    // ---- positions

    // Stores a number of discrete positions (-1 continuous) and fires the changed event when
    // the stored count changed.
    virtual void SetPositionsCount(int count) = 0;
    // The total count across the whole range; -1 when continuous.
    virtual int GetPositionsCount() const = 0;
    // The number of positions inside the visible window; -1.0 when continuous.
    virtual float GetVisiblePositionsCount() const = 0;
    // Back to the count the parameter's type gives.
    virtual void ResetPositionsCount() = 0;

    // ---- conversions

    // The positions of the default, of the low end and of the high end of the range.
    virtual float GetNormalizedDefault(bool clamp) const = 0;
    virtual float GetNormalizedLow(bool clamp) const = 0;
    virtual float GetNormalizedHigh(bool clamp) const = 0;
    // The position of a value, clamped to [0, 1] when asked.
    virtual float ToNormalized(bool clamp, float value) const = 0;
    // The value at a position (not clamped): quantised, shaped and snapped to the type.
    virtual float FromNormalized(float position) const = 0;

    // ---- notifications

    // Fired after every change of the mapping.
    virtual Core::IEventProvider& GetChangedEvent() const = 0;
    // Fired by SetZoom, before the changed event.
    virtual Core::IEventProvider& GetZoomChangedEvent() const = 0;
    // Fired by SetOffset, before the changed event.
    virtual Core::IEventProvider& GetOffsetChangedEvent() const = 0;
    // Fired after the mapping was bound to another description.
    virtual Core::IEventProvider& GetParamInfoChangedEvent() const = 0;

    // ---- positions, quietly

    // Stores a positions count like SetPositionsCount but fires nothing.
    virtual void StorePositionsCount(int count) = 0;
};

} // namespace Tavro::DataModel::Controls
