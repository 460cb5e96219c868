/*
 * Schedules one CFRunLoopTimer per command on one run loop. AddTimer replaces any timer the
 * command had and adds the new one to the default mode, and also to the modal-panel mode when
 * asked. The map from command to timer is the only record of what is scheduled; StopTimer and the
 * destructor undo both modes through Unschedule.
 */
#include "Tavro/GUI/OSX/COSXTimerProvider.h"

#include "Tavro/Core/ICommand.h"
#include "Tavro/GUI/OSX/GUIUtils.h"

namespace Tavro::GUI {

namespace {

void TimerCallout(CFRunLoopTimerRef timer, void* info)
{
    RunLoopTimerCallback(timer, info);
}

} // namespace

COSXTimerProvider::COSXTimerProvider(CFRunLoopRef runLoop, bool alsoInModalPanels)
    : m_runLoop(runLoop),
      m_alsoInModalPanels(alsoInModalPanels)
{
}

COSXTimerProvider::~COSXTimerProvider()
{
    // Entries exist only when the run loop was non-null, so Unschedule never sees a null run loop
    // here.
    for (auto& entry : m_timers)
        Unschedule(entry.second);
}

void COSXTimerProvider::AddTimer(int periodMs, Core::ICommand* command)
{
    if (m_runLoop == nullptr || command == nullptr)
        return;
    // Re-adding a command first removes its old timer, so each command has at most one timer.
    StopTimer(command);
    // A period of 0 or less fires once: an interval of 0 would otherwise spin the run loop.
    const double period = periodMs > 0 ? periodMs * 0.001 : 0.0;
    // The command is the timer's info pointer with no retain or release callbacks, so the timer
    // never owns it.
    CFRunLoopTimerContext context = {0, command, nullptr, nullptr, nullptr};
    // periodMs 250 gives 0.25 s: the first fire is 0.25 s from now, then every 0.25 s; 0 gives a
    // single fire at once.
    CFRunLoopTimerRef timer =
        CFRunLoopTimerCreate(nullptr, CFAbsoluteTimeGetCurrent() + period, period, 0, 0, &TimerCallout, &context);
    if (timer == nullptr)
        return;
    CFRunLoopAddTimer(m_runLoop, timer, kCFRunLoopDefaultMode);
    if (m_alsoInModalPanels)
        CFRunLoopAddTimer(m_runLoop, timer, kCFRunLoopModalPanelMode);
    m_timers[command] = timer;
}

void COSXTimerProvider::RemoveTimer(Core::ICommand*& command, bool destroy)
{
    StopTimer(command);
    if (destroy)
    {
        // Deletes even a command that had no timer, then nulls the caller's pointer.
        delete command;
        command = nullptr;
    }
}

void COSXTimerProvider::StopTimer(Core::ICommand* command)
{
    if (m_runLoop == nullptr)
        return;
    auto found = m_timers.find(command);
    if (found == m_timers.end())
        return;
    Unschedule(found->second);
    m_timers.erase(found);
}

void COSXTimerProvider::Unschedule(CFRunLoopTimerRef timer)
{
    CFRunLoopRemoveTimer(m_runLoop, timer, kCFRunLoopDefaultMode);
    if (m_alsoInModalPanels)
        CFRunLoopRemoveTimer(m_runLoop, timer, kCFRunLoopModalPanelMode);
    CFRelease(timer);
}

} // namespace Tavro::GUI
