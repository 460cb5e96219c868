#pragma once

#include <cstdint>
#include <memory>

#include "Tavro/Core/CStepGrowthStrategy.h"
#include "Tavro/Core/TDynamicVector.h"
#include "Tavro/Core/TEqualOperatorCopier.h"
#include "Tavro/Math/IBinaryFunction.h"
#include "Tavro/Math/IFunction.h"
#include "Tavro/Math/SweptRing.h"

namespace Tavro::Math {

// The recent history of a curve as a surface f(x, y): x is the time offset in seconds
// (x >= 0: the newest curve; x < 0: the moment -x seconds before the newest sample), y the
// position on the curve. Between two stored curves the result is the linear interpolation,
// by time, of their values at y; the default curve applies wherever no sample covers the
// moment. The curve history samples into it at each refresh and shows it as a surface.
//
// Ring, sizing and time rules as CSweptValues. Ownership: the object owns its default curve
// (never absent) and a clone of every curve in its ring; a clone of the object is
// independent of it.
// No lock: Evaluate changes nothing and may run alongside other evaluations; AddCurve,
// SetCapacity, the setters and DeSerialize must not overlap any other call on the object.
class CSweptCurvesFunction : public virtual IBinaryFunction
{
public:
    static constexpr const char* GUID = "{D4E5AB2C-72BD-446e-BC18-BA7745DCA94A}";

    // No ring yet, no sample, a constant 0 default curve, duration 0, sampling rate 0.
    CSweptCurvesFunction();
    // Deletes the stored curves and the default curve.
    ~CSweptCurvesFunction() override;

    CSweptCurvesFunction(const CSweptCurvesFunction&) = delete;
    CSweptCurvesFunction& operator=(const CSweptCurvesFunction&) = delete;

    // ----- set-up ------------------------------------------------------------------------

    // As CSweptValues::SetCapacity; the stored curves are deleted and every slot is null.
    // Allocates.
    void SetCapacity(int32_t requestedSize);

    // The default becomes a clone of curve; the previous default is deleted. Allocates.
    void SetDefaultCurve(const IFunction& curve);

    // The span of time in seconds that the owner wants to keep; stored, not evaluated.
    void SetDuration(float seconds) { m_duration = seconds; }

    // ----- sampling ----------------------------------------------------------------------

    // Stores a clone of curve taken at time (seconds); the caller keeps its curve. The
    // oldest curve is deleted when the ring is full. False, with nothing changed and
    // nothing cloned, under the conditions of CSweptValues::AddValue. Allocates the clone.
    bool AddCurve(const IFunction& curve, float time);

    // ----- function ----------------------------------------------------------------------

    bool Serialize(Serialization::IWriteDataStream& stream) const override;

    const char* GetTypeId() const override { return GUID; }

    // The history at time offset x (seconds) and curve position y; see the class comment.
    // An x that is not a number gives the default curve. No allocation.
    float Evaluate(float x, float y) const override;

    // A deep copy: a clone of the default curve and of every stored curve. The caller owns
    // it.
    IBinaryFunction* Clone() const override;

    // Reads the stored state; rejection as CSweptValues::DeSerialize, and also when a held
    // sample's curve is null or the curve list cannot be read (an unregistered curve class,
    // for instance). A rejected object has no ring and a constant 0 default curve. A default
    // curve that cannot be read becomes a constant 0 curve and makes the result false.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    using CCurveRing =
        Core::TDynamicVector<IFunction*, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier<IFunction*>>;

    // Deletes every stored curve and leaves the curve ring with no slot.
    void ClearCurves();

    std::unique_ptr<IFunction> m_defaultCurve;
    CCurveRing m_curves;
    SweptRing::CFloatRing m_times;
    int32_t m_currentIndex;
    int32_t m_mask;
    int32_t m_pointsCount;
    float m_duration;
    float m_pointsPerSecond;
};

} // namespace Tavro::Math
