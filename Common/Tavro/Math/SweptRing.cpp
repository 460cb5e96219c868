#include "Tavro/Math/SweptRing.h"

#include "Tavro/Serialization/IDeSerialize.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/TDynamicVectorDeSerializer.h"

namespace Tavro::Math::SweptRing {

namespace {

// The ring as the list reader sees it: sizing also clears every slot, so an element missing
// from the stream leaves 0 rather than whatever the new buffer held.
class CClearedOnSizing
{
public:
    explicit CClearedOnSizing(CFloatRing& ring) : m_ring(ring) {}

    void SetCount(int32_t count, bool shrink)
    {
        m_ring.SetCount(count, shrink);
        for (int32_t i = 0; i < count; ++i)
            m_ring.GetAt(i) = 0.0f;
    }
    int32_t GetCount() const { return m_ring.GetCount(); }
    float& GetAt(int32_t index) { return m_ring.GetAt(index); }

private:
    CFloatRing& m_ring;
};

} // namespace

int32_t RoundedSize(int32_t requested)
{
    const uint32_t n = static_cast<uint32_t>(requested);
    if (n == 0)
        return 1;
    if (n >= static_cast<uint32_t>(kMaxRingSize))
        return kMaxRingSize;
    if (n >= 2 && (n & (n - 1)) == 0)
        return static_cast<int32_t>(n);
    uint32_t size = 2;
    while (size <= n)
        size <<= 1;
    return static_cast<int32_t>(size);
}

bool Locate(const float* times, int32_t current, int32_t count, int32_t mask, float rate, float t, int32_t& olderSlot,
            int32_t& newerSlot, float& fraction)
{
    const int32_t lowest = current - count;

    // The estimate is clamped while still a double: converting a value outside the int
    // range (a very old moment, an infinite or NaN product) would be undefined. Clamping
    // changes no result, since the walks below find the same pair from any start; the upper
    // clamp only matters for a negative rate read from a damaged stream.
    const double estimate = static_cast<double>(t * rate) + 0.5;
    int32_t i = current;
    if (!(estimate > static_cast<double>(1 - count)))
        i = lowest + 1;
    else if (estimate < 1.0)
        i = current + static_cast<int32_t>(estimate);

    const float target = t + times[Slot(current, mask)];
    while (i < current - 1 && target > times[Slot(i, mask)])
        ++i;
    while (i > lowest && !(target > times[Slot(i, mask)]))
        --i;
    if (i == lowest)
        return false;

    olderSlot = Slot(i, mask);
    newerSlot = Slot(i + 1, mask);
    const float olderTime = times[olderSlot];
    fraction = (target - olderTime) / (times[newerSlot] - olderTime);
    return true;
}

float SamplingRate(const float* times, int32_t current, int32_t count, int32_t mask)
{
    const float span = times[Slot(current, mask)] - times[Slot(current + 1 - count, mask)];
    return static_cast<float>(count - 1) / span;
}

bool ReadFloatList(const Serialization::IReadDataStream& stream, const char* name, const char* prefix, CFloatRing& ring)
{
    CClearedOnSizing view(ring);
    Serialization::TDynamicVectorDeSerializer<CClearedOnSizing> reader(&view, prefix);
    return stream.ReadObject(name, reader);
}

bool IsConsistent(int32_t valuesCount, int32_t timesCount, int32_t mask, int32_t current, int32_t pointsCount)
{
    if (valuesCount != timesCount)
        return false;
    if (mask < 1 || mask != valuesCount - 1 || (valuesCount & mask) != 0)
        return false;
    if (pointsCount < 0 || pointsCount > valuesCount)
        return false;
    if (current < -1 || current > mask)
        return false;
    return pointsCount == 0 || current >= 0;
}

} // namespace Tavro::Math::SweptRing
