#pragma once

#include <cstdint>

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Controls/IParamViewerConfig.h"

namespace Tavro::DataModel::Controls {

// The value-to-position mapping of one parameter (IParamViewerConfig). The parameter viewers
// and controls inherit it; the curve and surface viewers and the rulers hold one per axis. It
// holds no value of its own and follows its description: a change of the description's range,
// type or default re-derives the positions and the range and fires the changed event once.
//
// Positions. The natural count comes from the description's type: 2 for the two-state types
// (0 and 3), one per integer of the range for integers and enumerations (1), continuous (-1)
// for floats and unknown codes. A two-state or integer parameter never gets more positions
// than its natural count; a float parameter keeps any count the skin sets. A count of 0 is
// stored as 1, a negative count means continuous. Counts are bounded by kMaxPositionsCount:
// a larger request (up to INT_MAX), an integer range wider than that or a window-relative
// total under a huge zoom saturates at the bound, so every position stays exact in single
// precision.
//
// Conversions (all arithmetic in single precision unless said otherwise):
//   FromNormalized(x): u = (x + (zoom - 1) * offset) / zoom; quantised to n positions as
//     trunc(u * (n - 1) + 0.5) / (n - 1), the product in single precision and 0.5 added in
//     double; p = direct(reversed ? 1 - u : u); value = log ? min * (max / min)^p
//     : min + (max - min) * p; then snapped by the type read from the description at that
//     moment: two-state to the maximum above the middle of the range, else the minimum;
//     integer to the nearest integer, halves away from zero; float as computed.
//   ToNormalized(clamp, v): p = log ? ln(v / min) / ln(max / min) : (v - min) / (max - min);
//     y = inverse(p), mirrored when reversed; quantised as above when not continuous;
//     x = y * zoom - (zoom - 1) * offset; clamped to [0, 1] when asked, where a result that
//     is not a number clamps to 1.
// Discrete positions are evenly spaced in position, not in value: with log scale and 11
// positions the values are min * (max / min)^(k / 10).
//
// Degenerate ranges: an empty range maps every position to the minimum and every value to
// fraction 0; log scale with a minimum of 0 maps every value to fraction 0 and every position
// to 0 (before the type snapping); a ratio of 1 gives every value fraction 0. Log scale over a
// range that crosses 0 has no meaning: ToNormalized(false, ...) and FromNormalized then
// return NaN, which ToNormalized(true, ...) clamps to 1. Until a non-zero minimum is seen the
// ratio max / min is 1.
//
// Bad input: a zoom that is not a number is refused (nothing changes, nothing fires); a zoom
// below 1 is stored as 1 and one above kMaxZoom (infinity included) as kMaxZoom. An offset
// that is not finite is refused. Null response functions stand for the identity.
//
// The description is not owned: it must outlive the mapping or be replaced through
// SetParamInfo first. The response functions are shared objects, never deleted here. Not
// copyable.
//
// Main thread: no lock; events fire synchronously on the caller's thread, and the mapping
// expects its description's changed event on the same thread.
class CParamViewerConfig : public virtual IParamViewerConfig
{
public:
    // The largest positions count, 2^24: beyond it neighbouring positions of a float no
    // longer differ.
    static constexpr int kMaxPositionsCount = 1 << 24;
    // The largest zoom, 2^24: a window narrower than a float's resolution shows nothing.
    static constexpr float kMaxZoom = 16777216.0f;

    // Binds to the description at once: the natural count, the range, the changed event and
    // the parameter-info-changed event all happen inside the constructor (nobody can listen
    // yet). Continuous, not reversed, linear, zoom 1, offset 0, absolute positions.
    explicit CParamViewerConfig(const Objects::IConstParamInfo& info);
    CParamViewerConfig(const CParamViewerConfig&) = delete;
    CParamViewerConfig& operator=(const CParamViewerConfig&) = delete;
    // Stops listening to the description.
    ~CParamViewerConfig() override;

    // ---- description

    // Rebinds to another description (it may be the same one): listens to it instead, re-
    // derives the positions and the range (firing the changed event), then fires the
    // parameter-info-changed event. The skin builder calls it for an element that names the
    // parameter to follow.
    void SetParamInfo(const Objects::IConstParamInfo& info);
    const Objects::IConstParamInfo& GetParamInfo() const override { return *m_info; }

    // ---- presentation

    // Each setter compares first and does nothing for the stored value, unless said
    // otherwise. SetReverse fires the reverse-changed event, then the changed event.
    void SetReverse(bool reverse) override;
    bool IsReversed() const override { return m_reverse; }
    Core::IEventProvider& GetReverseChangedEvent() const override { return m_reverseChangedEvent; }

    // Always fire the changed event.
    void SetResponseCurve(int kind) override;
    void SetResponseFunctions(const Math::IFunction* direct, const Math::IFunction* inverse) override;

    void SetLogScale(bool logScale) override;

    // Compares the request before clamping it (so SetZoom(0.5) at zoom 1 fires); fires the
    // zoom-changed event, then the changed event.
    void SetZoom(float zoom) override;
    float GetZoom() const override { return m_zoom; }
    // Fires the offset-changed event, then the changed event.
    void SetOffset(float offset) override;
    float GetOffset() const override { return m_offset; }

    void SetAbsolutePositions(bool absolute) override;
    bool HasAbsolutePositions() const override { return m_absolutePositions; }

    // ---- positions

    // The count the description's type gives: 2, the number of integers of the range
    // (saturated at kMaxPositionsCount; an inverted range gives -1) or -1.
    int GetNaturalPositionsCount() const;

    // StorePositionsCount, then the changed event when the stored count changed.
    void SetPositionsCount(int count) override;
    // For a two-state or integer parameter a count above the natural one, or a negative
    // one, becomes the natural count; then 0 is stored as 1, a negative count as -1 and a
    // count above kMaxPositionsCount as the bound. Fires nothing.
    void StorePositionsCount(int count) override;
    // SetPositionsCount(GetNaturalPositionsCount()).
    void ResetPositionsCount() override;
    // Absolute positions: the stored count. Window-relative: (stored - 1) * zoom + 1, in
    // single precision, truncated toward zero and saturated at kMaxPositionsCount.
    // Continuous (-1) either way.
    int GetPositionsCount() const override;
    // (GetPositionsCount() - 1) / zoom + 1; -1.0 when continuous. The knob, slider and key
    // step sizes derive from it.
    float GetVisiblePositionsCount() const override;

    // ---- conversions

    // Minimum, maximum and default are read from the description at the time of the call.
    float GetNormalizedDefault(bool clamp) const override;
    float GetNormalizedLow(bool clamp) const override;
    float GetNormalizedHigh(bool clamp) const override;
    float ToNormalized(bool clamp, float value) const override;
    float FromNormalized(float position) const override;

    // ---- notifications

    Core::IEventProvider& GetChangedEvent() const override { return m_changedEvent; }
    Core::IEventProvider& GetZoomChangedEvent() const override { return m_zoomChangedEvent; }
    Core::IEventProvider& GetOffsetChangedEvent() const override { return m_offsetChangedEvent; }
    Core::IEventProvider& GetParamInfoChangedEvent() const override { return m_paramInfoChangedEvent; }

protected:
    // The stored count itself, before any window-relative scaling.
    int GetStoredPositionsCount() const { return m_storedPositionsCount; }

private:
    // Re-derives the positions and the range from the description, then fires the changed
    // event. Runs on binding and whenever the description changes.
    void UpdateRange();
    // Quantises a position across the whole range to n positions (n > 1).
    static float Quantize(float position, int count);

    int m_storedPositionsCount = -1;
    bool m_reverse = false;
    bool m_logScale = false;
    const Objects::IConstParamInfo* m_info;
    mutable Core::CEventProvider m_reverseChangedEvent;
    mutable Core::CEventProvider m_zoomChangedEvent;
    mutable Core::CEventProvider m_offsetChangedEvent;
    mutable Core::CEventProvider m_changedEvent;
    mutable Core::CEventProvider m_paramInfoChangedEvent;
    const Math::IFunction* m_direct;
    const Math::IFunction* m_inverse;
    float m_zoom = 1.0f;
    float m_offset = 0.0f;
    float m_min = 0.0f;
    float m_max = 0.0f;
    float m_inverseRange = 0.0f;
    float m_inverseLogRange = 0.0f;
    float m_ratio = 1.0f;
    float m_windowShift = 0.0f;
    float m_inverseZoom = 1.0f;
    Core::TCommand<CParamViewerConfig> m_descriptionListener;
    bool m_absolutePositions = true;
};

} // namespace Tavro::DataModel::Controls
