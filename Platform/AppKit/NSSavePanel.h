#pragma once

// The save panel. Stand-in for the platform's file panel that asks for a file to write: it
// runs application-modally, asking the answer handler of Platform/Headless/AnswerHandlers.h
// from inside its modal loop (the run loop runs in the modal-panel mode), which answers OK
// with a path or Cancel; without a handler the panel is cancelled. The path is taken as the
// handler gives it (no extension is added). The panel stays alive until the run returns, even
// when the handler releases it.
//
// Messages (Send, ObjCRuntime.h) of the class "NSSavePanel" (alloc, init, release: NSObject's):
//   -setTitle:(id NSString), -title -> id          nil: no title (shown as empty)
//   -setTreatsFilePackagesAsDirectories:(BOOL), -treatsFilePackagesAsDirectories -> BOOL
//   -setAllowedFileTypes:(id NSArray of NSString)  the extensions allowed; nil or empty: any
//   -allowedFileTypes -> id                        a new autoreleased array, nil for any
//   -runModalForDirectory:(id NSString) file:(id NSString) -> NSInteger
//                                                  NSModalResponseOK (1) or Cancel (0); the
//                                                  panel opens in the folder with the file
//                                                  name filled in (nil: none)
//   -filename -> id                                the path chosen by the last run that ended
//                                                  with OK (autoreleased NSString); nil before
//                                                  and after a cancelled run
// Main thread.

#include "Platform/Foundation/ObjCRuntime.h"

#include <string>
#include <vector>

enum : NSInteger
{
    NSModalResponseCancel = 0,
    NSModalResponseOK = 1
};

namespace Platform::AppKit {

// The class "NSSavePanel" (made on first use, or as the library loads).
Class SavePanelClass();

// Runs a save or open panel (NSOpenPanel derives from NSSavePanel and shows itself as an open
// panel) with the given folder, file name and allowed extensions (empty: any).
NSInteger RunFilePanel(id panel, id directory, id file, const std::vector<std::string>& types);

} // namespace Platform::AppKit
