// The user of the plug-in window's message boxes, file panels, menus and dialogs while auhost
// drives the window: every one is printed as it appears, and answered with what the script
// armed for it, else with the default (a box OK, a panel cancelled, a menu dismissed, a
// dialog cancelled), so that nothing ever waits for a person.
//
// Printed lines (to the output given):
//   box TITLE: TEXT                 (a text of several lines goes on indented)
//   menu: ITEM, ITEM | ITEM ...     ("|" a separator; "SUB > (ITEM, ...)" a sub-menu;
//                                   "[checked]" and "[disabled]" after an item), then
//   menu -> PATH or menu -> dismissed
//   panel "TITLE" -> FILE or panel "TITLE" -> cancelled
//   dialog "TITLE" -> ok or dialog "TITLE" -> cancel
// Main thread; one installed at a time (it installs itself as the headless handlers).
#pragma once

#include "Platform/Foundation/ObjCRuntime.h"
#include "Platform/Headless/AnswerHandlers.h"

#include <deque>
#include <ostream>
#include <string>
#include <vector>

namespace AUHost {

class CGUIAnswers
{
public:
    enum EKind
    {
        kMenu,   // text: the path of titles, "Factory Presets/Chorus"
        kPanel,  // text: the file chosen, or "cancel"
        kDialog, // text: "ok" or "cancel"
        kKindCount
    };
    struct SAnswer
    {
        EKind kind = kMenu;
        std::string text;
        int line = 0; // the script line that armed it
    };

    // Installs the handlers; they print to out.
    explicit CGUIAnswers(std::ostream& out);
    // Restores the default handlers.
    ~CGUIAnswers();
    CGUIAnswers(const CGUIAnswers&) = delete;
    CGUIAnswers& operator=(const CGUIAnswers&) = delete;

    // Queues an answer for the next menu, panel or dialog of its kind.
    void Arm(const SAnswer& answer);
    // False with a message naming its line for the first answer that could not be given (a
    // menu path that the menu lacks) or that nothing asked for (no menu, panel or dialog
    // appeared); the answers left are dropped either way.
    bool CheckAnswered(std::string& error);

    // Every box shown so far, as "TITLE: TEXT".
    const std::vector<std::string>& GetBoxes() const { return m_boxes; }

    // "menu: ..." for a menu as it is shown.
    static std::string DescribeMenu(const std::vector<Platform::Headless::ShownMenuItem>& items);

private:
    void OnAlert(const Platform::Headless::ShownAlert& alert);
    Platform::Headless::PanelAnswer OnPanel(const Platform::Headless::ShownPanel& panel);
    Platform::Headless::MenuChoice OnMenu(const Platform::Headless::ShownMenu& menu);
    static void OnModalTurn(id application, int depth, void* context);
    void AnswerDialog(id application, id window);
    // The answer armed for kind (empty text and line 0 for none); taken from the queue.
    SAnswer Take(EKind kind);
    void Fail(const SAnswer& answer, const std::string& why);

    std::ostream& m_out;
    std::deque<SAnswer> m_armed[kKindCount];
    std::string m_failure;
    std::vector<std::string> m_boxes;
    id m_dialog = nullptr; // the modal window being answered
    int m_dialogTurns = 0;
};

} // namespace AUHost
