#include "Platform/AppKit/NSFont.h"

#include "Platform/AppKit/ObjectSupport.h"
#include "Platform/CoreText/CTFont.h"

namespace {

using namespace Platform::AppKit::ObjectSupport;

CTFontRef FontOf(id self)
{
    return reinterpret_cast<CTFontRef>(self);
}

CGFloat PointSize(id self, SEL)
{
    return CTFontGetSize(FontOf(self));
}

id FamilyName(id self, SEL)
{
    CFStringRef family = CTFontCopyFamilyName(FontOf(self));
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

// The bridge class of Core Text fonts: a subclass of the run time's Core Foundation bridge,
// whose retain and release go to Core Foundation.
Class FontClass()
{
    static Class cls = [] {
        Class c = MakeClass(objc_getClass("CFTypeBridge"), "NSFont", &AddMembers, false);
        Platform::Foundation::SetBridgeClass(CTFontGetTypeID(), c);
        return c;
    }();
    return cls;
}

// Registered as the library loads, so that a font answers as an NSFont from the start.
const Class g_registered = FontClass();

} // namespace
