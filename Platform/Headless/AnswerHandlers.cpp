/*
 * Keeps the installed alert, panel and menu handlers and the record of everything shown, all in
 * one process-wide object. Each Answer call appends to the record first and then asks a copy of
 * the handler. Without a handler it falls back to a default: printing for alerts, cancelling for
 * panels, dismissing for menus.
 */
#include "Platform/Headless/AnswerHandlers.h"

#include <cstdio>

namespace Platform::Headless {
namespace {

struct Answerers
{
    AlertHandler alert;
    PanelHandler panel;
    MenuHandler menu;
    std::vector<ShownAlert> alerts;
    std::vector<ShownPanel> panels;
    std::vector<ShownMenu> menus;
};

Answerers& GetAnswerers()
{
    static Answerers* answerers = new Answerers; // never destroyed: alerts may come at exit
    return *answerers;
}

const char* StyleName(NSUInteger style)
{
    switch (style)
    {
    // Maps the style numbers 0, 1 and 2 to their printed names; any other value prints as
    // "message".
    case 0:
        return "warning";
    case 1:
        return "information";
    case 2:
        return "error";
    default:
        return "message";
    }
}

} // namespace

void SetAlertHandler(AlertHandler handler)
{
    GetAnswerers().alert = std::move(handler);
}

void SetPanelHandler(PanelHandler handler)
{
    GetAnswerers().panel = std::move(handler);
}

void SetMenuHandler(MenuHandler handler)
{
    GetAnswerers().menu = std::move(handler);
}

std::vector<ShownAlert> ShownAlerts()
{
    return GetAnswerers().alerts;
}

std::vector<ShownPanel> ShownPanels()
{
    return GetAnswerers().panels;
}

std::vector<ShownMenu> ShownMenus()
{
    return GetAnswerers().menus;
}

void ClearShown()
{
    Answerers& answerers = GetAnswerers();
    answerers.alerts.clear();
    answerers.panels.clear();
    answerers.menus.clear();
}

// Each handler is copied before it is called, so that a handler that installs another one
// does not destroy itself while it runs.

void AnswerAlert(const ShownAlert& alert)
{
    Answerers& answerers = GetAnswerers();
    // The alert is recorded before the handler runs, so alerts that a handler shows in turn appear
    // after this one in the record.
    answerers.alerts.push_back(alert);
    const AlertHandler handler = answerers.alert;
    if (handler)
    {
        handler(alert);
        return;
    }
    // Prints the headline line, then the informative text on its own line only when there is some.
    std::fprintf(stderr, "Alert (%s): %s\n%s%s", StyleName(alert.style), alert.messageText.c_str(),
                 alert.informativeText.c_str(), alert.informativeText.empty() ? "" : "\n");
}

PanelAnswer AnswerPanel(const ShownPanel& panel)
{
    Answerers& answerers = GetAnswerers();
    answerers.panels.push_back(panel);
    const PanelHandler handler = answerers.panel;
    if (!handler)
        return PanelAnswer();
    PanelAnswer answer = handler(panel);
    // Normalizes the answer so that ok and a non-empty path go together: {true, ""} and {false,
    // "/a"} both become {false, ""}.
    if (answer.path.empty())
        answer.ok = false;
    if (!answer.ok)
        answer.path.clear();
    return answer;
}

MenuChoice AnswerMenu(const ShownMenu& menu)
{
    Answerers& answerers = GetAnswerers();
    answerers.menus.push_back(menu);
    const MenuHandler handler = answerers.menu;
    return handler ? handler(menu) : MenuChoice();
}

} // namespace Platform::Headless
