/*
 * Implements the alert class at run time. Each instance carries an AlertState reached through
 * State and SetState; StateOf makes it on demand, so the setters, getters and runModal work even
 * on an object that never got init. runModal copies the state into a ShownAlert and asks the
 * answer handler inside the modal-panel mode. dealloc frees the state before the object goes.
 */
#include "Platform/AppKit/NSAlert.h"

#include "Platform/AppKit/ObjectSupport.h"
#include "Platform/Headless/AnswerHandlers.h"

#include <string>

namespace {

using namespace Platform::AppKit::ObjectSupport;

struct AlertState
{
    std::string messageText;
    std::string informativeText;
    NSUInteger style = NSAlertStyleWarning;
};

// A fresh state for an object that init did not reach (alloc alone).
AlertState& StateOf(id self)
{
    AlertState* state = State<AlertState>(self);
    if (state == nullptr)
    {
        // Owned by the object from here on and deleted only in dealloc.
        state = new AlertState;
        SetState(self, state);
    }
    return *state;
}

id Init(id self, SEL)
{
    StateOf(self);
    return self;
}

void SetMessageText(id self, SEL, id text)
{
    StateOf(self).messageText = TextOf(text);
}

id MessageText(id self, SEL)
{
    return AutoreleasedString(StateOf(self).messageText);
}

void SetInformativeText(id self, SEL, id text)
{
    StateOf(self).informativeText = TextOf(text);
}

id InformativeText(id self, SEL)
{
    return AutoreleasedString(StateOf(self).informativeText);
}

void SetAlertStyle(id self, SEL, NSUInteger style)
{
    StateOf(self).style = style;
}

NSUInteger AlertStyle(id self, SEL)
{
    return StateOf(self).style;
}

NSInteger RunModal(id self, SEL)
{
    // The alert is retained from here until the handler has returned, so it stays alive even if
    // the handler releases it. The pool drains whatever the handler autoreleases.
    const ScopedPool pool;
    Retain(self);
    const AlertState& state = StateOf(self);
    // The texts and style are copied into shown before the handler runs, so the handler sees them
    // as they were when runModal began.
    Platform::Headless::ShownAlert shown;
    shown.alert = self;
    shown.style = state.style;
    shown.messageText = state.messageText;
    shown.informativeText = state.informativeText;
    RunInsideMode(kCFRunLoopModalPanelMode, [&shown] { Platform::Headless::AnswerAlert(shown); });
    Release(self);
    // The handler's answer is not read: the one button's code comes back whatever happened.
    return NSAlertFirstButtonReturn;
}

void Dealloc(id self, SEL)
{
    // An object released before any message has no state, and deleting the null pointer then does
    // nothing.
    delete State<AlertState>(self);
    DeallocAsObject(self);
}

void AddMembers(Class cls)
{
    AddMethod(cls, "init", &Init);
    AddMethod(cls, "setMessageText:", &SetMessageText);
    AddMethod(cls, "messageText", &MessageText);
    AddMethod(cls, "setInformativeText:", &SetInformativeText);
    AddMethod(cls, "informativeText", &InformativeText);
    AddMethod(cls, "setAlertStyle:", &SetAlertStyle);
    AddMethod(cls, "alertStyle", &AlertStyle);
    AddMethod(cls, "runModal", &RunModal);
    AddMethod(cls, "dealloc", &Dealloc);
}

Class AlertClass()
{
    // The static makes the class, a subclass of NSObject, on the first call only, and every later
    // call returns that same class.
    static Class cls = MakeClass(objc_getClass("NSObject"), "NSAlert", &AddMembers);
    return cls;
}

// Registered as the library loads, so that the class is found by name before any use.
const Class g_registered = AlertClass();

} // namespace
