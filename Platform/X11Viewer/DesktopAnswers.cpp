/*
 * Installs the desktop windows as the application's answer handlers. One global records which
 * object installed them, so only that object's Uninstall or destructor restores the defaults.
 */
#include "Platform/X11Viewer/DesktopAnswers.h"

#include "Platform/Headless/AnswerHandlers.h"
#include "Platform/X11Viewer/DesktopAlert.h"
#include "Platform/X11Viewer/DesktopFilePanel.h"
#include "Platform/X11Viewer/DesktopMenu.h"

namespace Platform::X11Viewer {
namespace {

// The object whose handlers are installed.
const DesktopAnswers* g_installed = nullptr;

} // namespace

DesktopAnswers::~DesktopAnswers()
{
    Uninstall();
}

void DesktopAnswers::Install()
{
    Platform::Headless::SetAlertHandler(&DesktopAlert::Run);
    Platform::Headless::SetPanelHandler(&DesktopFilePanel::Run);
    // Each menu shown gets its own DesktopMenu, and Track's result is the answer.
    Platform::Headless::SetMenuHandler([](const Platform::Headless::ShownMenu& shown) {
        DesktopMenu menu(shown);
        return menu.Track();
    });
    // Set last, so installing a second object takes over from the first.
    g_installed = this;
}

void DesktopAnswers::Uninstall()
{
    if (g_installed != this)
        return;
    Platform::Headless::SetAlertHandler(nullptr);
    Platform::Headless::SetPanelHandler(nullptr);
    Platform::Headless::SetMenuHandler(nullptr);
    g_installed = nullptr;
}

bool DesktopAnswers::IsInstalled() const
{
    return g_installed == this;
}

} // namespace Platform::X11Viewer
