/*
 * Shows a modal alert built from two UTF-8 strings and a style value; the three wrappers fix the
 * style to critical, warning or informational. The alert's text and title are set before it runs.
 */
#include "Tavro/GUI/OSX/OSXMessageBoxes.h"

#include "Tavro/GUI/OSX/CScopedAutoreleasePool.h"
#include "Tavro/GUI/OSX/OSXColorsAndText.h"

#include "Platform/AppKit/NSAlert.h"
#include "Platform/Foundation/ObjCRuntime.h"

namespace Tavro::GUI::OSXGUIUtils {

using Platform::Foundation::Sel;

void ShowMessageBox(const char* text, const char* title, int style)
{
    // The local pool drains whatever the alert and the strings autorelease while the modal loop
    // runs.
    CScopedAutoreleasePool pool;
    id alert = Send<id>(Send<id>(objc_getClass("NSAlert"), Sel("alloc")), Sel("init"));
    if (alert == nullptr)
        return;
    id informative = static_cast<id>(CreateString(text));
    id message = static_cast<id>(CreateString(title));
    Send<void, id>(alert, Sel("setInformativeText:"), informative);
    Send<void, id>(alert, Sel("setMessageText:"), message);
    Send<void, NSUInteger>(alert, Sel("setAlertStyle:"), static_cast<NSUInteger>(style));
    // The alert's setters keep their own references, so the strings from CreateString are released
    // before the alert runs.
    Send<void>(informative, Sel("release"));
    Send<void>(message, Sel("release"));
    // The call blocks until the alert is dismissed, and its answer is ignored.
    Send<NSInteger>(alert, Sel("runModal"));
    Send<void>(alert, Sel("release"));
}

void ShowErrorBox(const char* text, const char* title)
{
    ShowMessageBox(text, title, NSAlertStyleCritical);
}

void ShowWarningBox(const char* text, const char* title)
{
    ShowMessageBox(text, title, NSAlertStyleWarning);
}

void ShowInfoBox(const char* text, const char* title)
{
    ShowMessageBox(text, title, NSAlertStyleInformational);
}

} // namespace Tavro::GUI::OSXGUIUtils
