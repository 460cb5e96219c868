#pragma once

#include <atomic>

namespace Tavro::Audio::Plugin {

// The copy of a parameter value that a thread-marshalling proxy keeps. One thread stores, the
// other may read: the float is an atomic, so each access is whole and well defined between
// the two.
class CParamFloatValueHolder
{
public:
    using TValue = float;

    void Store(float value) { m_value.store(value); }
    float Load() const { return m_value.load(); }
    // The value as the proxy hands it out.
    float Get() const { return Load(); }
    // Differ when they compare unequal as ordered floats: a NaN differs from nothing.
    static bool Differ(float a, float b) { return a < b || a > b; }
    bool Differs(float value) const { return Differ(Load(), value); }
    // Source thread: stores value when it differs from the held one; true then.
    bool StoreIfDiffers(float value)
    {
        if (!Differs(value))
            return false;
        Store(value);
        return true;
    }
    // Owner thread: copies from's value when it differs from the held one; true then.
    bool TakeOver(const CParamFloatValueHolder& from) { return StoreIfDiffers(from.Load()); }
    // A NaN is never taken over from a source, nor written to one.
    static bool IsAcceptable(float value) { return value == value; }

private:
    std::atomic<float> m_value{0.0f};
};

} // namespace Tavro::Audio::Plugin
