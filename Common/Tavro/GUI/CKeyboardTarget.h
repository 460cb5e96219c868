#pragma once

#include "Tavro/GUI/IKeyboardTarget.h"

namespace Tavro::GUI {

// A keyboard target that passes every event unchanged to a next target, or drops it without
// one (WantsKey then answers false): the default keyboard target of light widgets and the
// base of the input controls, which override what they handle. The next target is not owned
// and must outlive this one. Threads: the GUI thread.
class CKeyboardTarget : public IKeyboardTarget
{
public:
    explicit CKeyboardTarget(IKeyboardTarget* next = nullptr) : m_next(next) {}
    CKeyboardTarget(const CKeyboardTarget&) = delete;
    CKeyboardTarget& operator=(const CKeyboardTarget&) = delete;

    void OnKeyDown(const IKeyEvent& event) override;
    void OnKeyUp(const IKeyEvent& event) override;
    void OnModifierKey(const IKeyEvent& event) override;
    bool WantsKey(const IKeyEvent& event) override;
    void OnFocusGained(const IEvent& event) override;
    void OnFocusLost(const IEvent& event) override;

private:
    IKeyboardTarget* m_next;
};

} // namespace Tavro::GUI
