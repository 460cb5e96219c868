// The script language of `auhost gui --script`: one command a line; "#" at the start of a
// line or after a blank starts a comment (not in the text of key); blank lines are skipped. Points are PNG pixels of the window's picture (x from the left,
// y from the top); the window's base point is (x, H - 1 - y) for a content H pixels high.
//
//   move X Y                         the pointer moves there
//   click X Y [right] [shift|ctrl|alt]...   a press and release (the left button unless right)
//   dblclick X Y                     two clicks, the second counted as a double click
//   drag X1 Y1 X2 Y2 [STEPS]         press at the first point, STEPS drags (default 10) along
//                                    the line to the second, release there
//   wheel X Y DELTA                  a wheel turn over the point (DELTA > 0: away from the user)
//   key NAME|TEXT                    a named key (Return, Enter, Escape, Tab, Space, BackSpace,
//                                    Delete, Left, Right, Up, Down, Home, End, PageUp,
//                                    PageDown), else each character of TEXT typed
//   menu PATH                        chooses PATH ("Factory Presets/Chorus") in the next menu
//   panel FILE|cancel                chooses FILE (or cancels) in the next file panel
//   dialog ok|cancel                 closes the next dialog with Ok or Cancel
//   wait MS                          runs the window for MS milliseconds (in ticks of 50 ms)
//   shot FILE.png                    the window's picture, once what came before has settled
//                                    (three ticks)
//   render FILE.wav                  the test signal through this instance, as `process` renders it
//   save-state FILE                  the instance's state, with the window's
//   expect param ID|NAME VALUE [TOL] the parameter's value within TOL (default 0.001)
//   expect box TEXT                  a message box whose title or text holds TEXT was shown
//
// menu, panel and dialog answer what the command right before them opens (at the start of
// the script: what opening the window shows), in order; one that nothing asked for fails.
// Menus, panels and dialogs not answered get the defaults (dismissed, cancelled, Cancel),
// boxes are answered OK. Every input command is followed by one tick. A failing command ends
// the script with a message that names its line.
#pragma once

#include "Tools/AUHost/CHostedUnit.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace AUHost {

class CGUIAnswers;
class CGUISession;

class CGUIScript
{
public:
    static constexpr double kDefaultTolerance = 0.001;
    static constexpr int kDefaultDragSteps = 10;

    // Reads and checks every line of the file ("-": standard input); false with
    // "NAME: line N: ..." for an unknown command or a malformed one, before anything runs.
    bool Load(const std::string& path, std::string& error);
    bool Parse(std::istream& in, const std::string& name, std::string& error);

    // Arms the answers at the start of the script: they answer what opening the window shows.
    void ArmOpeningAnswers(CGUIAnswers& answers) const;
    // Runs the commands in order (the opening answers first checked); false with a message
    // naming the line of the first command that failed. Main thread.
    bool Run(CGUISession& session, CGUIAnswers& answers, const std::vector<SParameter>& parameters, std::ostream& out,
             std::string& error) const;

private:
    struct SCommand
    {
        int line = 0;
        std::string name;              // "click", "expect param", ...
        std::vector<std::string> args; // the words after the name
        std::string rest;              // the text after the name (key, menu, panel, files, box)
    };

    static bool IsAnswer(const SCommand& command);
    // Checks the command's arguments (not yet against the window).
    static bool Check(const SCommand& command, std::string& error);
    bool Execute(const SCommand& command, CGUISession& session, CGUIAnswers& answers,
                 const std::vector<SParameter>& parameters, std::ostream& out, std::string& error) const;
    // Arms the answer lines from index on, up to the next command that is none.
    void ArmAnswersFrom(size_t index, CGUIAnswers& answers) const;

    std::string m_name;
    std::vector<SCommand> m_commands;
};

} // namespace AUHost
