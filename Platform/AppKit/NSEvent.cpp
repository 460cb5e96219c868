/*
 * Implements NSEvent at run time as a read-only wrapper of an EventRecord: MakeEvent copies the
 * record into a new event, retaining its tracking area, and each accessor answers one field. An
 * object without a record answers the fields of a default-made record. The characters messages
 * build a new NSString from the stored UTF-16 units on each call. The file also keeps the global
 * mouse location and modifier flags that the class methods answer and the setters change, and
 * helpers that sort mouse event types by button: 0 left, 1 right, 2 other.
 */
#include "Platform/AppKit/NSEvent.h"

#include "Platform/AppKit/AppKitRuntime.h"
#include "Platform/CoreFoundation/UTFCodec.h"

namespace Platform::AppKit {
namespace {

using namespace Runtime;

constexpr const char* kState = "_eventState";

// Read by +mouseLocation and MouseLocation; only SetMouseLocation changes it, never the making of
// an event.
NSPoint g_mouseLocation = {0, 0};
// Read by the class's modifierFlags; each event keeps its own flags in its record.
NSUInteger g_modifierFlags = 0;

EventRecord* Record(id event)
{
    // StateOf rather than a making call, so an event not made by MakeEvent answers null here.
    return StateOf<EventRecord>(event, kState);
}

// An NSString of UTF-16 units; a unit of a broken surrogate pair becomes U+FFFD (the string
// class takes UTF-8 only), so that a lone unit still counts as one.
id StringOf(const std::u16string& units)
{
    const std::string text = CoreFoundation::UTFCodec::UTF16ToUTF8(units.data(), units.size());
    return Send<id, const char*>(objc_getClass("NSString"), Sel("stringWithUTF8String:"), text.c_str());
}

const EventRecord& Get(id self)
{
    // A default-made record for objects without one, so the accessors never follow a null pointer.
    static const EventRecord empty;
    const EventRecord* record = Record(self);
    return record != nullptr ? *record : empty;
}

NSUInteger Type(id self, SEL)
{
    return Get(self).type;
}

NSPoint LocationInWindow(id self, SEL)
{
    return Get(self).locationInWindow;
}

id Window(id self, SEL)
{
    return Get(self).window;
}

NSInteger WindowNumber(id, SEL)
{
    // Always 0, for every event.
    return 0;
}

double Timestamp(id self, SEL)
{
    return Get(self).timestamp;
}

NSUInteger ModifierFlags(id self, SEL)
{
    return Get(self).modifierFlags;
}

NSInteger ClickCount(id self, SEL)
{
    return Get(self).clickCount;
}

NSInteger ButtonNumber(id self, SEL)
{
    return Get(self).buttonNumber;
}

double DeltaX(id self, SEL)
{
    return Get(self).deltaX;
}

double DeltaY(id self, SEL)
{
    return Get(self).deltaY;
}

id Characters(id self, SEL)
{
    return StringOf(Get(self).characters);
}

id CharactersIgnoringModifiers(id self, SEL)
{
    return StringOf(Get(self).charactersIgnoringModifiers);
}

unsigned short KeyCode(id self, SEL)
{
    return Get(self).keyCode;
}

BOOL IsARepeat(id, SEL)
{
    // Always NO: no event here counts as a repeat.
    return NO;
}

id TrackingArea(id self, SEL)
{
    return Get(self).trackingArea;
}

void* UserData(id self, SEL)
{
    return Get(self).userData;
}

NSPoint ClassMouseLocation(id, SEL)
{
    return g_mouseLocation;
}

NSUInteger ClassModifierFlags(id, SEL)
{
    return g_modifierFlags;
}

void Dealloc(id self, SEL)
{
    if (EventRecord* record = Record(self))
    {
        // Releases the tracking area MakeEvent retained, then frees the copy and clears the
        // variable before NSObject's dealloc.
        Send<void>(record->trackingArea, Sel("release"));
        delete record;
        object_setInstanceVariable(self, kState, nullptr);
    }
    DeallocAs(self, objc_getClass("NSObject"));
}

void AddMembers(Class cls)
{
    AddClassMethod(cls, "mouseLocation", &ClassMouseLocation);
    // The class method answers the global flags, while the instance method of the same name
    // answers the flags stored in the event.
    AddClassMethod(cls, "modifierFlags", &ClassModifierFlags);
    AddMethod(cls, "type", &Type);
    AddMethod(cls, "locationInWindow", &LocationInWindow);
    AddMethod(cls, "window", &Window);
    AddMethod(cls, "windowNumber", &WindowNumber);
    AddMethod(cls, "timestamp", &Timestamp);
    AddMethod(cls, "modifierFlags", &ModifierFlags);
    AddMethod(cls, "clickCount", &ClickCount);
    AddMethod(cls, "buttonNumber", &ButtonNumber);
    AddMethod(cls, "deltaX", &DeltaX);
    AddMethod(cls, "deltaY", &DeltaY);
    AddMethod(cls, "characters", &Characters);
    AddMethod(cls, "charactersIgnoringModifiers", &CharactersIgnoringModifiers);
    AddMethod(cls, "keyCode", &KeyCode);
    AddMethod(cls, "isARepeat", &IsARepeat);
    AddMethod(cls, "trackingArea", &TrackingArea);
    AddMethod(cls, "userData", &UserData);
    AddMethod(cls, "dealloc", &Dealloc);
}

const Class g_registeredAtLoad = NSEventClass();

} // namespace

Class NSEventClass()
{
    static const Class cls = MakeClass(objc_getClass("NSObject"), "NSEvent", &AddMembers, kState);
    return cls;
}

id MakeEvent(const EventRecord& record)
{
    id event = Send<id>(Send<id>(NSEventClass(), Sel("alloc")), Sel("init"));
    // The event keeps its own copy, so later changes to the caller's record do not reach it.
    auto* copy = new EventRecord(record);
    // Retained to balance the release in Dealloc.
    Send<id>(copy->trackingArea, Sel("retain"));
    object_setInstanceVariable(event, kState, copy);
    return event;
}

const EventRecord* EventRecordOf(id event)
{
    // Checks the class first, so nil or an object of another class gives null.
    if (event == nullptr || Send<BOOL, Class>(event, Sel("isKindOfClass:"), NSEventClass()) == NO)
        return nullptr;
    return Record(event);
}

bool IsMouseDownType(NSUInteger type)
{
    return type == NSEventTypeLeftMouseDown || type == NSEventTypeRightMouseDown || type == NSEventTypeOtherMouseDown;
}

bool IsMouseUpType(NSUInteger type)
{
    return type == NSEventTypeLeftMouseUp || type == NSEventTypeRightMouseUp || type == NSEventTypeOtherMouseUp;
}

bool IsMouseDraggedType(NSUInteger type)
{
    return type == NSEventTypeLeftMouseDragged || type == NSEventTypeRightMouseDragged ||
           type == NSEventTypeOtherMouseDragged;
}

// NSEventTypeRightMouseDragged gives 1, for example; key and other types give -1.
NSInteger ButtonOfType(NSUInteger type)
{
    switch (type)
    {
    case NSEventTypeLeftMouseDown:
    case NSEventTypeLeftMouseUp:
    case NSEventTypeLeftMouseDragged:
        return 0;
    case NSEventTypeRightMouseDown:
    case NSEventTypeRightMouseUp:
    case NSEventTypeRightMouseDragged:
        return 1;
    case NSEventTypeOtherMouseDown:
    case NSEventTypeOtherMouseUp:
    case NSEventTypeOtherMouseDragged:
        return 2;
    default:
        return -1;
    }
}

NSUInteger MouseUpTypeOf(NSInteger button)
{
    // The inverse of ButtonOfType for mouse-up types; any button other than 0 or 1, -1 included,
    // maps to the other-mouse type.
    return button == 0 ? NSEventTypeLeftMouseUp : button == 1 ? NSEventTypeRightMouseUp : NSEventTypeOtherMouseUp;
}

NSUInteger MouseDraggedTypeOf(NSInteger button)
{
    // The same mapping for dragged types: 0 left, 1 right, any other value other-mouse.
    return button == 0   ? NSEventTypeLeftMouseDragged
           : button == 1 ? NSEventTypeRightMouseDragged
                         : NSEventTypeOtherMouseDragged;
}

NSPoint MouseLocation()
{
    return g_mouseLocation;
}

void SetMouseLocation(NSPoint screenPoint)
{
    // Stored as given, in screen coordinates; events already made keep the location in their
    // record.
    g_mouseLocation = screenPoint;
}

NSUInteger CurrentModifierFlags()
{
    return g_modifierFlags;
}

void SetCurrentModifierFlags(NSUInteger flags)
{
    g_modifierFlags = flags;
}

} // namespace Platform::AppKit
