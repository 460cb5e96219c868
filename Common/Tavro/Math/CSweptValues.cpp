/*
 * Keeps one number's history as two parallel rings, values and times, addressed through a
 * power-of-two mask. m_currentIndex marks the newest slot, and m_pointsCount counts the filled
 * slots. SetCapacity must run before AddValue. AddValue advances the index and refreshes the
 * sampling rate that Evaluate passes to SweptRing::Locate. Serialize and DeSerialize handle every
 * field by key, and the two factories rebuild a stored object under its own GUID or under
 * IFunction's.
 */
#include "Tavro/Math/CSweptValues.h"

#include <cmath>

#include "Tavro/Runtime/CObjectsFactory.h"
#include "Tavro/Runtime/TObjectFactory.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"
#include "Tavro/Serialization/TVectorSerializer.h"

namespace Tavro::Math {

namespace {

Runtime::TObjectFactory<CSweptValues, CSweptValues> s_factoryAsClass;
Runtime::TObjectFactory<CSweptValues, IFunction> s_factoryAsInterface;

// Registered before the program runs, so a stored model can rebuild its histories.
const bool s_registeredAsClass = Runtime::RegisterFactory(CSweptValues::GUID, CSweptValues::GUID, &s_factoryAsClass);
const bool s_registeredAsInterface =
    Runtime::RegisterFactory(CSweptValues::GUID, IFunction::GUID, &s_factoryAsInterface);

// Written as the stored format version; DeSerialize reads it into a local and does not act on its
// value.
constexpr int kVersion = 1;

// Sizes target to the source's count before copying slot by slot, so the copied current index and
// mask still point at the same samples.
void CopyRing(const SweptRing::CFloatRing& source, SweptRing::CFloatRing& target)
{
    const int32_t count = source.GetCount();
    target.SetCount(count, true);
    for (int32_t i = 0; i < count; ++i)
        target.GetAt(i) = source.GetAt(i);
}

} // namespace

CSweptValues::CSweptValues()
    : m_defaultValue(0.0f),
      m_currentIndex(-1),
      m_mask(0),
      m_pointsCount(0),
      m_duration(0.0f),
      m_pointsPerSecond(0.0f)
{
}

CSweptValues::~CSweptValues()
{
}

void CSweptValues::SetCapacity(int32_t requestedSize)
{
    const int32_t size = SweptRing::RoundedSize(requestedSize);
    m_values.SetCount(0, true);
    m_times.SetCount(0, true);
    m_values.SetCount(size, true);
    m_times.SetCount(size, true);
    // Times are never read before a sample writes them, but they are stored with the
    // object: clear them so that what is written is always defined.
    for (int32_t i = 0; i < size; ++i)
    {
        m_values.GetAt(i) = 0.0f;
        m_times.GetAt(i) = 0.0f;
    }
    // With a power-of-two size the mask is size minus one: 128 gives 127.
    m_mask = size - 1;
    // -1 means no sample yet, so AddValue skips the order check and the first sample goes to
    // Slot(0, mask).
    m_currentIndex = -1;
    m_pointsCount = 0;
}

bool CSweptValues::AddValue(float time, float value)
{
    const int32_t ringSize = m_times.GetCount();
    if (ringSize == 0 || std::isnan(time))
        return false;
    // Times must rise strictly: with a newest time of 2.0, a new sample at 2.0 is rejected.
    if (m_currentIndex != -1 && !(time > m_times.GetAt(SweptRing::Slot(m_currentIndex, m_mask))))
        return false;

    m_currentIndex = SweptRing::Slot(m_currentIndex + 1, m_mask);
    // Saturates at the ring size: with 4 slots, the fifth sample leaves the count at 4 and
    // overwrites the oldest slot.
    m_pointsCount = m_pointsCount + 1 < ringSize ? m_pointsCount + 1 : ringSize;
    m_values.GetAt(m_currentIndex) = value;
    m_times.GetAt(m_currentIndex) = time;
    // A rate needs at least two samples; after the first sample the previous rate is kept.
    if (m_pointsCount > 1)
        m_pointsPerSecond = SweptRing::SamplingRate(m_times.GetData(), m_currentIndex, m_pointsCount, m_mask);
    return true;
}

bool CSweptValues::Serialize(Serialization::IWriteDataStream& stream) const
{
    // The whole ring is written in slot order, filled or not; the current index says where
    // the newest sample lies.
    const Serialization::TVectorSerializer<const SweptRing::CFloatRing> values(&m_values, "value");
    const Serialization::TVectorSerializer<const SweptRing::CFloatRing> times(&m_times, "time");
    bool ok = stream.WriteInt("version", kVersion);
    // The write comes before && ok, so a failed key does not stop the later keys from being
    // written.
    ok = stream.WriteObject("values", values) && ok;
    ok = stream.WriteObject("times", times) && ok;
    ok = stream.WriteInt("currentIndex", m_currentIndex) && ok;
    ok = stream.WriteInt("mask", m_mask) && ok;
    ok = stream.WriteInt("pointsCount", m_pointsCount) && ok;
    ok = stream.WriteFloat("duration", m_duration) && ok;
    ok = stream.WriteFloat("pointsPerSecond", m_pointsPerSecond) && ok;
    ok = stream.WriteFloat("defaultValue", m_defaultValue) && ok;
    return ok;
}

float CSweptValues::Evaluate(float t) const
{
    if (m_pointsCount == 0)
        return m_defaultValue;
    if (t >= 0.0f)
        return m_values.GetAt(m_currentIndex);
    // A single sample cannot bracket a past moment, so a negative t falls back to the default.
    if (m_pointsCount == 1)
        return m_defaultValue;

    int32_t older = 0;
    int32_t newer = 0;
    float fraction = 0.0f;
    // Locate yields the older and newer slots around t and how far t lies between them; when it
    // finds no pair, the default applies.
    if (!SweptRing::Locate(m_times.GetData(), m_currentIndex, m_pointsCount, m_mask, m_pointsPerSecond, t, older, newer,
                           fraction))
        return m_defaultValue;
    const float a = m_values.GetAt(older);
    const float b = m_values.GetAt(newer);
    // With a = 2, b = 6 and a fraction of 0.25, the result is 0.25 * 4 + 2 = 3.
    return fraction * (b - a) + a;
}

IFunction* CSweptValues::Clone() const
{
    CSweptValues* clone = new CSweptValues();
    clone->m_defaultValue = m_defaultValue;
    CopyRing(m_values, clone->m_values);
    CopyRing(m_times, clone->m_times);
    clone->m_currentIndex = m_currentIndex;
    clone->m_mask = m_mask;
    clone->m_pointsCount = m_pointsCount;
    clone->m_duration = m_duration;
    clone->m_pointsPerSecond = m_pointsPerSecond;
    return clone;
}

bool CSweptValues::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // Both lists are emptied first, so each is read into an empty ring and a missing list leaves
    // it with no slot.
    m_values.SetCount(0, true);
    m_times.SetCount(0, true);

    // Every key is attempted; a missing one leaves its field as it was.
    int version = 0;
    const bool versionRead = stream.ReadInt("version", version);
    const bool valuesRead = SweptRing::ReadFloatList(stream, "values", "value", m_values);
    const bool timesRead = SweptRing::ReadFloatList(stream, "times", "time", m_times);
    const bool currentIndexRead = stream.ReadInt("currentIndex", m_currentIndex);
    const bool maskRead = stream.ReadInt("mask", m_mask);
    const bool pointsCountRead = stream.ReadInt("pointsCount", m_pointsCount);
    const bool durationRead = stream.ReadFloat("duration", m_duration);
    const bool rateRead = stream.ReadFloat("pointsPerSecond", m_pointsPerSecond);
    const bool defaultRead = stream.ReadFloat("defaultValue", m_defaultValue);

    // The check runs on the fields as they now stand, including any a missing key left from
    // before.
    if (!SweptRing::IsConsistent(m_values.GetCount(), m_times.GetCount(), m_mask, m_currentIndex, m_pointsCount))
    {
        m_values.SetCount(0, true);
        m_times.SetCount(0, true);
        m_mask = 0;
        m_currentIndex = 0;
        m_pointsCount = 0;
        m_defaultValue = 0.0f;
        return false;
    }
    return versionRead && valuesRead && timesRead && currentIndexRead && maskRead && pointsCountRead && durationRead &&
           rateRead && defaultRead;
}

} // namespace Tavro::Math
