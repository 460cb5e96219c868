#pragma once

#include "Platform/Foundation/ObjCRuntime.h"

namespace Tavro::GUI {

// A native message that a run-time class of the toolkit intercepted: its receiver, its
// selector, its arguments, and the way back to the native superclass. All queries answer
// neutral values (nil, null) when there is nothing to answer. Threads: the GUI thread.
class INativeEvent
{
public:
    // Runs the superclass's implementation of the message on the receiver with the wrapped
    // arguments; nothing when the superclass is nil or does not answer the message. Results
    // (a hit-test view, a BOOL) are stored in the event.
    virtual void CallDefault(Class superclass) const = 0;
    // The receiver of the message.
    virtual id GetObject() const = 0;
    // The message's selector.
    virtual SEL GetSelector() const = 0;
    // The NSEvent argument, or nil.
    virtual id GetNSEvent() const = 0;
    // A pointer to the message's extra argument (a rectangle, a point), or null.
    virtual const void* GetData() const = 0;

    virtual ~INativeEvent() = default;
};

} // namespace Tavro::GUI
