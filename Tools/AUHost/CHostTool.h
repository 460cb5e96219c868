// The host's commands: info, process, midi, state save and state load, run from one
// command line. main() of auhost is a thin shell over Run; tests call Run directly.
#pragma once

#include "Tools/AUHost/CHostOptions.h"
#include "Tools/AUHost/CRenderer.h"

#include "Platform/CoreFoundation/CFBase.h"

#include <ostream>
#include <string>
#include <vector>

namespace AUHost {

class CComponentLibrary;
class CEventLog;
class CGUISession;
struct CGUIOptions;
class CHostedUnit;
struct SParameter;
struct SPreset;

class CHostTool
{
public:
    enum EExitCode
    {
        kExitSuccess = 0,
        kExitFailure = 1,        // the command failed; the message is on err
        kExitUsage = 2,          // the command line is wrong
        kExitIncompleteInput = 3 // the output was written, but the input ended before its header said
    };

    // ---- Running. Main thread; one command at a time.
    // args: the arguments after the program name. Results go to out, messages to err;
    // errIsTerminal enables the progress line of long renders on err.
    int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool errIsTerminal);

    // The live view of `gui --live` (RunLiveSession, CLiveSession.h), which the auhost program
    // sets; without one --live is refused. It gets the open window after the script and returns
    // the exit code, having printed its own messages. Null removes it.
    using LiveSessionRunner = int (*)(CGUISession& session, const CGUIOptions& options);
    static void SetLiveSessionRunner(LiveSessionRunner runner);

    // A parameter by id (a whole number) or by name (exact, else ignoring case when that is
    // unambiguous); false with a message listing the unit's parameters.
    static bool ResolveParameter(const std::vector<SParameter>& parameters, const std::string& reference,
                                 const SParameter*& found, std::string& error);

private:
    // Each command opens its instance and closes it before returning.
    bool RunInfo(const CHostOptions& options, CEventLog& log, std::ostream& out, std::string& error);
    bool RunParams(const CHostOptions& options, CEventLog& log, std::ostream& out, std::string& error);
    bool RunPresets(const CHostOptions& options, CEventLog& log, std::ostream& out, std::string& error);
    // Warnings and notes go to err; the summary to out, or to err when the audio goes to
    // standard output.
    bool RunRender(const CHostOptions& options, CEventLog& log, std::ostream& out, std::ostream& err,
                   bool errIsTerminal, std::string& error);
    bool RunStateSave(const CHostOptions& options, CEventLog& log, std::ostream& out, std::string& error);
    bool RunStateLoad(const CHostOptions& options, CEventLog& log, std::ostream& out, std::string& error);
    bool RunBench(const CHostOptions& options, std::ostream& out, std::string& error);
    bool RunValidate(const CHostOptions& options, std::ostream& out, std::string& error);
    // The plug-in window: opened, the script run, the picture written, shown live. Boxes,
    // menus and panels are printed to out. A failure whose message was printed already (the
    // live view's) leaves error empty; m_exitCode then holds its code.
    bool RunGUI(const CHostOptions& options, CEventLog& log, std::ostream& out, std::ostream& err, std::string& error);

    // Loads the component, opens an instance and attaches the event log when asked.
    bool OpenUnit(const CHostOptions& options, CComponentLibrary& library, CHostedUnit& unit, CEventLog& log,
                  std::string& error);
    // --state, --preset, --param and --bypass, in this order.
    bool ApplySettings(const CHostOptions& options, const CComponentLibrary& library, CHostedUnit& unit,
                       const std::vector<SParameter>& parameters, std::string& error);
    // Restores state; a refusal is explained: a state of another component names it.
    static bool RestoreState(const CComponentLibrary& library, CHostedUnit& unit, CFPropertyListRef state,
                             const std::string& path, std::string& error);
    // After a restore: a warning on m_err listing the global parameter values the state
    // holds outside their ranges (or not finite), each with the value the unit took.
    void WarnOfValuesChangedOnLoad(CFPropertyListRef state, CHostedUnit& unit,
                                   const std::vector<SParameter>& parameters);
    // Writes the event log to its destination when one was asked for.
    static bool WriteEventLog(const CHostOptions& options, const CEventLog& log, std::ostream& out, std::string& error);
    void PrintParameterValues(CHostedUnit& unit, const std::vector<SParameter>& parameters, std::ostream& out);
    // "NAME=VALUE NAME=VALUE ...": the unit's present values on one line, for every parameter; a parameter change or ramp start at frame 0 among
    // startEvents (in the order given) counts as the value.
    static std::string ValuesLine(CHostedUnit& unit, const std::vector<SParameter>& parameters,
                                  const std::vector<SRenderEvent>& startEvents = {});

    bool m_incompleteInput = false; // set by RunRender
    int m_exitCode = kExitFailure;  // set by RunGUI for failures reported already
    std::ostream* m_err = nullptr;  // Run's err, for warnings
};

} // namespace AUHost
