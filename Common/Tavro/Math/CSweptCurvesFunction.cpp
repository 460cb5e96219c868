/*
 * Keeps time-stamped one-variable curves in a fixed-size ring and evaluates them as a function of
 * (x, y): y goes to the curves and x picks which ones. SetCapacity sizes and empties the ring;
 * each AddCurve then stores a clone in the next slot, and once two points exist the sampling rate
 * is recomputed. Evaluate takes the newest curve for x >= 0. For negative x it blends the two
 * curves SweptRing::Locate picks, and otherwise it uses the default curve.
 */
#include "Tavro/Math/CSweptCurvesFunction.h"

#include <cmath>

#include "Tavro/Math/CConstantFunction.h"
#include "Tavro/Runtime/CObjectsFactory.h"
#include "Tavro/Runtime/TObjectFactory.h"
#include "Tavro/Serialization/CTypeSerializer.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"
#include "Tavro/Serialization/TDynamicVectorDeSerializer.h"
#include "Tavro/Serialization/TRuntimeDeSerializer.h"
#include "Tavro/Serialization/TVectorSerializer.h"

namespace Tavro::Math {

namespace {

Runtime::TObjectFactory<CSweptCurvesFunction, CSweptCurvesFunction> s_factoryAsClass;
Runtime::TObjectFactory<CSweptCurvesFunction, IBinaryFunction> s_factoryAsInterface;

// Registered before the program runs, so a stored model can rebuild its curve histories.
const bool s_registeredAsClass =
    Runtime::RegisterFactory(CSweptCurvesFunction::GUID, CSweptCurvesFunction::GUID, &s_factoryAsClass);
const bool s_registeredAsInterface =
    Runtime::RegisterFactory(CSweptCurvesFunction::GUID, IBinaryFunction::GUID, &s_factoryAsInterface);

// Written under "version"; DeSerialize accepts any value.
constexpr int kVersion = 1;

using CSerializers = Core::TDynamicVector<Serialization::CTypeSerializer, Core::CStepGrowthStrategy,
                                          Core::TEqualOperatorCopier<Serialization::CTypeSerializer>>;
using CReaders = Core::TDynamicVector<Serialization::TRuntimeDeSerializer<IFunction>, Core::CStepGrowthStrategy,
                                      Core::TEqualOperatorCopier<Serialization::TRuntimeDeSerializer<IFunction>>>;

} // namespace

// Index -1 marks "no sample yet" for AddCurve. Until a capacity is set, AddCurve fails and
// Evaluate returns the constant 0 default for every y.
CSweptCurvesFunction::CSweptCurvesFunction()
    : m_defaultCurve(new CConstantFunction(0.0f)),
      m_currentIndex(-1),
      m_mask(0),
      m_pointsCount(0),
      m_duration(0.0f),
      m_pointsPerSecond(0.0f)
{
}

CSweptCurvesFunction::~CSweptCurvesFunction()
{
    ClearCurves();
}

void CSweptCurvesFunction::ClearCurves()
{
    const int32_t count = m_curves.GetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        delete m_curves.GetAt(i);
        m_curves.GetAt(i) = nullptr;
    }
    m_curves.SetCount(0, true);
}

void CSweptCurvesFunction::SetCapacity(int32_t requestedSize)
{
    // The size used may differ from the one requested; the mask and both vectors follow the size
    // used.
    const int32_t size = SweptRing::RoundedSize(requestedSize);
    ClearCurves();
    m_times.SetCount(0, true);
    m_curves.SetCount(size, true);
    m_times.SetCount(size, true);
    // Times are never read before a sample writes them, but they are stored with the
    // object: clear them so that what is written is always defined.
    for (int32_t i = 0; i < size; ++i)
    {
        m_curves.GetAt(i) = nullptr;
        m_times.GetAt(i) = 0.0f;
    }
    m_mask = size - 1;
    m_currentIndex = -1;
    m_pointsCount = 0;
}

void CSweptCurvesFunction::SetDefaultCurve(const IFunction& curve)
{
    // Takes a clone, so the caller keeps its own curve; the previous default is released.
    m_defaultCurve.reset(curve.Clone());
}

bool CSweptCurvesFunction::AddCurve(const IFunction& curve, float time)
{
    const int32_t ringSize = m_times.GetCount();
    // There is no ring without SetCapacity. NaN is refused because it compares false with every
    // stored time.
    if (ringSize == 0 || std::isnan(time))
        return false;
    // Times must rise strictly: with the newest at 1.0, a time of 1.0 returns false and changes
    // nothing.
    if (m_currentIndex != -1 && !(time > m_times.GetAt(SweptRing::Slot(m_currentIndex, m_mask))))
        return false;

    m_currentIndex = SweptRing::Slot(m_currentIndex + 1, m_mask);
    // The count saturates at the ring size: in a ring of 4 holding 4 points, a fifth point reuses
    // a slot and the count stays 4.
    m_pointsCount = m_pointsCount + 1 < ringSize ? m_pointsCount + 1 : ringSize;
    IFunction*& slot = m_curves.GetAt(m_currentIndex);
    // The curve stored earlier in that slot is deleted before the clone replaces it.
    delete slot;
    slot = curve.Clone();
    m_times.GetAt(m_currentIndex) = time;
    // A rate needs at least two times; with one point the previous rate is kept.
    if (m_pointsCount > 1)
        m_pointsPerSecond = SweptRing::SamplingRate(m_times.GetData(), m_currentIndex, m_pointsCount, m_mask);
    return true;
}

bool CSweptCurvesFunction::Serialize(Serialization::IWriteDataStream& stream) const
{
    // The whole ring is written in slot order, filled or not (empty slots as null members);
    // the current index says where the newest sample lies.
    const int32_t slots = m_curves.GetCount();
    CSerializers curves;
    curves.SetCount(slots);
    for (int32_t i = 0; i < slots; ++i)
        curves.GetAt(i).SetObject(m_curves.GetAt(i));
    const Serialization::TVectorSerializer<CSerializers> values(&curves, "value");
    const Serialization::TVectorSerializer<const SweptRing::CFloatRing> times(&m_times, "time");

    // Each write runs even after a failure, since ok stands to the right of &&. Every key is
    // attempted, and false means at least one write failed.
    bool ok = stream.WriteInt("version", kVersion);
    ok = stream.WriteObject("values", values) && ok;
    ok = stream.WriteObject("times", times) && ok;
    ok = stream.WriteInt("currentIndex", m_currentIndex) && ok;
    ok = stream.WriteInt("mask", m_mask) && ok;
    ok = stream.WriteInt("pointsCount", m_pointsCount) && ok;
    ok = stream.WriteFloat("duration", m_duration) && ok;
    ok = stream.WriteFloat("pointsPerSecond", m_pointsPerSecond) && ok;
    ok = stream.WriteObject("defaultValue", Serialization::CTypeSerializer(m_defaultCurve.get())) && ok;
    return ok;
}

float CSweptCurvesFunction::Evaluate(float x, float y) const
{
    if (m_pointsCount == 0)
        return m_defaultCurve->Evaluate(y);
    // Non-negative x takes the newest curve, whatever its time.
    if (x >= 0.0f)
        return m_curves.GetAt(m_currentIndex)->Evaluate(y);
    // A single point has nothing older to blend with.
    if (m_pointsCount == 1)
        return m_defaultCurve->Evaluate(y);

    int32_t older = 0;
    int32_t newer = 0;
    float fraction = 0.0f;
    if (!SweptRing::Locate(m_times.GetData(), m_currentIndex, m_pointsCount, m_mask, m_pointsPerSecond, x, older, newer,
                           fraction))
        return m_defaultCurve->Evaluate(y);
    const float a = m_curves.GetAt(older)->Evaluate(y);
    const float b = m_curves.GetAt(newer)->Evaluate(y);
    // Linear blend: with a = 2, b = 6 and fraction 0.25, the result is (6 - 2) * 0.25 + 2 = 3.
    return (b - a) * fraction + a;
}

IBinaryFunction* CSweptCurvesFunction::Clone() const
{
    CSweptCurvesFunction* clone = new CSweptCurvesFunction();
    clone->m_defaultCurve.reset(m_defaultCurve->Clone());
    const int32_t slots = m_curves.GetCount();
    clone->m_curves.SetCount(slots, true);
    for (int32_t i = 0; i < slots; ++i)
    {
        const IFunction* curve = m_curves.GetAt(i);
        clone->m_curves.GetAt(i) = curve != nullptr ? curve->Clone() : nullptr;
    }
    const int32_t times = m_times.GetCount();
    clone->m_times.SetCount(times, true);
    for (int32_t i = 0; i < times; ++i)
        clone->m_times.GetAt(i) = m_times.GetAt(i);
    clone->m_currentIndex = m_currentIndex;
    clone->m_mask = m_mask;
    clone->m_pointsCount = m_pointsCount;
    clone->m_duration = m_duration;
    clone->m_pointsPerSecond = m_pointsPerSecond;
    return clone;
}

bool CSweptCurvesFunction::DeSerialize(const Serialization::IReadDataStream& stream)
{
    ClearCurves();
    m_times.SetCount(0, true);
    m_defaultCurve.reset();

    // Every key is attempted; a missing one leaves its field as it was. "version" is read
    // for completeness only: objects stored without it are accepted.
    int version = 0;
    stream.ReadInt("version", version);

    // The curves join the ring only once the whole list was read.
    CReaders readers;
    Serialization::TDynamicVectorDeSerializer<CReaders> list(&readers, "value");
    const bool valuesRead = stream.ReadObject("values", list);
    const int32_t readCount = readers.GetCount();
    // On success the ring takes every read object, nulls included. On failure the partly read
    // objects are deleted so none leak. The curve count may differ from the time count here;
    // IsConsistent receives both counts below.
    if (valuesRead)
    {
        m_curves.SetCount(readCount, true);
        for (int32_t i = 0; i < readCount; ++i)
            m_curves.GetAt(i) = readers.GetAt(i).GetObject();
    }
    else
    {
        for (int32_t i = 0; i < readCount; ++i)
            delete readers.GetAt(i).GetObject();
    }

    const bool timesRead = SweptRing::ReadFloatList(stream, "times", "time", m_times);
    const bool currentIndexRead = stream.ReadInt("currentIndex", m_currentIndex);
    const bool maskRead = stream.ReadInt("mask", m_mask);
    const bool pointsCountRead = stream.ReadInt("pointsCount", m_pointsCount);
    const bool durationRead = stream.ReadFloat("duration", m_duration);
    const bool rateRead = stream.ReadFloat("pointsPerSecond", m_pointsPerSecond);

    // A default stored as null is no curve at all: it counts as unreadable.
    Serialization::TRuntimeDeSerializer<IFunction> defaultReader;
    // Example: a "defaultValue" stored as null gives defaultRead false and a null default, which
    // the steps below replace.
    const bool defaultRead = stream.ReadObject("defaultValue", defaultReader) && defaultReader.GetObject() != nullptr;
    m_defaultCurve.reset(defaultReader.GetObject());

    // Besides passing IsConsistent, each of the m_pointsCount slots walking back from the current
    // index must hold a curve.
    bool accepted =
        SweptRing::IsConsistent(m_curves.GetCount(), m_times.GetCount(), m_mask, m_currentIndex, m_pointsCount);
    // The evaluation calls every held curve, so a null one among them rejects the data.
    for (int32_t k = 0; accepted && k < m_pointsCount; ++k)
        accepted = m_curves.GetAt(SweptRing::Slot(m_currentIndex - k, m_mask)) != nullptr;

    // Rejected data leave no capacity and a constant 0 default, so AddCurve fails until
    // SetCapacity runs again.
    if (!accepted)
    {
        ClearCurves();
        m_times.SetCount(0, true);
        m_mask = 0;
        m_currentIndex = 0;
        m_pointsCount = 0;
        m_defaultCurve.reset(new CConstantFunction(0.0f));
        return false;
    }
    // Accepted data without a readable default still get a constant 0, so Evaluate never calls
    // through null.
    if (m_defaultCurve == nullptr)
        m_defaultCurve.reset(new CConstantFunction(0.0f));
    // Data can be loaded yet report false: a missing "duration" keeps the previous value, the ring
    // is accepted, and the result is false.
    return valuesRead && timesRead && currentIndexRead && maskRead && pointsCountRead && durationRead && rateRead &&
           defaultRead;
}

} // namespace Tavro::Math
