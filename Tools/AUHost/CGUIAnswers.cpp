/*
 * Stands in for the person at the plug-in window. The constructor routes the headless platform's
 * alert, panel, menu and modal-loop callbacks to this object, and the destructor clears them.
 * Scripted answers are queued per kind by Arm and taken in order by Take when the matching menu,
 * panel or dialog appears; with none queued the default is given. The first problem is kept in
 * m_failure until CheckAnswered reports it, or reports an answer never used, and then empties
 * every queue.
 */
#include "Tools/AUHost/CGUIAnswers.h"

#include "Tools/AUHost/CHostOptions.h"

#include "Platform/Headless/HeadlessDriver.h"

#include <filesystem>

namespace AUHost {

namespace {

using Platform::Foundation::Sel;
using Platform::Headless::ShownMenuItem;

// A modal dialog still running after this many turns of its loop is stopped (and the answer
// reported as failed): a button that does not close it must not hang the tool.
const int kMaxDialogTurns = 20;

// Indexed by EKind, so the order must stay menu, panel, dialog.
const char* const kKindNames[] = {"menu", "panel", "dialog"};

// Gives an empty string for a nil object or a nil UTF8String result.
std::string Utf8(id string)
{
    const char* text = string != nullptr ? Send<const char*>(string, Sel("UTF8String")) : nullptr;
    return text != nullptr ? text : "";
}

// The first button in view's tree whose title is one of titles.
id FindButton(id view, const std::vector<std::string>& titles)
{
    if (view == nullptr)
        return nullptr;
    // Searches depth-first, checking a view before its subviews, so the first match in that order
    // wins.
    if (Send<BOOL, Class>(view, Sel("isKindOfClass:"), objc_getClass("NSButton")))
    {
        const std::string title = Utf8(Send<id>(view, Sel("title")));
        for (const std::string& wanted : titles)
        {
            if (title == wanted)
                return view;
        }
    }
    id subviews = Send<id>(view, Sel("subviews"));
    const NSUInteger count = Send<NSUInteger>(subviews, Sel("count"));
    for (NSUInteger i = 0; i < count; ++i)
    {
        if (id found = FindButton(Send<id, NSUInteger>(subviews, Sel("objectAtIndex:"), i), titles))
            return found;
    }
    return nullptr;
}

// The indices of the path's titles ("A/B") down the menu; false at the first title missing.
bool FindPath(const std::vector<ShownMenuItem>& items, const std::string& path, Platform::Headless::MenuChoice& choice,
              std::string& why)
{
    // Walks one menu level per slash-separated title. "Factory Presets/Chorus" finds "Factory
    // Presets" among the top items, say at index 2, descends into its sub-menu, finds "Chorus"
    // there, say at 0, and leaves choice as {2, 0}. The last title must name an item without a
    // sub-menu.
    const std::vector<ShownMenuItem>* level = &items;
    size_t start = 0;
    choice.clear();
    for (;;)
    {
        const size_t slash = path.find('/', start);
        const std::string title = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        NSInteger found = -1;
        // Separators never match, and with repeated titles the first one is taken.
        for (size_t i = 0; i < level->size() && found < 0; ++i)
        {
            if (!(*level)[i].separator && (*level)[i].title == title)
                found = static_cast<NSInteger>(i);
        }
        if (found < 0)
        {
            why = "the menu has no item " + CHostOptions::Quote(title) +
                  " (it has: " + CGUIAnswers::DescribeMenu(*level) + ")";
            return false;
        }
        const ShownMenuItem& item = (*level)[static_cast<size_t>(found)];
        if (!item.enabled)
        {
            why = "the item " + CHostOptions::Quote(title) + " is disabled";
            return false;
        }
        choice.push_back(found);
        if (slash == std::string::npos)
        {
            if (item.hasSubmenu)
            {
                why = "the item " + CHostOptions::Quote(title) + " opens a sub-menu; name one of its items";
                return false;
            }
            return true;
        }
        if (!item.hasSubmenu)
        {
            why = "the item " + CHostOptions::Quote(title) + " has no sub-menu";
            return false;
        }
        level = &item.submenu;
        start = slash + 1;
    }
}

} // namespace

CGUIAnswers::CGUIAnswers(std::ostream& out) : m_out(out)
{
    // The handlers capture this, so the destructor must reset them before the object goes away.
    Platform::Headless::SetAlertHandler([this](const Platform::Headless::ShownAlert& alert) { OnAlert(alert); });
    Platform::Headless::SetPanelHandler([this](const Platform::Headless::ShownPanel& panel) { return OnPanel(panel); });
    Platform::Headless::SetMenuHandler([this](const Platform::Headless::ShownMenu& menu) { return OnMenu(menu); });
    Platform::Headless::SetModalHandler(&CGUIAnswers::OnModalTurn, this);
}

CGUIAnswers::~CGUIAnswers()
{
    Platform::Headless::SetAlertHandler({});
    Platform::Headless::SetPanelHandler({});
    Platform::Headless::SetMenuHandler({});
    Platform::Headless::SetModalHandler(nullptr, nullptr);
}

void CGUIAnswers::Arm(const SAnswer& answer)
{
    m_armed[answer.kind].push_back(answer);
}

bool CGUIAnswers::CheckAnswered(std::string& error)
{
    // A recorded failure comes first. Otherwise the first leftover answer becomes the error,
    // looking at menus, then panels, then dialogs. Every queue is emptied either way, so no stale
    // answer carries over to the next command.
    std::string failure = m_failure;
    m_failure.clear();
    for (std::deque<SAnswer>& queue : m_armed)
    {
        if (failure.empty() && !queue.empty())
        {
            const SAnswer& left = queue.front();
            failure = "line " + std::to_string(left.line) + ": " + kKindNames[left.kind] + " " +
                      CHostOptions::Quote(left.text) + ": no " + kKindNames[left.kind] +
                      " appeared for it (an answer goes right after the command that opens its " +
                      kKindNames[left.kind] + ")";
        }
        queue.clear();
    }
    if (failure.empty())
        return true;
    error = failure;
    return false;
}

std::string CGUIAnswers::DescribeMenu(const std::vector<ShownMenuItem>& items)
{
    std::string text;
    // Starts as if after a separator so the first item gets no leading comma: items A, B, a
    // separator and C give "A, B | C".
    bool afterSeparator = true;
    for (const ShownMenuItem& item : items)
    {
        if (item.separator)
        {
            text += " |";
            afterSeparator = true;
            continue;
        }
        text += afterSeparator ? (text.empty() ? "" : " ") : ", ";
        afterSeparator = false;
        text += item.title;
        // Sub-menus are described recursively inside the parentheses.
        if (item.hasSubmenu)
            text += " > (" + DescribeMenu(item.submenu) + ")";
        if (item.state == 1)
            text += " [checked]";
        if (!item.enabled)
            text += " [disabled]";
    }
    return text;
}

CGUIAnswers::SAnswer CGUIAnswers::Take(EKind kind)
{
    if (m_armed[kind].empty())
        return SAnswer{kind, "", 0};
    const SAnswer answer = m_armed[kind].front();
    m_armed[kind].pop_front();
    return answer;
}

void CGUIAnswers::Fail(const SAnswer& answer, const std::string& why)
{
    // Only the first failure is kept until CheckAnswered clears it.
    if (!m_failure.empty())
        return;
    if (answer.line > 0)
        m_failure = "line " + std::to_string(answer.line) + ": " + kKindNames[answer.kind] + " " +
                    CHostOptions::Quote(answer.text) + ": " + why;
    else
        m_failure = std::string("a ") + kKindNames[answer.kind] + ": " + why;
}

void CGUIAnswers::OnAlert(const Platform::Headless::ShownAlert& alert)
{
    // Lines after the first go on indented (empty ones stay empty).
    const std::string& lines = alert.informativeText;
    std::string text;
    // Four spaces follow each newline that is followed by text, so "a\nb" prints as "a" then "
    // b"; the box list keeps the unindented text.
    for (size_t i = 0; i < lines.size(); ++i)
    {
        text += lines[i];
        if (lines[i] == '\n' && i + 1 < lines.size() && lines[i + 1] != '\n')
            text += "    ";
    }
    m_boxes.push_back(alert.messageText + ": " + alert.informativeText);
    m_out << "box " << alert.messageText << ": " << text << std::endl;
}

Platform::Headless::PanelAnswer CGUIAnswers::OnPanel(const Platform::Headless::ShownPanel& panel)
{
    const SAnswer answer = Take(kPanel);
    Platform::Headless::PanelAnswer chosen;
    // With nothing armed, or with "cancel", the panel is cancelled. A relative file name is made
    // absolute against the current directory, and conversion errors are ignored.
    if (answer.line > 0 && answer.text != "cancel")
    {
        std::error_code ignored;
        chosen.ok = true;
        chosen.path = std::filesystem::absolute(answer.text, ignored).string();
    }
    m_out << "panel " << CHostOptions::Quote(panel.title) << " -> " << (chosen.ok ? chosen.path : "cancelled")
          << std::endl;
    return chosen;
}

Platform::Headless::MenuChoice CGUIAnswers::OnMenu(const Platform::Headless::ShownMenu& menu)
{
    // Printed before the answer is taken, so the items show even when the path then fails.
    m_out << "menu: " << DescribeMenu(menu.items) << std::endl;
    const SAnswer answer = Take(kMenu);
    Platform::Headless::MenuChoice choice;
    std::string why;
    // With no armed answer the choice stays empty and the menu is dismissed. A path that cannot be
    // followed records the failure and also dismisses it.
    if (answer.line > 0 && !FindPath(menu.items, answer.text, choice, why))
    {
        Fail(answer, why);
        choice.clear();
    }
    m_out << "menu -> " << (choice.empty() ? std::string("dismissed") : answer.text) << std::endl;
    return choice;
}

void CGUIAnswers::OnModalTurn(id application, int, void* context)
{
    // Runs on each turn of a modal loop; context is the object passed to SetModalHandler.
    static_cast<CGUIAnswers*>(context)->AnswerDialog(application, Send<id>(application, Sel("modalWindow")));
}

void CGUIAnswers::AnswerDialog(id application, id window)
{
    if (window == nullptr)
        return;
    // A different modal window restarts the count, so each dialog gets its own answer and its own
    // turn limit.
    if (window != m_dialog)
    {
        m_dialog = window;
        m_dialogTurns = 0;
    }
    // Only the first turn answers; later turns just count toward the limit.
    if (++m_dialogTurns == 1)
    {
        const SAnswer answer = Take(kDialog);
        const bool ok = answer.line > 0 && answer.text == "ok";
        m_out << "dialog " << CHostOptions::Quote(Utf8(Send<id>(window, Sel("title")))) << " -> "
              << (ok ? "ok" : "cancel") << std::endl;
        // Clicks the OK or Cancel button in the content view. Without a Cancel button the loop is
        // stopped directly, which cancels too. A missing OK button is a failure, and the loop
        // keeps running until the turn limit stops it.
        id button = FindButton(Send<id>(window, Sel("contentView")),
                               ok ? std::vector<std::string>{"Ok", "OK"} : std::vector<std::string>{"Cancel"});
        if (button != nullptr)
            Send<void, id>(button, Sel("performClick:"), nullptr);
        else if (ok)
            Fail(answer, "the dialog has no \"Ok\" button");
        else
            Send<void>(application, Sel("stopModal"));
    }
    else if (m_dialogTurns > kMaxDialogTurns)
    {
        // Past kMaxDialogTurns a failure without a script line is recorded and the modal loop is
        // stopped.
        Fail(SAnswer{kDialog, "", 0}, "the dialog did not close");
        Send<void>(application, Sel("stopModal"));
    }
}

} // namespace AUHost
