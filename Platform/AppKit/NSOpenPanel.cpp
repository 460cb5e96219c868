#include "Platform/AppKit/NSOpenPanel.h"

#include "Platform/AppKit/ObjectSupport.h"

namespace {

using namespace Platform::AppKit::ObjectSupport;

NSInteger RunModalForDirectoryFileTypes(id self, SEL, id directory, id file, id types)
{
    return Platform::AppKit::RunFilePanel(self, directory, file, TextsOf(types));
}

void AddMembers(Class cls)
{
    AddMethod(cls, "runModalForDirectory:file:types:", &RunModalForDirectoryFileTypes);
}

Class OpenPanelClass()
{
    static Class cls = MakeClass(Platform::AppKit::SavePanelClass(), "NSOpenPanel", &AddMembers, false);
    return cls;
}

// Registered as the library loads, so that the class is found by name before any use.
const Class g_registered = OpenPanelClass();

} // namespace
