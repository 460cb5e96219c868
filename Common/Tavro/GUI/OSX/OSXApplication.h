#pragma once

// The application object, threads, notifications and the run-time classes the toolkit makes
// for actions and flipped views. Main thread only.

#include "Tavro/Core/ICommand.h"

#include "Platform/Foundation/ObjCRuntime.h"

namespace Tavro::GUI::OSXGUIUtils {

// The default notification centre: the observer gets the selector (with the notification)
// for every notification of the name that the object posts, until it is removed again.
void AddNotificationObserver(void* observer, SEL selector, const char* name, void* object);
void RemoveNotificationObserver(void* observer, const char* name, void* object);

// A new "COSXActionTarget": its onAction: executes the command (not owned).
void* CreateActionTarget(Core::ICommand* command);
// The subclass of a view class whose isFlipped answers YES (made once per image).
Class GetFlippedClass(Class superclass);

// Loads the application object.
void LoadApplication();
// The calling thread's NSThread (not retained), the thread a widget or window binds its
// thread invoker to.
void* GetCurrentThread();

} // namespace Tavro::GUI::OSXGUIUtils
