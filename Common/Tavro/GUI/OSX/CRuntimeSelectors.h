#pragma once

#include "Platform/Foundation/ObjCRuntime.h"

namespace Tavro::GUI {

// The selectors of the messages that the toolkit's run-time classes answer, registered once
// at start-up so that creating a class or a target needs no lookup by name. Read-only after
// start-up; any thread.
class CRuntimeSelectors
{
public:
    // "onAction:": the action that button targets answer.
    static inline SEL s_onAction = sel_registerName("onAction:");
    // "menuItemSelected:": the action that menu item targets answer.
    static inline SEL s_menuItemSelected = sel_registerName("menuItemSelected:");
    // "OnCallback": the method through which a command reaches another thread.
    static inline SEL s_onCallback = sel_registerName("OnCallback");
};

} // namespace Tavro::GUI
