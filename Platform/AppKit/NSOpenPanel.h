#pragma once

// The open panel: a save panel (NSSavePanel.h) that asks for an existing file to read and is
// shown to the answer handler as an open panel.
//
// Messages (Send, ObjCRuntime.h) of the class "NSOpenPanel", besides those of "NSSavePanel":
//   -runModalForDirectory:(id NSString) file:(id NSString) types:(id NSArray of NSString)
//       -> NSInteger                 NSModalResponseOK (1) or Cancel (0); the types given
//                                    (nil or empty: any file) apply to this run alone
// Main thread.

#include "Platform/AppKit/NSSavePanel.h"
