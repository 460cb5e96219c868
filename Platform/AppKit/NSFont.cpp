#include "Platform/AppKit/NSFont.h"

#include "Platform/AppKit/ObjectSupport.h"
#include "Platform/CoreText/CTFont.h"

#include <dlfcn.h>

namespace {

using namespace Platform::AppKit::ObjectSupport;

// This library does not link the text library: every plug-in and host loads the application
// library, and most of them never draw text, so the text and drawing libraries are not pulled
// in with it. A font object exists only once the text library is loaded; its calls are found
// there when a font is first asked.
struct TextCalls
{
    CGFloat (*getSize)(CTFontRef) = nullptr;
    CFStringRef (*copyFamilyName)(CTFontRef) = nullptr;
};

const TextCalls& GetTextCalls()
{
    static const TextCalls calls = [] {
        TextCalls c;
        void* library = dlopen("libPlatformCoreText.so", RTLD_LAZY | RTLD_NOLOAD);
        if (library == nullptr)
            return c;
        c.getSize = reinterpret_cast<CGFloat (*)(CTFontRef)>(dlsym(library, "CTFontGetSize"));
        c.copyFamilyName = reinterpret_cast<CFStringRef (*)(CTFontRef)>(dlsym(library, "CTFontCopyFamilyName"));
        // The text library is never unloaded (it is linked with nodelete); the handle stays.
        return c;
    }();
    return calls;
}

CTFontRef FontOf(id self)
{
    return reinterpret_cast<CTFontRef>(self);
}

CGFloat PointSize(id self, SEL)
{
    const TextCalls& calls = GetTextCalls();
    return calls.getSize != nullptr ? calls.getSize(FontOf(self)) : 0;
}

id FamilyName(id self, SEL)
{
    const TextCalls& calls = GetTextCalls();
    CFStringRef family = calls.copyFamilyName != nullptr ? calls.copyFamilyName(FontOf(self)) : nullptr;
    const std::string text = TextOfCFString(family);
    if (family != nullptr)
        CFRelease(family);
    return AutoreleasedString(text);
}

void AddMembers(Class cls)
{
    AddMethod(cls, "pointSize", &PointSize);
    AddMethod(cls, "familyName", &FamilyName);
}

// The bridge class of Core Text fonts (the Core Foundation type the text library registers as
// "CTFont"): a subclass of the run time's Core Foundation bridge, whose retain and release go
// to Core Foundation.
Class FontClass()
{
    static Class cls = [] {
        Class c = MakeClass(objc_getClass("CFTypeBridge"), "NSFont", &AddMembers, false);
        Platform::Foundation::SetBridgeClassForTypeName("CTFont", c);
        return c;
    }();
    return cls;
}

// Registered as the library loads, so that a font answers as an NSFont from the start.
const Class g_registered = FontClass();

} // namespace
