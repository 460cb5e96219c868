#pragma once

#include <memory>
#include <vector>

#include "Tavro/Containers/TIConstIterator.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TValue.h"
#include "Tavro/DataModel/IReverse.h"
#include "Tavro/DataModel/TICaptureObject.h"
#include "Tavro/DataModel/TMultipleCaptureObjectLink.h"

namespace Tavro::Math {
class IFunction;
}

namespace Tavro::DataModel::Objects {

// Writes one value combined from any number of source parameters into any number of target
// parameters: the largest, the smallest or the mean of the sources (or their negatives), or
// a test of the sources' order that gives 1 or 0. A parameter that is both a source and a
// target is not written because of its own change.
//
// Normalized, every source is read relative to its own range and the result is written at
// the same relative position of each target's range (after clamping it to 0 ... 1).
// Otherwise the raw values are combined and each target clamps what it receives. Reversed,
// the result y becomes 1 - y in both modes.
//
// A trigger range (either bound optional, both inclusive) restricts which source changes
// count: a change that leaves its source outside the range is ignored. When a bound is set,
// an update that no single source caused (enabling, resuming, a new target, a setting)
// leaves alone the targets that are themselves in the range.
//
// The setters of the mux function, normalized and reverse options recompute at once (when
// enabled and not modify-only), even while paused.
//
// Behaviour, threads and ownership of the ends as for TMultipleCaptureObjectLink.
class CMultipleCaptureParamLink : public TMultipleCaptureObjectLink<TIConstCaptureObject<float, IConstParamInfo>,
                                                                    TICaptureObject<float, IConstParamInfo>>,
                                  public virtual IReverse
{
public:
    typedef TIConstCaptureObject<float, IConstParamInfo> CSource;
    typedef TICaptureObject<float, IConstParamInfo> CTarget;
    typedef Containers::TIConstIterator<Core::TIConstValue<float>> COperandIterator;
    // Combines the operands the iterator walks (from First on) into one value. Must not
    // keep the iterator.
    typedef float (*TMuxFunction)(COperandIterator& operands);

    // Presents a source item as its source's value, for the operand iterator.
    struct CItemToValue
    {
        static const Core::TIConstValue<float>& Get(const CItem& item) { return *item.m_source; }
    };

    // Empty, disabled; largest-value mux, identity response, neither normalized nor
    // reversed, no trigger bound.
    CMultipleCaptureParamLink();
    ~CMultipleCaptureParamLink() override;

    // ---- options

    // Stores the function (null makes updates write nothing); recomputes when enabled and
    // not modify-only.
    void SetMuxFunction(TMuxFunction function);
    // On a real change: stored; recomputes when enabled and not modify-only.
    void SetNormalized(bool normalized);
    // On a real change: stored; recomputes when enabled and not modify-only; then fires the
    // reverse-changed event.
    void SetReverse(bool reverse) override;
    bool IsReversed() const override { return m_reverse; }
    Core::IEventProvider& GetReverseChangedEvent() const override { return m_reverseChangedEvent; }

    // The trigger bounds and whether each is in force. Stored only, nothing is recomputed.
    void SetTriggerMin(float value) { m_triggerMin = value; }
    void SetTriggerMax(float value) { m_triggerMax = value; }
    void SetHasTriggerMin(bool has) { m_hasTriggerMin = has; }
    void SetHasTriggerMax(bool has) { m_hasTriggerMax = has; }

    // True for a null parameter; otherwise whether its value (relative to its own range
    // when normalized) lies within the bounds in force, both inclusive.
    bool IsInTriggerRange(const CSource* param) const;

    // ---- mux functions (the skin model's "mux_function" names in brackets)

    // ["max"] / ["min"]: the largest / smallest operand; 0 without operands.
    static float MuxMax(COperandIterator& operands);
    static float MuxMin(COperandIterator& operands);
    // ["mean"]: the float sum of the operands in order divided by their count; 0 without
    // operands.
    static float MuxMean(COperandIterator& operands);
    // ["-max"], ["-min"], ["-mean"]: the negated results of the three above.
    static float MuxNegativeMax(COperandIterator& operands);
    static float MuxNegativeMin(COperandIterator& operands);
    static float MuxNegativeMean(COperandIterator& operands);
    // 1 when every operand compares with the next as named, else 0: ["<"] increasing,
    // ["<="] non-decreasing, [">"] decreasing, [">="] non-increasing, ["="] all equal.
    // A single operand, or none, gives 1.
    static float MuxIncreasing(COperandIterator& operands);
    static float MuxNonDecreasing(COperandIterator& operands);
    static float MuxDecreasing(COperandIterator& operands);
    static float MuxNonIncreasing(COperandIterator& operands);
    static float MuxAllEqual(COperandIterator& operands);

protected:
    // Ignores a change whose source is outside the trigger range; writes the combined value
    // into every target except the changed source (see the class comment for updates with
    // no changed source). Without sources or mux function nothing is written.
    void Update(CSource* changed) override;
    void OnDisconnected() override;

    // The combined value of the sources, after response, clamping (normalized) and reverse.
    float Compute();

private:
    const Math::IFunction* m_responseFunction;
    bool m_reverse = false;
    TMuxFunction m_muxFunction = &CMultipleCaptureParamLink::MuxMax;
    mutable Core::CEventProvider m_reverseChangedEvent;
    bool m_normalized = false;
    float m_triggerMin = 0.0f;
    float m_triggerMax = 0.0f;
    bool m_hasTriggerMin = false;
    bool m_hasTriggerMax = false;
    // The sources' normalized values, reused from update to update so that a change
    // allocates nothing once every source has been seen.
    std::vector<std::unique_ptr<Core::TValue<float>>> m_normalizedOperands;
};

} // namespace Tavro::DataModel::Objects
