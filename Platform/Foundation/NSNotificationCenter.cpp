// Notifications: NSNotification (a name, an object and nothing else) and the process's
// NSNotificationCenter, which calls its observers synchronously on the posting thread.
// Observers and filter objects are not retained; an observer removed while a notification is
// being posted (by an earlier observer, say) is not called for it any more.

#include "Platform/Foundation/ObjCRuntimeInternals.h"

#include "Platform/CoreFoundation/CFString.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Platform::Foundation::Runtime {
namespace {

// The text of a name given as a string object or as a Core Foundation string; empty for nil.
std::string NameText(id name)
{
    if (name == nullptr)
        return std::string();
    // A run-time object is asked for its UTF8String; anything else is taken as a Core Foundation
    // string, and a null text pointer from either gives the empty text.
    if (IsRuntimeObject(name))
    {
        const char* text = Send<const char*>(name, Selector("UTF8String"));
        return text ? text : "";
    }
    const char* text = CFStringGetCStringPtr(reinterpret_cast<CFStringRef>(name), kCFStringEncodingUTF8);
    return text ? text : "";
}

// --- NSNotification ---

id NotificationWithName(id self, SEL, id name, id object)
{
    // The notification holds its own references to name and object, which NotificationDealloc
    // releases. It is returned autoreleased, so the caller does not own it.
    id notification = Send<id>(Send<id>(self, Selector("alloc")), Selector("init"));
    object_setInstanceVariable(notification, "_name", Send<id>(name, Selector("retain")));
    object_setInstanceVariable(notification, "_object", Send<id>(object, Selector("retain")));
    return Send<id>(notification, Selector("autorelease"));
}

// Reads an object-typed instance variable. object_getInstanceVariable clears the out value first,
// so a variable that is not found reads as nil.
id Variable(id self, const char* name)
{
    void* value = nullptr;
    object_getInstanceVariable(self, name, &value);
    return static_cast<id>(value);
}

id Name(id self, SEL)
{
    return Variable(self, "_name");
}

id Object(id self, SEL)
{
    return Variable(self, "_object");
}

void NotificationDealloc(id self, SEL)
{
    Send<void>(Variable(self, "_name"), Selector("release"));
    Send<void>(Variable(self, "_object"), Selector("release"));
    DeallocAsRoot(self);
}

void AddNotificationMembers(Class cls)
{
    // The alignment argument is an exponent: 3 means 1 << 3 = 8 bytes.
    class_addIvar(cls, "_name", sizeof(void*), 3, "@");
    class_addIvar(cls, "_object", sizeof(void*), 3, "@");
    AddClassMethod(cls, "notificationWithName:object:", &NotificationWithName);
    AddMethod(cls, "name", &Name);
    AddMethod(cls, "object", &Object);
    AddMethod(cls, "dealloc", &NotificationDealloc);
}

// --- NSNotificationCenter ---

struct Observation
{
    // Observers, selectors and filter objects are compared by identity; the name is kept as text
    // so that two different string objects with the same characters match.
    id observer;
    SEL selector;
    std::string name; // empty: every name
    id object;        // nil: every object
    // Set under the center's lock when the entry is erased. A post that copied the entry before
    // that still holds it through the shared_ptr, reads this flag and skips the call.
    std::atomic<bool> removed{false};
};

// Entries stay in registration order, and observers are called in that order. The lock guards only
// the vector, never the calls to observers.
struct Observations
{
    std::mutex lock;
    std::vector<std::shared_ptr<Observation>> entries;
};

Observations* State(id self)
{
    return GetState<Observations>(self);
}

// The center is made on the first call, under the thread-safe static initialisation, with its
// Observations in _state; every later call returns the same object.
id DefaultCenter(id self, SEL)
{
    // Never released: observers may be removed by static objects at exit.
    static id center = [self] {
        id made = class_createInstance(reinterpret_cast<Class>(self), 0);
        object_setInstanceVariable(made, "_state", new Observations);
        return made;
    }();
    return center;
}

void AddObserver(id self, SEL, id observer, SEL selector, id name, id object)
{
    // A nil observer or selector is ignored without a message.
    if (observer == nullptr || selector == nullptr)
        return;
    auto entry = std::make_shared<Observation>();
    entry->observer = observer;
    entry->selector = selector;
    // A nil name becomes the empty text, which matches every name when posting.
    entry->name = NameText(name);
    entry->object = object;
    Observations* state = State(self);
    std::lock_guard<std::mutex> guard(state->lock);
    state->entries.push_back(entry);
}

// Removes the observer's entries that match name and object (nil matches every one).
void RemoveObserverNameObject(id self, SEL, id observer, id name, id object)
{
    if (observer == nullptr)
        return;
    const std::string text = NameText(name);
    Observations* state = State(self);
    std::lock_guard<std::mutex> guard(state->lock);
    auto& entries = state->entries;
    for (auto it = entries.begin(); it != entries.end();)
    {
        Observation& entry = **it;
        // Matching example: an entry added with name "A" is removed by removeObserver:name:nil
        // object:nil and by name "A", but kept by name "B"; a nil object argument ignores the
        // entry's object.
        if (entry.observer == observer && (text.empty() || entry.name == text) &&
            (object == nullptr || entry.object == object))
        {
            // The flag is set before the erase, so a post already holding a copy of this entry
            // skips it.
            entry.removed.store(true, std::memory_order_release);
            it = entries.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

void RemoveObserver(id self, SEL selector, id observer)
{
    RemoveObserverNameObject(self, selector, observer, nullptr, nullptr);
}

void PostNotification(id self, SEL, id notification)
{
    if (notification == nullptr)
        return;
    const std::string name = NameText(Send<id>(notification, Selector("name")));
    id object = Send<id>(notification, Selector("object"));
    // Matching entries are copied under the lock, and the lock is let go before any observer runs.
    // An observer may then add or remove observers, which takes the same mutex, without blocking
    // its own thread.
    std::vector<std::shared_ptr<Observation>> matching;
    {
        Observations* state = State(self);
        std::lock_guard<std::mutex> guard(state->lock);
        for (const auto& entry : state->entries)
            if ((entry->name.empty() || entry->name == name) && (entry->object == nullptr || entry->object == object))
                matching.push_back(entry);
    }
    // An observer added during this post is not in the copy and is not called for it.
    for (const auto& entry : matching)
        if (!entry->removed.load(std::memory_order_acquire))
            Send<void, id>(entry->observer, entry->selector, notification);
}

void PostNotificationName(id self, SEL, id name, id object)
{
    // The notification comes back autoreleased, so it is released when the innermost open pool
    // drains.
    id notification =
        Send<id, id, id>(objc_getClass("NSNotification"), Selector("notificationWithName:object:"), name, object);
    PostNotification(self, nullptr, notification);
}

void AddCenterMembers(Class cls)
{
    // _state points to the center's Observations.
    class_addIvar(cls, "_state", sizeof(void*), 3, "^v");
    AddClassMethod(cls, "defaultCenter", &DefaultCenter);
    AddMethod(cls, "addObserver:selector:name:object:", &AddObserver);
    AddMethod(cls, "removeObserver:", &RemoveObserver);
    AddMethod(cls, "removeObserver:name:object:", &RemoveObserverNameObject);
    AddMethod(cls, "postNotification:", &PostNotification);
    AddMethod(cls, "postNotificationName:object:", &PostNotificationName);
}

} // namespace

void RegisterNSNotificationCenter()
{
    Class nsObject = objc_getClass("NSObject");
    MakeBuiltInClass(nsObject, "NSNotification", &AddNotificationMembers);
    MakeBuiltInClass(nsObject, "NSNotificationCenter", &AddCenterMembers);
}

} // namespace Platform::Foundation::Runtime
