// Immutable Unicode strings made from UTF-8 text; length and characters count UTF-16 code
// units, as the toolkit's key handling expects.

#include "Platform/Foundation/ObjCRuntimeInternals.h"

#include "Platform/CoreFoundation/CFString.h"

#include <string>

namespace Platform::Foundation::Runtime {
namespace {

struct StringState
{
    std::string utf8;
    std::u16string utf16;
};

// Text already checked to be valid UTF-8.
std::u16string ToUTF16(const std::string& utf8)
{
    std::u16string units;
    for (size_t i = 0; i < utf8.size();)
    {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        const size_t extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t codePoint = extra == 0 ? lead : lead & (0x3F >> extra);
        for (size_t k = 1; k <= extra; ++k)
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += extra + 1;
        if (codePoint >= 0x10000)
        {
            codePoint -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
        }
        else
        {
            units.push_back(static_cast<char16_t>(codePoint));
        }
    }
    return units;
}

StringState* State(id self)
{
    return GetState<StringState>(self);
}

id Init(id self, SEL)
{
    object_setInstanceVariable(self, "_state", new StringState);
    return self;
}

// nil (and the new object released) for a null or invalid text.
id InitWithUTF8String(id self, SEL, const char* text)
{
    CFStringRef checked = CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
    if (checked == nullptr)
    {
        Send<void>(self, Selector("release"));
        return nullptr;
    }
    CFRelease(checked);
    object_setInstanceVariable(self, "_state", new StringState{text, ToUTF16(text)});
    return self;
}

id StringWithUTF8String(id self, SEL, const char* text)
{
    id string = Send<id, const char*>(Send<id>(self, Selector("alloc")), Selector("initWithUTF8String:"), text);
    return Send<id>(string, Selector("autorelease"));
}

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
