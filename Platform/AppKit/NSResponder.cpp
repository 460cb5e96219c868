/*
 * Implements the responder base as a run-time NSObject subclass with one unretained next-responder
 * instance variable. Its default event methods pass each event up the chain. The first-responder
 * queries answer fixed values for subclasses to override.
 */
#include "Platform/AppKit/NSResponder.h"

#include "Platform/AppKit/AppKitRuntime.h"

#include <iterator>
#include <utility>

namespace Platform::AppKit {
namespace {

using namespace Runtime;

constexpr const char* kNextResponder = "_nextResponder";

// Reads the raw pointer stored by setNextResponder:; nothing is retained, so the links of the
// chain are weak.
id NextResponder(id self, SEL)
{
    void* next = nullptr;
    object_getInstanceVariable(self, kNextResponder, &next);
    return static_cast<id>(next);
}

void SetNextResponder(id self, SEL, id next)
{
    object_setInstanceVariable(self, kNextResponder, next);
}

BOOL No(id, SEL)
{
    return NO;
}

BOOL Yes(id, SEL)
{
    return YES;
}

// The default of every event message: the next responder gets it (a view's superview, then
// its window), so that what a view leaves unhandled climbs the chain; the end of the chain
// drops it.
constexpr const char* kEventMessages[] = {
    "mouseDown:",      "mouseUp:",      "mouseDragged:",      "rightMouseDown:", "rightMouseUp:", "rightMouseDragged:",
    "otherMouseDown:", "otherMouseUp:", "otherMouseDragged:", "mouseMoved:",     "mouseEntered:", "mouseExited:",
    "keyDown:",        "keyUp:",        "flagsChanged:",      "scrollWheel:",    "cursorUpdate:"};

// There is one instance per entry of kEventMessages, so each method knows its own selector without
// using the SEL it was called with. A next responder that does not implement the message gets
// nothing.
template <size_t Index>
void PassOn(id self, SEL, id event)
{
    id next = NextResponder(self, nullptr);
    if (next == nullptr)
        return;
    const SEL selector = Sel(kEventMessages[Index]);
    if (Send<BOOL, SEL>(next, Sel("respondsToSelector:"), selector))
        Send<void, id>(next, selector, event);
}

template <size_t... I>
void AddEventMessages(Class cls, std::index_sequence<I...>)
{
    (AddMethod(cls, kEventMessages[I], &PassOn<I>), ...);
}

void AddMembers(Class cls)
{
    AddEventMessages(cls, std::make_index_sequence<std::size(kEventMessages)>());
    // A pointer-sized object ivar; the alignment argument 3 is log2 of 8 bytes.
    class_addIvar(cls, kNextResponder, sizeof(void*), 3, "@");
    AddMethod(cls, "nextResponder", &NextResponder);
    AddMethod(cls, "setNextResponder:", &SetNextResponder);
    AddMethod(cls, "acceptsFirstResponder", &No);
    AddMethod(cls, "becomeFirstResponder", &Yes);
    AddMethod(cls, "resignFirstResponder", &Yes);
}

const Class g_registeredAtLoad = NSResponderClass();

} // namespace

Class NSResponderClass()
{
    static const Class cls = MakeClass(objc_getClass("NSObject"), "NSResponder", &AddMembers);
    return cls;
}

} // namespace Platform::AppKit
