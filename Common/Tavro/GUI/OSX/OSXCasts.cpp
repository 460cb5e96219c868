/*
 * Checks a native pointer's class with isKindOfClass: against a class looked up by name, answering
 * the pointer unchanged or null. WindowOf and ViewOf give the same answer typed as id.
 */
#include "Tavro/GUI/OSX/OSXCasts.h"

#include "Platform/Foundation/ObjCRuntime.h"

namespace Tavro::GUI::OSXGUIUtils {

using Platform::Foundation::Sel;

namespace {

void* AsKindOf(void* object, const char* className)
{
    if (object == nullptr)
        return nullptr;
    Class cls = objc_getClass(className);
    // A class name unknown to the runtime answers null without sending any message.
    if (cls == nullptr)
        return nullptr;
    static SEL isKindOfClass = Sel("isKindOfClass:");
    // isKindOfClass: accepts subclasses, so for example an NSPopUpButton also passes AsButton.
    return Send<BOOL, Class>(static_cast<id>(object), isKindOfClass, cls) ? object : nullptr;
}

} // namespace

void* AsWindow(void* object)
{
    return AsKindOf(object, "NSWindow");
}

void* AsView(void* object)
{
    return AsKindOf(object, "NSView");
}

void* AsEvent(void* object)
{
    return AsKindOf(object, "NSEvent");
}

void* AsCursor(void* object)
{
    return AsKindOf(object, "NSCursor");
}

void* AsFont(void* object)
{
    return AsKindOf(object, "NSFont");
}

void* AsButton(void* object)
{
    return AsKindOf(object, "NSButton");
}

void* AsPopUpButton(void* object)
{
    return AsKindOf(object, "NSPopUpButton");
}

id WindowOf(void* object)
{
    return static_cast<id>(AsWindow(object));
}

id ViewOf(void* object)
{
    return static_cast<id>(AsView(object));
}

} // namespace Tavro::GUI::OSXGUIUtils
