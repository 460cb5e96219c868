#pragma once

// Private to Platform/AppKit: what the value, menu and dialog classes of this library are
// written with, on top of AppKitRuntime.h. Each class is made and registered once, when the
// library loads (or on first use, whichever comes first), through the public run-time calls;
// its C++ state hangs off a hidden "_state" instance variable.

#include "Platform/AppKit/AppKitRuntime.h"
#include "Platform/CoreFoundation/CFRunLoop.h"
#include "Platform/Foundation/AutoreleasePool.h"
#include "Platform/Foundation/ObjCRuntime.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform::AppKit::ObjectSupport {

using ::Platform::Foundation::Sel;

using Runtime::AddClassMethod;
using Runtime::AddMethod;

// Makes the class, with its "_state" variable unless withState is false, lets addMembers add
// the methods and registers it.
inline Class MakeClass(Class superclass, const char* name, void (*addMembers)(Class cls), bool withState = true)
{
    return Runtime::MakeClass(superclass, name, addMembers, withState ? "_state" : nullptr);
}

// The C++ state of an object of one of these classes (null for nil or before init).
template <class T>
T* State(id object)
{
    return Runtime::StateOf<T>(object, "_state");
}

inline void SetState(id object, void* state)
{
    object_setInstanceVariable(object, "_state", state);
}

// The end of every dealloc here: NSObject's, which frees the object.
inline void DeallocAsObject(id self)
{
    Runtime::DeallocAs(self, objc_getClass("NSObject"));
}

inline id Retain(id object)
{
    return Send<id>(object, Sel("retain"));
}

inline void Release(id object)
{
    Send<void>(object, Sel("release"));
}

inline BOOL Responds(id object, SEL selector)
{
    return object != nullptr && selector != nullptr && Send<BOOL, SEL>(object, Sel("respondsToSelector:"), selector);
}

// An autorelease pool for the temporaries of one call (the strings read from the objects it
// shows), so that a call made with no pool open leaks nothing.
class ScopedPool
{
public:
    ScopedPool() : m_pool(Platform::Foundation::AutoreleasePoolPush()) {}
    ~ScopedPool() { Platform::Foundation::AutoreleasePoolPop(m_pool); }
    ScopedPool(const ScopedPool&) = delete;
    ScopedPool& operator=(const ScopedPool&) = delete;

private:
    void* m_pool;
};

// The text of a Core Foundation string as UTF-8 (null: empty).
inline std::string TextOfCFString(CFStringRef string)
{
    if (string == nullptr)
        return std::string();
    const CFIndex size = CFStringGetMaximumSizeForEncoding(CFStringGetLength(string), kCFStringEncodingUTF8) + 1;
    std::vector<char> buffer(static_cast<size_t>(size), '\0');
    return CFStringGetCString(string, buffer.data(), size, kCFStringEncodingUTF8) ? buffer.data() : std::string();
}

// The text of a string object as UTF-8: an NSString, or a Core Foundation string used as an
// object; nil (and any other object) gives the empty text.
inline std::string TextOf(id string)
{
    if (string == nullptr)
        return std::string();
    if (Responds(string, Sel("UTF8String")))
    {
        const char* text = Send<const char*>(string, Sel("UTF8String"));
        return text != nullptr ? text : "";
    }
    const CFTypeRef cf = reinterpret_cast<CFTypeRef>(string);
    return CFGetTypeID(cf) == CFStringGetTypeID() ? TextOfCFString(static_cast<CFStringRef>(cf)) : std::string();
}

// A new autoreleased NSString holding text.
inline id AutoreleasedString(const std::string& text)
{
    return Send<id, const char*>(objc_getClass("NSString"), Sel("stringWithUTF8String:"), text.c_str());
}

// The texts of an array of strings (nil: none).
inline std::vector<std::string> TextsOf(id array)
{
    std::vector<std::string> texts;
    if (array == nullptr || !Responds(array, Sel("objectAtIndex:")))
        return texts;
    const NSUInteger count = Send<NSUInteger>(array, Sel("count"));
    for (NSUInteger i = 0; i < count; ++i)
        texts.push_back(TextOf(Send<id, NSUInteger>(array, Sel("objectAtIndex:"), i)));
    return texts;
}

// Runs work from within the calling thread's run loop running in mode, as the platform asks
// the user from inside a modal loop (modal-panel mode) or a menu-tracking loop
// (event-tracking mode): timers and performs of that mode (and the common modes) may fire
// while work runs, those of the default mode wait. Main thread.
inline void RunInsideMode(CFStringRef mode, const std::function<void()>& work)
{
    // The queued function shares the call with this frame, so that it does nothing (and
    // touches nothing freed) should it ever run after this function has returned.
    struct Call
    {
        const std::function<void()>* work;
        bool done;
    };
    const auto call = std::make_shared<Call>(Call{&work, false});
    const auto run = [](void* info) {
        auto* queued = static_cast<std::shared_ptr<Call>*>(info);
        const std::shared_ptr<Call> c = *queued;
        delete queued;
        if (c->done)
            return;
        c->done = true;
        (*c->work)();
    };
    const auto dropped = [](void* info) { delete static_cast<std::shared_ptr<Call>*>(info); };
    auto* queued = new std::shared_ptr<Call>(call);
    if (CFRunLoopPerformFunction(CFRunLoopGetCurrent(), mode, run, dropped, queued))
    {
        // The function runs in the first turn; the bound only guards against a run loop that
        // keeps returning before its queued functions (then the work runs below, outside
        // the mode).
        for (int turn = 0; turn < 100 && !call->done; ++turn)
            CFRunLoopRunInMode(mode, 0, false);
    }
    else
    {
        delete queued;
    }
    if (!call->done)
    {
        call->done = true;
        work();
    }
}

} // namespace Platform::AppKit::ObjectSupport
