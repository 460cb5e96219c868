/*
 * Runs an open panel. CreatePanel loads the application before it makes the NSOpenPanel that the
 * base takes over. RunPanel passes the initial folder, the file name and the allowed types to the
 * modal run. It then releases the two strings it made.
 */
#include "Tavro/GUI/OSX/CFileOpenDialog.h"
#include "Tavro/GUI/OSX/OSXApplication.h"


#include "Platform/Foundation/ObjCRuntime.h"

namespace Tavro::GUI::Dialogs {

namespace {

using Platform::Foundation::Sel;

void* CreatePanel()
{
    OSXGUIUtils::LoadApplication();
    return Send<id>(Send<id>(objc_getClass("NSOpenPanel"), Sel("alloc")), Sel("init"));
}

} // namespace

CFileOpenDialog::CFileOpenDialog() : CFileDialog(CreatePanel())
{
}

bool CFileOpenDialog::RunPanel()
{
    id folder = static_cast<id>(CreateInitialFolder());
    id file = static_cast<id>(CreateInitialFile());
    const NSInteger result =
        Send<NSInteger, id, id, id>(static_cast<id>(GetPanel()), Sel("runModalForDirectory:file:types:"), folder, file,
                                    static_cast<id>(GetAllowedTypes()));
    Send<void>(file, Sel("release"));
    Send<void>(folder, Sel("release"));
    // Only an answer of 1, the panel's OK, counts as a chosen file.
    return result == 1;
}

} // namespace Tavro::GUI::Dialogs
