/*
 * Registers "NSPanel" as a run-time subclass of NSWindow that adds no members of its own, made on
 * first use and forced at load.
 */
#include "Platform/AppKit/NSPanel.h"

#include "Platform/AppKit/AppKitRuntime.h"
#include "Platform/AppKit/NSWindow.h"

namespace Platform::AppKit {
namespace {

void AddMembers(Class)
{
}

const Class g_registeredAtLoad = NSPanelClass();

} // namespace

Class NSPanelClass()
{
    static const Class cls = Runtime::MakeClass(NSWindowClass(), "NSPanel", &AddMembers);
    return cls;
}

} // namespace Platform::AppKit
