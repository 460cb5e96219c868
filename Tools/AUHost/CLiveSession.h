// The live part of `auhost gui --live`: once the script has run, the plug-in window is shown
// on an X display and played with there until it is closed.
#pragma once

#include "Tools/AUHost/CGUIOptions.h"

namespace AUHost {

class CGUISession;

// Shows the session's window on the X display of options.display (the DISPLAY variable when
// empty) and runs the run loop in ticks until the window is closed. Messages go to standard
// output and standard error. Returns the exit code: 0 when the window was closed, 1 (with a
// message) when there is no display. The caller then closes the GUI, writes --save-state and
// closes the instance. Main thread.
int RunLiveSession(CGUISession& session, const CGUIOptions& options);

} // namespace AUHost
