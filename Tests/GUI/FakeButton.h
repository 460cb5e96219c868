#pragma once

// A push button for tests of the default-button manager: a fake widget (no native button)
// with a focus-changed event of its own that the test fires, and a log of the SetDefault and
// Click calls it receives, shared between buttons so that their order shows.

#include "FakeWidget.h"

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/GUI/IButton.h"

#include <string>
#include <vector>

namespace TavroTests {

class CFakeButton : public CFakeWidget, public virtual Tavro::GUI::IButton
{
public:
    CFakeButton(const char* name, std::vector<std::string>& log) : CFakeWidget(nullptr), m_name(name), m_log(log) {}

    Tavro::Core::IEventProvider& GetFocusChangedEvent() const override { return m_focusChanged; }
    // The focus moved to or away from the button.
    void FireFocusChanged() { m_focusChanged.Notify(); }

    void SetDefault(bool isDefault) override { m_log.push_back(m_name + (isDefault ? ":true" : ":false")); }
    void Click() override { m_log.push_back(m_name + ":click"); }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
    mutable Tavro::Core::CEventProvider m_focusChanged;
};

} // namespace TavroTests
