#pragma once

#include "Tavro/Core/IEnable.h"

namespace Tavro::Core {
class IEventProvider;
}

namespace Tavro::Audio::Plugin {

// One parameter's MIDI control-change mapping: the channel and controller it listens to (or
// sends on), the parameter range that controller values 0..127 cover, and the response curve
// between them. The enabled flag (IEnable) says whether the mapping is active.
//
// Values are written on the main thread (dialogs, state restore, copies of the global
// defaults) and read on the audio thread; each value is read and written indivisibly.
// Setters store what they are given without validation and notify only on a real change.
class IMIDICCSetting : public virtual Core::IEnable
{
public:
    ~IMIDICCSetting() override = default;

    // 1..16; 0 means any channel.
    virtual int GetChannel() const = 0;
    virtual void SetChannel(int channel) = 0;

    // Controller number 0..127.
    virtual int GetNumber() const = 0;
    virtual void SetNumber(int number) = 0;

    // Response curve index (DataModel::EParamValueCurve, 0..12; 6 is linear).
    virtual int GetCurve() const = 0;
    virtual void SetCurve(int curve) = 0;

    // The parameter value that controller value 0 maps to.
    virtual float GetMin() const = 0;
    virtual void SetMin(float value) = 0;

    // The parameter value that controller value 127 maps to.
    virtual float GetMax() const = 0;
    virtual void SetMax(float value) = 0;

    // Fired after any value changed (after the enabled-changed event for the flag).
    // Thread-safe provider.
    virtual Core::IEventProvider& GetChangedEvent() const = 0;
};

} // namespace Tavro::Audio::Plugin
