#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/DataModel/IBool.h"

namespace Tavro::DataModel {

// A flag and its changed event. One thread at a time; the event fires synchronously on the
// thread of the setter.
class CBool : public virtual IBool
{
public:
    explicit CBool(bool value = false) : m_value(value) {}
    CBool(const CBool&) = delete;
    CBool& operator=(const CBool&) = delete;
    ~CBool() override;

    bool GetValue() const override { return m_value; }
    Core::IEventProvider& GetChangedEvent() const override;

    // Stores and fires only when the value differs from the stored one.
    void SetValue(bool value) override;

private:
    bool m_value;
    mutable Core::CEventProvider m_changedEvent;
};

} // namespace Tavro::DataModel
