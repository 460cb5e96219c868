#pragma once

#include "Tavro/Core/C2DRectangle.h"
#include "Tavro/Core/C2DSize.h"

namespace Tavro::Core {
class IEventProvider;
}
namespace Tavro::System {
class ITimerProvider;
class IThreadInvoker;
} // namespace Tavro::System

namespace Tavro::GUI {

// An object with a native peer (widgets and windows), its run-loop timers and its thread.
// Threads: the thread that created the peer; no lock.
class ISystemObject
{
public:
    // Removes and forgets the native peer; the framework object survives and may create a
    // new one.
    virtual void DestroyNative() = 0;
    // Fired when the native peer goes away, by DestroyNative or by the native side.
    virtual Core::IEventProvider& GetNativeDestroyedEvent() const = 0;
    // Whether the native peer exists.
    virtual bool IsCreated() const = 0;
    // The size of the native peer's drawing area (a widget: its view; a window: its content).
    virtual Core::C2DSize GetFrameSize() const = 0;
    // The drawing area as a rectangle (a widget: at (0, 0); a window: the content area in
    // screen coordinates).
    virtual Core::C2DRectangle GetFrame() const = 0;
    // The run-loop timers of the thread that created the peer.
    virtual System::ITimerProvider& GetTimerProvider() = 0;
    // Runs commands on that thread.
    virtual System::IThreadInvoker& GetThreadInvoker() = 0;

    virtual ~ISystemObject() = default;
};

} // namespace Tavro::GUI
