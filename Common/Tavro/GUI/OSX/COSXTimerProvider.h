#pragma once

#include "Tavro/System/ITimerProvider.h"

#include "Platform/CoreFoundation/CFRunLoop.h"

#include <unordered_map>

namespace Tavro::GUI {

// Fires commands periodically from a run loop, in its default mode only: the timers pause
// while a modal loop, a menu or a tracking loop runs the run loop in another mode. A period
// of 0 or less fires once. Used on the thread of its run loop only; takes no locks.
class COSXTimerProvider : public System::ITimerProvider
{
public:
    // The run loop of the owner's thread (null: every timer operation does nothing).
    explicit COSXTimerProvider(CFRunLoopRef runLoop);
    ~COSXTimerProvider() override;

    COSXTimerProvider(const COSXTimerProvider&) = delete;
    COSXTimerProvider& operator=(const COSXTimerProvider&) = delete;

    // Adding a registered command restarts it with the new period.
    void AddTimer(int periodMs, Core::ICommand* command) override;
    void RemoveTimer(Core::ICommand*& command, bool destroy) override;

private:
    void StopTimer(Core::ICommand* command);

    CFRunLoopRef m_runLoop;
    std::unordered_map<Core::ICommand*, CFRunLoopTimerRef> m_timers;
};

} // namespace Tavro::GUI
