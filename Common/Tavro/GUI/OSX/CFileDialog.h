#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/GUI/GUIForward.h"

namespace Tavro::GUI::Dialogs {

// A native file panel run modally (application-modal, in the modal-panel mode of the run
// loop) that hands back the chosen path. One object serves one run: construct, set the
// title, the file types, the default extension and the initial path, Run, destroy.
// GUI thread only.
class CFileDialog
{
public:
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;
    // Releases the panel and the list of file types.
    virtual ~CFileDialog();

    // The panel's title; null: no title.
    void SetTitle(const char* title);
    // Allows files with the extension (without the "."); with none added every file is
    // allowed. The description is not shown on this platform. A null extension adds nothing.
    void AddFileType(const char* description, const char* extension);
    // Appended with a "." to a chosen file whose name (the last path component) has no "."
    // (null or "": nothing is appended).
    void SetDefaultExtension(const char* extension);
    // The folder (up to and including the last "/") the panel opens in and the file name
    // (after it) filled in; backslashes count as "/" and repeated separators as one. A path
    // without a "/" is a file name alone; null or "": the panel's defaults.
    void SetInitialPath(const char* path);

    // Runs the panel. True when the user chose a file: *resultPath then receives the chosen
    // path (with the default extension appended as above) as a new array that the caller
    // frees with delete[]. False when the panel was cancelled: *resultPath is null. A null
    // resultPath receives nothing. The parent (a window or a widget, may be null) is not used
    // on this platform: the panel is application-modal.
    bool Run(IObject* parent, char** resultPath);

protected:
    // Takes over the panel (an NSSavePanel or NSOpenPanel, retained once).
    explicit CFileDialog(void* panel);

    void* GetPanel() const { return m_panel; }
    // The allowed extensions (an NSArray of NSString), nil when none were added.
    void* GetAllowedTypes() const { return m_allowedTypes; }
    // The initial folder and file name as new NSStrings (empty without an initial path),
    // released by the caller.
    void* CreateInitialFolder() const;
    void* CreateInitialFile() const;

    // Runs the native panel modally; true when the user chose a file (OK).
    virtual bool RunPanel() = 0;

private:
    void* m_panel = nullptr;
    void* m_allowedTypes = nullptr;
    Core::CCharString m_initialPath;
    Core::CCharString m_defaultExtension;
};

} // namespace Tavro::GUI::Dialogs
