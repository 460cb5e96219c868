// Immutable Unicode strings made from UTF-8 text; length and characters count UTF-16 code
// units, as the toolkit's key handling expects.

#include "Platform/Foundation/ObjCRuntimeInternals.h"

#include "Platform/CoreFoundation/CFString.h"
#include "Platform/CoreFoundation/UTFCodec.h"

#include <cstring>
#include <string>

namespace Platform::Foundation::Runtime {
namespace {

// Both forms are kept: utf8 answers UTF8String, and utf16 answers length and characterAtIndex:.
// For example, "é" is two UTF-8 bytes but one UTF-16 unit, and a character outside the basic plane
// is two units.
struct StringState
{
    std::string utf8;
    std::u16string utf16;
};

StringState* State(id self)
{
    return GetState<StringState>(self);
}

// A plain init gives an empty string: both forms are empty.
id Init(id self, SEL)
{
    object_setInstanceVariable(self, "_state", new StringState);
    return self;
}

// nil (and the new object released) for a null or invalid text.
id InitWithUTF8String(id self, SEL, const char* text)
{
    std::u16string units;
    // strlen ends the text at its first NUL, and text that fails conversion to UTF-16 is refused.
    if (text == nullptr || !CoreFoundation::UTFCodec::UTF8ToUTF16(text, std::strlen(text), units))
    {
        Send<void>(self, Selector("release"));
        return nullptr;
    }
    // The state is made only after conversion succeeds, so an object that is kept always has both
    // forms.
    object_setInstanceVariable(self, "_state", new StringState{text, std::move(units)});
    return self;
}

id StringWithUTF8String(id self, SEL, const char* text)
{
    id string = Send<id, const char*>(Send<id>(self, Selector("alloc")), Selector("initWithUTF8String:"), text);
    return Send<id>(string, Selector("autorelease"));
}

// An object with no state answers the empty text.
const char* UTF8String(id self, SEL)
{
    const StringState* state = State(self);
    return state ? state->utf8.c_str() : "";
}

NSUInteger Length(id self, SEL)
{
    const StringState* state = State(self);
    return state ? state->utf16.size() : 0;
}

// 0 for an index past the end.
unsigned short CharacterAtIndex(id self, SEL, NSUInteger index)
{
    const StringState* state = State(self);
    return state && index < state->utf16.size() ? state->utf16[index] : 0;
}

void Dealloc(id self, SEL)
{
    // Works without state too, as deleting a null pointer does nothing.
    delete State(self);
    DeallocAsRoot(self);
}

void AddMembers(Class cls)
{
    class_addIvar(cls, "_state", sizeof(void*), 3, "^v");
    AddClassMethod(cls, "stringWithUTF8String:", &StringWithUTF8String);
    AddMethod(cls, "init", &Init);
    AddMethod(cls, "initWithUTF8String:", &InitWithUTF8String);
    AddMethod(cls, "UTF8String", &UTF8String);
    AddMethod(cls, "length", &Length);
    AddMethod(cls, "characterAtIndex:", &CharacterAtIndex);
    AddMethod(cls, "dealloc", &Dealloc);
}

} // namespace

void RegisterNSString()
{
    MakeBuiltInClass(objc_getClass("NSObject"), "NSString", &AddMembers);
}

} // namespace Platform::Foundation::Runtime
