/*
 * Base for the native open and save panels. It holds the retained panel, an array of extensions
 * made on first use, the normalized initial path and the default extension. Run clears the result
 * and lets the subclass run the panel through RunPanel. It then reads the chosen filename and
 * appends the default extension when the last component has no dot. CreateInitialFolder and
 * CreateInitialFile split the stored path into new strings for RunPanel.
 */
#include "Tavro/GUI/OSX/CFileDialog.h"

#include "Tavro/Core/CFilePath.h"
#include "Tavro/GUI/OSX/CScopedAutoreleasePool.h"
#include "Tavro/GUI/OSX/OSXColorsAndText.h"

#include "Platform/Foundation/ObjCRuntime.h"

#include <cstring>

namespace Tavro::GUI::Dialogs {

namespace {

using Platform::Foundation::Sel;

// A new NSString of a new[] text, which is freed.
void* CreateStringAndFree(char* text)
{
    // Takes over the new[] text and frees it once the string is made from it.
    void* string = OSXGUIUtils::CreateString(text);
    delete[] text;
    return string;
}

} // namespace

CFileDialog::CFileDialog(void* panel) : m_panel(panel)
{
}

CFileDialog::~CFileDialog()
{
    // The types array stays null until the first AddFileType call.
    Send<void>(static_cast<id>(m_allowedTypes), Sel("release"));
    Send<void>(static_cast<id>(m_panel), Sel("release"));
}

void CFileDialog::SetTitle(const char* title)
{
    CScopedAutoreleasePool pool;
    // A null title is passed to the panel as nil.
    id string = title != nullptr ? static_cast<id>(OSXGUIUtils::CreateString(title)) : nullptr;
    Send<void, id>(static_cast<id>(m_panel), Sel("setTitle:"), string);
    Send<void>(string, Sel("release"));
}

void CFileDialog::AddFileType(const char* /*description*/, const char* extension)
{
    if (extension == nullptr)
        return;
    CScopedAutoreleasePool pool;
    if (m_allowedTypes == nullptr)
    {
        // The array is made on the first extension; the capacity of 3 is only an initial size.
        id array = Send<id>(objc_getClass("NSMutableArray"), Sel("alloc"));
        m_allowedTypes = Send<id, NSUInteger>(array, Sel("initWithCapacity:"), 3);
    }
    id string = static_cast<id>(OSXGUIUtils::CreateString(extension));
    Send<void, id>(static_cast<id>(m_allowedTypes), Sel("addObject:"), string);
    // Released here because the array keeps its own reference.
    Send<void>(string, Sel("release"));
}

void CFileDialog::SetDefaultExtension(const char* extension)
{
    m_defaultExtension.Assign(extension);
}

void CFileDialog::SetInitialPath(const char* path)
{
    Core::CFilePath normalized(path);
    normalized.Normalize();
    m_initialPath.Assign(normalized.GetPath());
}

void* CFileDialog::CreateInitialFolder() const
{
    // GetFolder hands back new[] text, which CreateStringAndFree frees.
    return CreateStringAndFree(Core::CFilePath(m_initialPath.GetString()).GetFolder());
}

void* CFileDialog::CreateInitialFile() const
{
    return CreateStringAndFree(Core::CFilePath(m_initialPath.GetString()).GetFileName());
}

bool CFileDialog::Run(IObject* /*parent*/, char** resultPath)
{
    CScopedAutoreleasePool pool;
    if (resultPath != nullptr)
        *resultPath = nullptr;
    // File packages are browsed as folders, not picked as files.
    Send<void, BOOL>(static_cast<id>(m_panel), Sel("setTreatsFilePackagesAsDirectories:"), YES);
    const bool ok = RunPanel();
    if (!ok)
        return false;

    // A null UTF-8 result becomes an empty path.
    const char* chosen = Send<const char*>(Send<id>(static_cast<id>(m_panel), Sel("filename")), Sel("UTF8String"));
    Core::CCharString path(chosen != nullptr ? chosen : "");
    // Only the file name counts: a name without "." inside a folder whose name holds one
    // ("My.Presets/foo") still needs the extension, or a filtered open panel would hide it.
    if (m_defaultExtension.GetLength() > 0)
    {
        // For example, with the extension "txt", "/a/My.Presets/foo" gives the name "foo", which
        // has no dot, so the path becomes "/a/My.Presets/foo.txt".
        const char* name = std::strrchr(path.GetString(), '/');
        name = name != nullptr ? name + 1 : path.GetString();
        if (std::strchr(name, '.') == nullptr)
        {
            path.Append(".");
            path.Append(m_defaultExtension);
        }
    }
    if (resultPath != nullptr)
        *resultPath = path.Duplicate();
    return true;
}

} // namespace Tavro::GUI::Dialogs
