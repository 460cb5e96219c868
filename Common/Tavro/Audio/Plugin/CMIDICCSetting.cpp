/*
 * Keeps one MIDI control change mapping (channel, controller number, enabled flag, response curve,
 * minimum and maximum) in relaxed atomics, with one event for the flag and one for any change.
 * Setters store and notify only on a different value; CopyValues copies all six silently for the
 * constructors and assignments. Serialize writes the curve by name, and DeSerialize validates each
 * field, stores what passes, then compares against a snapshot to decide which events fire. The
 * class registers its own factory so a stored type id recreates it.
 */
#include "Tavro/Audio/Plugin/CMIDICCSetting.h"

#include "Tavro/DataModel/EParamValueCurve.h"
#include "Tavro/DataModel/ResponseCurves.h"
#include "Tavro/Runtime/CObjectsFactory.h"
#include "Tavro/Runtime/TObjectFactory.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"

#include <cmath>
#include <cstring>

namespace Tavro::Audio::Plugin {

namespace {

// Creatable by its class GUID only: a stored setting is always recreated as itself.
Runtime::TObjectFactory<CMIDICCSetting, CMIDICCSetting> s_factory;
// The initialiser runs the registration during static initialisation of this file; the flag itself
// is never read.
[[maybe_unused]] const bool s_registered =
    Runtime::RegisterFactory(CMIDICCSetting::GUID, CMIDICCSetting::GUID, &s_factory);

constexpr int kVersion = 1;
// The curve DeSerialize falls back to when the record's curve name is missing or unknown.
constexpr int kLinear = DataModel::eParamValueCurveLinear;

// A float setter changes nothing for an equal value, and a NaN on either side counts as
// equal.
bool SameFloat(float stored, float value)
{
    // Example: stored 0.5 and value NaN gives true, so SetMin keeps 0.5 and fires nothing.
    return value == stored || std::isnan(value) || std::isnan(stored);
}

} // namespace

CMIDICCSetting::CMIDICCSetting() = default;

CMIDICCSetting::CMIDICCSetting(const IMIDICCSetting& source)
{
    CopyValues(source);
}

CMIDICCSetting::CMIDICCSetting(const CMIDICCSetting& source)
    : IConstEnable(),
      IEnable(),
      IMIDICCSetting(),
      ISerialize(),
      IDeSerialize(),
      ISerializable(),
      ITypeSerializable()
{
    // The bases and both events start fresh; only the six values come from the source.
    CopyValues(source);
}

CMIDICCSetting& CMIDICCSetting::operator=(const IMIDICCSetting& source)
{
    if (&source != static_cast<const IMIDICCSetting*>(this))
        CopyValues(source);
    return *this;
}

CMIDICCSetting& CMIDICCSetting::operator=(const CMIDICCSetting& source)
{
    return operator=(static_cast<const IMIDICCSetting&>(source));
}

CMIDICCSetting::~CMIDICCSetting() = default;

void CMIDICCSetting::CopyValues(const IMIDICCSetting& source)
{
    m_channel.store(source.GetChannel(), std::memory_order_relaxed);
    m_number.store(source.GetNumber(), std::memory_order_relaxed);
    m_enabled.store(source.IsEnabled(), std::memory_order_relaxed);
    m_min.store(source.GetMin(), std::memory_order_relaxed);
    m_max.store(source.GetMax(), std::memory_order_relaxed);
    m_curve.store(source.GetCurve(), std::memory_order_relaxed);
}

// ---------------------------------------------------------------------------------------------
// Values

bool CMIDICCSetting::IsEnabled() const
{
    return m_enabled.load(std::memory_order_relaxed);
}

Core::IEventProvider& CMIDICCSetting::GetEnabledChangedEvent() const
{
    return m_enabledChangedEvent;
}

void CMIDICCSetting::SetEnabled(bool enabled)
{
    if (enabled == IsEnabled())
        return;
    m_enabled.store(enabled, std::memory_order_relaxed);
    m_enabledChangedEvent.Notify();
    m_changedEvent.Notify();
}

int CMIDICCSetting::GetChannel() const
{
    return m_channel.load(std::memory_order_relaxed);
}

void CMIDICCSetting::SetChannel(int channel)
{
    if (channel == GetChannel())
        return;
    m_channel.store(channel, std::memory_order_relaxed);
    m_changedEvent.Notify();
}

int CMIDICCSetting::GetNumber() const
{
    return m_number.load(std::memory_order_relaxed);
}

void CMIDICCSetting::SetNumber(int number)
{
    if (number == GetNumber())
        return;
    m_number.store(number, std::memory_order_relaxed);
    m_changedEvent.Notify();
}

int CMIDICCSetting::GetCurve() const
{
    return m_curve.load(std::memory_order_relaxed);
}

void CMIDICCSetting::SetCurve(int curve)
{
    if (curve == GetCurve())
        return;
    m_curve.store(curve, std::memory_order_relaxed);
    m_changedEvent.Notify();
}

float CMIDICCSetting::GetMin() const
{
    return m_min.load(std::memory_order_relaxed);
}

void CMIDICCSetting::SetMin(float value)
{
    if (SameFloat(GetMin(), value))
        return;
    m_min.store(value, std::memory_order_relaxed);
    m_changedEvent.Notify();
}

float CMIDICCSetting::GetMax() const
{
    return m_max.load(std::memory_order_relaxed);
}

void CMIDICCSetting::SetMax(float value)
{
    if (SameFloat(GetMax(), value))
        return;
    m_max.store(value, std::memory_order_relaxed);
    m_changedEvent.Notify();
}

Core::IEventProvider& CMIDICCSetting::GetChangedEvent() const
{
    return m_changedEvent;
}

// ---------------------------------------------------------------------------------------------
// Persistence

bool CMIDICCSetting::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Each write comes before && ok, so every field is attempted even after an earlier failure,
    // and the result is true only when all succeed.
    bool ok = stream.WriteInt("channel", GetChannel());
    ok = stream.WriteInt("version", kVersion) && ok;
    ok = stream.WriteInt("number", GetNumber()) && ok;
    ok = stream.WriteBool("enabled", IsEnabled()) && ok;
    const int curve = GetCurve();
    // A curve outside the name table is not written at all and makes the result false, while min
    // and max are still written.
    if (curve >= 0 && curve < DataModel::eParamValueCurveCount)
        ok = stream.WriteString("curve", DataModel::kResponseCurveNames[curve]) && ok;
    else
        ok = false;
    ok = stream.WriteFloat("min", GetMin()) && ok;
    ok = stream.WriteFloat("max", GetMax()) && ok;
    return ok;
}

bool CMIDICCSetting::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // The snapshot is a silent copy taken before any store, used at the end to decide which events
    // fire.
    const CMIDICCSetting snapshot(*this);

    // The record's version is read for completeness only: every version reads the same way.
    int version = kVersion;
    bool ok = stream.ReadInt("version", version);

    // Read into locals and store only what a mapping can hold: the audio thread builds MIDI
    // messages from these values, so a controller of 300 or a channel of 99 from a damaged
    // file would become a corrupt message.
    int channel = GetChannel();
    // Example: a stored channel of 99 fails the range test, so the current channel stays and the
    // result becomes false; a missing key does the same.
    if (stream.ReadInt("channel", channel) && channel >= 0 && channel <= 16)
        m_channel.store(channel, std::memory_order_relaxed);
    else
        ok = false;

    int number = GetNumber();
    if (stream.ReadInt("number", number) && number >= 0 && number <= 127)
        m_number.store(number, std::memory_order_relaxed);
    else
        ok = false;

    bool enabled = IsEnabled();
    if (stream.ReadBool("enabled", enabled))
        m_enabled.store(enabled, std::memory_order_relaxed);
    else
        ok = false;

    // The curve is reset to linear first, so a missing or unmatched name leaves linear rather than
    // the previous curve, and still counts as failure.
    m_curve.store(kLinear, std::memory_order_relaxed);
    char* curveName = nullptr;
    bool curveKnown = false;
    if (stream.ReadString("curve", curveName) && curveName != nullptr)
    {
        for (int i = 0; i < DataModel::eParamValueCurveCount; ++i)
        {
            if (std::strcmp(curveName, DataModel::kResponseCurveNames[i]) == 0)
            {
                m_curve.store(i, std::memory_order_relaxed);
                curveKnown = true;
                break;
            }
        }
    }
    // delete[] on a null pointer does nothing, so this covers both the read and the unread case.
    delete[] curveName;
    ok = curveKnown && ok;

    float value = GetMin();
    // Only finite numbers are stored; NaN or infinity keeps the current minimum and lowers the
    // result.
    if (stream.ReadFloat("min", value) && std::isfinite(value))
        m_min.store(value, std::memory_order_relaxed);
    else
        ok = false;

    value = GetMax();
    if (stream.ReadFloat("max", value) && std::isfinite(value))
        m_max.store(value, std::memory_order_relaxed);
    else
        ok = false;

    const bool enabledChanged = snapshot.IsEnabled() != IsEnabled();
    // The float tests use !(a == b), so a snapshot NaN replaced by a finite number counts as a
    // change.
    const bool changed = enabledChanged || snapshot.GetChannel() != GetChannel() ||
                         snapshot.GetNumber() != GetNumber() || snapshot.GetCurve() != GetCurve() ||
                         !(snapshot.GetMin() == GetMin()) || !(snapshot.GetMax() == GetMax());
    // Events fire only after every field is stored, enabled-changed before changed as in
    // SetEnabled, so listeners see the complete new record.
    if (enabledChanged)
        m_enabledChangedEvent.Notify();
    if (changed)
        m_changedEvent.Notify();
    return ok;
}

const char* CMIDICCSetting::GetTypeId() const
{
    // Returns the same GUID the factory is registered under.
    return GUID;
}

} // namespace Tavro::Audio::Plugin
