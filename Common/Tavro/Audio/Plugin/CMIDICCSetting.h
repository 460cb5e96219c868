#pragma once

#include "Tavro/Audio/Plugin/IMIDICCSetting.h"
#include "Tavro/Serialization/ITypeSerializable.h"
#include "Tavro/System/CMTEventProvider.h"

#include <atomic>

namespace Tavro::Audio::Plugin {

// The MIDI control-change mapping of one parameter, persisted as a versioned record:
//
//   channel (int), version (int, 1), number (int), enabled (bool),
//   curve (string: "Log3" ... "Linear" ... "Exp3"), min (float), max (float)
//
// A new setting listens on any channel (0) to controller 0, disabled, over the range 0..0,
// with the linear curve (6). Each value is an atomic, so the audio thread may read a
// setting while the main thread writes it; the two events are thread-safe providers.
//
// Registered in the object factory under its class GUID, which serves as class and as
// interface identifier, so a stored setting can be recreated by identifier.
class CMIDICCSetting : public virtual IMIDICCSetting, public virtual Serialization::ITypeSerializable
{
public:
    static constexpr const char* GUID = "{F6541269-6409-4db8-B203-22D1BA7AD106}";

    // ------------------------------------------------------------------------------------
    // Construction

    CMIDICCSetting();
    // Copies channel, number, enabled, min, max and curve through the source's getters; the
    // listeners stay with the source.
    CMIDICCSetting(const IMIDICCSetting& source);
    CMIDICCSetting(const CMIDICCSetting& source);
    // Copy the same six values without firing any event: the containers use these when they
    // copy or grow a collection of settings.
    CMIDICCSetting& operator=(const IMIDICCSetting& source);
    CMIDICCSetting& operator=(const CMIDICCSetting& source);
    ~CMIDICCSetting() override;

    // ------------------------------------------------------------------------------------
    // Values. Any thread reads; the main thread writes.

    bool IsEnabled() const override;
    Core::IEventProvider& GetEnabledChangedEvent() const override;

    // A different flag is stored, then the enabled-changed event fires, then the changed
    // event.
    void SetEnabled(bool enabled) override;

    int GetChannel() const override;
    void SetChannel(int channel) override;
    int GetNumber() const override;
    void SetNumber(int number) override;
    int GetCurve() const override;
    void SetCurve(int curve) override;

    // A value that compares equal to the stored one changes nothing; a NaN (as argument or
    // stored) counts as equal, so a NaN is never stored by these setters.
    float GetMin() const override;
    void SetMin(float value) override;
    float GetMax() const override;
    void SetMax(float value) override;

    Core::IEventProvider& GetChangedEvent() const override;

    // ------------------------------------------------------------------------------------
    // Persistence. Main thread.

    // False, with "curve" left out, when the curve index lies outside 0..12; false when any
    // write fails.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;

    // Reads the record of any version. The curve starts at linear and takes the stored name
    // (exact, case-sensitive); an unknown or missing name leaves it linear. Values missing
    // from the record keep their current values. Values that cannot be right are refused the
    // same way and make the read fail, so a damaged or hand-edited file cannot put a corrupt
    // mapping in place: a channel outside 0..16, a controller number outside 0..127, a
    // non-finite min or max. Whatever was read before a failure stays applied. Afterwards the
    // enabled-changed event fires when the flag changed, and the changed event once when any
    // value changed. True only when every value was read and accepted.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // The class GUID.
    const char* GetTypeId() const override;

private:
    void CopyValues(const IMIDICCSetting& source);

    std::atomic<int> m_channel{0};
    std::atomic<int> m_number{0};
    std::atomic<bool> m_enabled{false};
    std::atomic<float> m_min{0.0f};
    std::atomic<float> m_max{0.0f};
    std::atomic<int> m_curve{6};
    mutable System::CMTEventProvider m_enabledChangedEvent;
    mutable System::CMTEventProvider m_changedEvent;
};

} // namespace Tavro::Audio::Plugin
