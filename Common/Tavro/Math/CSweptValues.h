#pragma once

#include <cstdint>

#include "Tavro/Math/IFunction.h"
#include "Tavro/Math/SweptRing.h"

namespace Tavro::Math {

// The recent history of one number as a function of a time offset t in seconds: for t < 0
// the value the number had -t seconds before the newest sample, interpolated linearly
// between the two samples around that moment; for t >= 0 the newest sample; the default
// wherever no sample covers the moment. The parameter history samples into it at each
// refresh and shows it as a curve over the time axis.
//
// The samples sit in a ring of a power-of-two size (SetCapacity); once it is full, the
// newest sample overwrites the oldest. A new object has no ring and must be sized before
// the first sample.
//
// No lock: Evaluate changes nothing and may run alongside other evaluations; AddValue,
// SetCapacity, the setters and DeSerialize must not overlap any other call on the object.
class CSweptValues : public virtual IFunction
{
public:
    static constexpr const char* GUID = "{852FDB81-5DDA-4440-9598-AF98A8CFBC3D}";

    // No ring yet, no sample, default 0, duration 0, sampling rate 0.
    CSweptValues();
    ~CSweptValues() override;

    CSweptValues(const CSweptValues&) = delete;
    CSweptValues& operator=(const CSweptValues&) = delete;

    // ----- set-up ------------------------------------------------------------------------

    // Sizes the ring for requestedSize samples (read as unsigned, rounded up to a power of
    // two: 0 gives 1, 1 gives 2, 3 gives 4, 100 gives 128; at most 2^30) and empties it.
    // The default, the duration and the sampling rate stay. Allocates.
    void SetCapacity(int32_t requestedSize);

    // The result wherever the ring holds no sample for the moment asked.
    void SetDefaultValue(float value) { m_defaultValue = value; }

    // The span of time in seconds that the owner wants to keep; stored with the object, not
    // used by the evaluation (the owner sizes the ring from it).
    void SetDuration(float seconds) { m_duration = seconds; }

    // ----- sampling ----------------------------------------------------------------------

    // Adds value taken at time (seconds); the oldest sample goes when the ring is full.
    // False, with nothing changed, when time is not strictly later than the newest
    // sample's, when time is not a number, or when the ring has not been sized.
    // No allocation.
    bool AddValue(float time, float value);

    // ----- function ----------------------------------------------------------------------

    bool Serialize(Serialization::IWriteDataStream& stream) const override;

    const char* GetTypeId() const override { return GUID; }

    // The value at time offset t (seconds); see the class comment. A t that is not a number
    // gives the default. No allocation.
    float Evaluate(float t) const override;

    // A new object with a copy of the whole state; the caller owns it.
    IFunction* Clone() const override;

    // Reads the stored state. A stored ring whose lists disagree in length, whose mask does
    // not match them, whose size is not a power of two of at least 2, or whose current index
    // or point count lies outside the ring is rejected: the object is left empty with no
    // ring (it must be sized again), default 0, and the result is false. Otherwise the result
    // is true only when every value was read.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    float m_defaultValue;
    SweptRing::CFloatRing m_values;
    SweptRing::CFloatRing m_times;
    int32_t m_currentIndex;
    int32_t m_mask;
    int32_t m_pointsCount;
    float m_duration;
    float m_pointsPerSecond;
};

} // namespace Tavro::Math
