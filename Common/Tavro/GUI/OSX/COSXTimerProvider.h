#pragma once

#include "Tavro/System/ITimerProvider.h"

#include "Platform/CoreFoundation/CFRunLoop.h"

#include <unordered_map>

namespace Tavro::GUI {

// Fires commands periodically from a run loop, in its default mode: the timers pause while a
// modal loop, a menu or a tracking loop runs the run loop in another mode. A provider made to
// fire in modal panels too also runs its timers in the modal-panel mode, so they go on while
// an application-modal window or panel (CWindow::RunModal, the file panels, the alerts) has
// the run loop; menus and tracking loops still pause them. A period of 0 or less fires once.
// Used on the thread of its run loop only; takes no locks.
class COSXTimerProvider : public System::ITimerProvider
{
public:
    // The run loop of the owner's thread (null: every timer operation does nothing).
    // alsoInModalPanels: the timers fire in the modal-panel mode too.
    explicit COSXTimerProvider(CFRunLoopRef runLoop, bool alsoInModalPanels = false);
    ~COSXTimerProvider() override;

    COSXTimerProvider(const COSXTimerProvider&) = delete;
    COSXTimerProvider& operator=(const COSXTimerProvider&) = delete;

    // Adding a registered command restarts it with the new period.
    void AddTimer(int periodMs, Core::ICommand* command) override;
    void RemoveTimer(Core::ICommand*& command, bool destroy) override;

private:
    void StopTimer(Core::ICommand* command);
    // Takes the timer out of every mode it was added to and releases it.
    void Unschedule(CFRunLoopTimerRef timer);

    CFRunLoopRef m_runLoop;
    bool m_alsoInModalPanels;
    std::unordered_map<Core::ICommand*, CFRunLoopTimerRef> m_timers;
};

} // namespace Tavro::GUI
