// Helpers of the control tests: a target that records the actions it receives, a text field
// subclass that records its text notifications (as the toolkit's run-time subclasses do, after
// the field's own handling), and short ways to make controls and strings.
#pragma once

#include "TestViews.h"

#include "Platform/AppKit/NSControl.h"
#include "Platform/AppKit/NSTextField.h"

#include <string>
#include <utility>
#include <vector>

namespace PlatformGUITest {

// What a recording target received: the selector's name, the sender and the sender's state
// as the action arrived (0 for a sender without one).
struct ReceivedAction
{
    std::string action;
    id sender = nullptr;
    NSInteger senderState = 0;
};
using ActionLog = std::vector<ReceivedAction>;

namespace Detail {

inline ActionLog* ActionLogOf(id self)
{
    void* log = nullptr;
    object_getInstanceVariable(self, "_actionLog", &log);
    return static_cast<ActionLog*>(log);
}

inline void RecordAction(id self, SEL selector, id sender)
{
    if (ActionLog* log = ActionLogOf(self))
    {
        const bool hasState =
            sender != nullptr && Send<BOOL, SEL>(sender, Sel("respondsToSelector:"), Sel("state")) == YES;
        log->push_back({sel_getName(selector), sender, hasState ? Send<NSInteger>(sender, Sel("state")) : 0});
    }
}

inline std::vector<std::string>* FieldLogOf(id self)
{
    void* log = nullptr;
    object_getInstanceVariable(self, "_fieldLog", &log);
    return static_cast<std::vector<std::string>*>(log);
}

inline std::string TextOfField(id field)
{
    const char* text = Send<const char*>(Send<id>(field, Sel("stringValue")), Sel("UTF8String"));
    return text != nullptr ? text : "";
}

inline void FieldNotification(id self, SEL selector, id notification, const char* what, const char* expectedName)
{
    const objc_super super = {self, Platform::AppKit::NSTextFieldClass()};
    SendSuper<void, id>(&super, selector, notification);
    if (auto* log = FieldLogOf(self))
    {
        const char* name = Send<const char*>(Send<id>(notification, Sel("name")), Sel("UTF8String"));
        const bool fromField = Send<id>(notification, Sel("object")) == self;
        log->push_back(std::string(what) + " " + TextOfField(self) + (fromField ? "" : " (foreign object)") +
                       (name != nullptr && std::string(name) == expectedName ? "" : " (wrong name)"));
    }
}

inline void TextDidBegin(id self, SEL selector, id n)
{
    FieldNotification(self, selector, n, "begin", "NSTextDidBeginEditingNotification");
}

inline void TextDidChange(id self, SEL selector, id n)
{
    FieldNotification(self, selector, n, "change", "NSTextDidChangeNotification");
}

inline void TextDidEnd(id self, SEL selector, id n)
{
    FieldNotification(self, selector, n, "end", "NSTextDidEndEditingNotification");
}

inline void FieldKeyUp(id self, SEL selector, id event)
{
    if (auto* log = FieldLogOf(self))
    {
        const char* characters = Send<const char*>(Send<id>(event, Sel("characters")), Sel("UTF8String"));
        const std::string text = characters != nullptr ? characters : "";
        log->push_back("keyUp " + (text == "\r" ? std::string("Return") : text));
    }
    const objc_super super = {self, Platform::AppKit::NSTextFieldClass()};
    SendSuper<void, id>(&super, selector, event);
}

} // namespace Detail

// A new recording target (one reference for the caller) answering act: and menuItemSelected:.
inline id MakeActionTarget(ActionLog* log)
{
    static const Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSObject"), "PlatformGUITestActionTarget", 0);
        class_addIvar(c, "_actionLog", sizeof(void*), 3, "^v");
        class_addMethod(c, Sel("act:"), reinterpret_cast<IMP>(&Detail::RecordAction), "v@:@");
        class_addMethod(c, Sel("menuItemSelected:"), reinterpret_cast<IMP>(&Detail::RecordAction), "v@:@");
        objc_registerClassPair(c);
        return c;
    }();
    id target = Send<id>(Send<id>(cls, Sel("alloc")), Sel("init"));
    object_setInstanceVariable(target, "_actionLog", log);
    return target;
}

// The text field subclass that logs "begin <text>", "change <text>" and "end <text>" (after
// the field's own handling), and "keyUp <characters>" (Return named).
inline Class RecordingTextFieldClass()
{
    static const Class cls = [] {
        Class c = objc_allocateClassPair(Platform::AppKit::NSTextFieldClass(), "PlatformGUITestTextField", 0);
        class_addIvar(c, "_fieldLog", sizeof(void*), 3, "^v");
        class_addMethod(c, Sel("textDidBeginEditing:"), reinterpret_cast<IMP>(&Detail::TextDidBegin), "v@:@");
        class_addMethod(c, Sel("textDidChange:"), reinterpret_cast<IMP>(&Detail::TextDidChange), "v@:@");
        class_addMethod(c, Sel("textDidEndEditing:"), reinterpret_cast<IMP>(&Detail::TextDidEnd), "v@:@");
        class_addMethod(c, Sel("keyUp:"), reinterpret_cast<IMP>(&Detail::FieldKeyUp), "v@:@");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

// A new control of cls in parent (held only by the parent).
inline id AddControl(Class cls, id parent, NSRect frame)
{
    id control = Send<id, NSRect>(Send<id>(cls, Sel("alloc")), Sel("initWithFrame:"), frame);
    Send<void, id>(parent, Sel("addSubview:"), control);
    Send<void>(control, Sel("release"));
    return control;
}

// An autoreleased NSString (needs a pool).
inline id Str(const char* text)
{
    return Send<id, const char*>(objc_getClass("NSString"), Sel("stringWithUTF8String:"), text);
}

inline std::string TextOf(id string)
{
    const char* text = string != nullptr ? Send<const char*>(string, Sel("UTF8String")) : nullptr;
    return text != nullptr ? text : "";
}

} // namespace PlatformGUITest
