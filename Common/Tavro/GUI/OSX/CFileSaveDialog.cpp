/*
 * Runs a save panel. CreatePanel loads the application before it makes the NSSavePanel that the
 * base takes over. RunPanel sets the allowed types on the panel, runs it modally with the initial
 * folder and file name, and releases the strings it made.
 */
#include "Tavro/GUI/OSX/CFileSaveDialog.h"
#include "Tavro/GUI/OSX/OSXApplication.h"


#include "Platform/Foundation/ObjCRuntime.h"

namespace Tavro::GUI::Dialogs {

namespace {

using Platform::Foundation::Sel;

void* CreatePanel()
{
    OSXGUIUtils::LoadApplication();
    return Send<id>(Send<id>(objc_getClass("NSSavePanel"), Sel("alloc")), Sel("init"));
}

} // namespace

CFileSaveDialog::CFileSaveDialog() : CFileDialog(CreatePanel())
{
}

bool CFileSaveDialog::RunPanel()
{
    id panel = static_cast<id>(GetPanel());
    // The types are set on the panel before the run; nil leaves any type allowed.
    Send<void, id>(panel, Sel("setAllowedFileTypes:"), static_cast<id>(GetAllowedTypes()));
    id folder = static_cast<id>(CreateInitialFolder());
    id file = static_cast<id>(CreateInitialFile());
    const NSInteger result = Send<NSInteger, id, id>(panel, Sel("runModalForDirectory:file:"), folder, file);
    Send<void>(file, Sel("release"));
    Send<void>(folder, Sel("release"));
    // Only an answer of 1, the OK button, counts as chosen.
    return result == 1;
}

} // namespace Tavro::GUI::Dialogs
