#pragma once

// The user of the headless application: whoever answers its message boxes (NSAlert), its open
// and save panels (NSOpenPanel, NSSavePanel) and its menus (NSPopUpButtonCell's menu
// tracking). Tests, scripted runs and the interactive viewer install handlers here; every
// alert, panel and menu asks the installed handler, from inside its modal loop (alerts and
// panels: the run loop runs in the modal-panel mode) or its tracking loop (menus: the
// event-tracking mode), and returns when the handler has answered.
//
// Without a handler nothing ever waits: an alert is printed to standard error and answered,
// a panel is cancelled, a menu is dismissed.
//
// Everything shown is also recorded, handler or not, so that a test can read what the user
// would have seen. The objects named in a record (the alert, the panel, the menu, its items,
// the view) are kept alive by the application only while the handler runs: afterwards they
// serve to compare identities, never to send messages to.
//
// Compiled into PlatformAppKit. Main thread only, as the user interface.

#include "Platform/Foundation/ObjCRuntime.h"

#include <functional>
#include <string>
#include <vector>

namespace Platform::Headless {

// --- What is shown ---

struct ShownAlert
{
    id alert = nullptr;
    NSUInteger style = 0;        // 0 warning, 1 informational, 2 critical
    std::string messageText;     // the bold headline ("" for none)
    std::string informativeText; // the text below it ("" for none)
};

enum class PanelKind
{
    Open,
    Save
};

struct ShownPanel
{
    id panel = nullptr;
    PanelKind kind = PanelKind::Save;
    std::string title;              // "" for none
    std::string directory;          // the folder it opens in ("" for the default)
    std::string file;               // the file name filled in or selected ("" for none)
    std::vector<std::string> types; // the allowed extensions; empty allows every file
    bool treatsFilePackagesAsDirectories = false;
};

struct ShownMenuItem
{
    id item = nullptr;
    std::string title;
    bool separator = false;
    bool enabled = false; // what the user can choose: after automatic enabling
    NSInteger state = 0;  // 0 off, 1 on (checked), -1 mixed
    bool hasSubmenu = false;
    std::string submenuTitle;
    std::vector<ShownMenuItem> submenu; // the items of the sub-menu
};

struct ShownMenu
{
    id menu = nullptr;
    std::string title;
    std::vector<ShownMenuItem> items;
    NSInteger highlightedIndex = -1; // the item under the pointer as it opens, -1 none
    CGRect frame = {};               // where it opens, in the view's coordinates
    id view = nullptr;               // the view it opens in (nil for none)
};

// --- Answers ---

// The file chosen. ok with an empty path counts as a cancellation.
struct PanelAnswer
{
    bool ok = false;
    std::string path; // the chosen file's path, as the panel's filename
};

// The item chosen: its index in the menu, then its index in each sub-menu down to it; the
// empty path dismisses the menu. A path to a missing item, a separator, a disabled item (or
// through a disabled one) or an item that opens a sub-menu counts as a dismissal.
using MenuChoice = std::vector<NSInteger>;

// An alert has one button: the handler returns when the user would have pressed it.
using AlertHandler = std::function<void(const ShownAlert& alert)>;
using PanelHandler = std::function<PanelAnswer(const ShownPanel& panel)>;
using MenuHandler = std::function<MenuChoice(const ShownMenu& menu)>;

// Installs a handler (an empty one restores the default answer). A handler may install
// another one, show nested alerts, run the run loop or release the objects it is shown:
// they stay alive until the call that asked it returns.
void SetAlertHandler(AlertHandler handler);
void SetPanelHandler(PanelHandler handler);
void SetMenuHandler(MenuHandler handler);

// --- The record ---

// What was shown since the last ClearShown, oldest first.
std::vector<ShownAlert> ShownAlerts();
std::vector<ShownPanel> ShownPanels();
std::vector<ShownMenu> ShownMenus();
void ClearShown();

// --- Called by the application framework ---

// Records the alert, then asks the handler (or prints it to standard error).
void AnswerAlert(const ShownAlert& alert);

// Records the panel, then asks the handler (or cancels).
PanelAnswer AnswerPanel(const ShownPanel& panel);

// Records the menu, then asks the handler (or dismisses).
MenuChoice AnswerMenu(const ShownMenu& menu);

} // namespace Platform::Headless
