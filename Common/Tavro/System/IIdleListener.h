#pragma once

namespace Tavro {
namespace System {

// Receives the idle calls of the message loop's thread (the plug-in GUI is one).
class IIdleListener
{
public:
    virtual void OnIdle() = 0;

    virtual ~IIdleListener() = default;
};

} // namespace System
} // namespace Tavro
