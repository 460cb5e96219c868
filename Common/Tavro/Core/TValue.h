#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TIValue.h"

namespace Tavro {
namespace Core {

// A stored value with a change event. SetValue notifies only on a real change (operator !=
// of T) and stores the value before the listeners run, so a listener reads the new value.
// The event fires on the thread that called SetValue; no lock is taken.
template <class T, class TProvider = CEventProvider>
class TValue : public virtual TIValue<T>
{
public:
    explicit TValue(T value = T()) : m_value(value) {}

    TValue(const TValue&) = delete;
    TValue& operator=(const TValue&) = delete;

    IEventProvider& GetValueChangedEvent() const override { return m_changed; }

    T GetValue() const override { return m_value; }

    void SetValue(T value) override
    {
        if (value != m_value)
        {
            m_value = value;
            m_changed.Notify();
        }
    }

private:
    T m_value;
    mutable TProvider m_changed;
};

} // namespace Core
} // namespace Tavro
