#pragma once

// Casts of native objects held as opaque pointers: the object when it is not nil and of the
// class, else nil. Main thread only.

#include "Platform/Foundation/ObjCRuntime.h"

namespace Tavro::GUI::OSXGUIUtils {

void* AsWindow(void* object);
void* AsView(void* object);
void* AsEvent(void* object);
void* AsCursor(void* object);
void* AsFont(void* object);
void* AsButton(void* object);
void* AsPopUpButton(void* object);

// AsWindow and AsView as objects to send messages to.
id WindowOf(void* object);
id ViewOf(void* object);

} // namespace Tavro::GUI::OSXGUIUtils
