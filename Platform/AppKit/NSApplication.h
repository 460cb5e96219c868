#pragma once

// The application object and its modal loop. Stand-in for the application class of the
// platform's windowing framework: NSApplicationLoad makes the one application object (NSApp),
// and runModalForWindow: runs the calling thread's run loop in the modal-panel mode until
// stopModal, stopModalWithCode: or abortModal ends the innermost modal loop. Modal loops nest.
//
// Messages (Send, ObjCRuntime.h) of the class "NSApplication":
//   +sharedApplication -> id                  the application object (made on first use)
//   -runModalForWindow:(id) -> NSInteger      the stop code (NSModalResponseStop by stopModal)
//   -stopModal, -stopModalWithCode:(NSInteger), -abortModal
//                                              end the innermost modal loop; nothing without one
//   -modalWindow -> id                         the window of the innermost modal loop, or nil
// Main thread only, as on the platform.

#include "Platform/Foundation/ObjCRuntime.h"

enum : NSInteger
{
    NSModalResponseStop = -1000,
    NSModalResponseAbort = -1001
};

// Makes the application object (once; any later call does nothing) and answers YES. It is
// also what Platform::Foundation::ApplicationLoad reaches once this library is loaded.
BOOL NSApplicationLoad();

// The application object, or nil before NSApplicationLoad or sharedApplication.
extern id NSApp;
