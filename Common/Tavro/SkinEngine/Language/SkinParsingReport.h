#pragma once

#include "Tavro/Core/CCharString.h"

namespace Tavro::CoreUtilities {
class CMemMessageLog;
}

namespace Tavro::SkinEngine {

// What the user is shown after a skin load: the kind of message box, its title and its text.
// The box itself is the skin UI's to show; this side stays free of any toolkit.
struct SSkinParsingReport
{
    enum EBox
    {
        eNoBox,
        eErrorBox,
        eWarningBox,
        eInfoBox,
    };

    EBox box = eNoBox;
    Tavro::Core::CCharString title;
    Tavro::Core::CCharString text;
};

// Composes the report of a load from its log, entries in logging order: an error box when
// anything failed (warnings and information listed too when they are to be shown), else a
// warning box when there are warnings to show, else the information box when information is to
// be shown (no box otherwise). When there is neither an error box nor a warning box,
// "Skin parsing successful" is first added to log as information, so the information box ends
// with it. The thread that owns the log.
SSkinParsingReport ComposeSkinParsingReport(Tavro::CoreUtilities::CMemMessageLog& log, bool showWarnings,
                                            bool showInfo);

} // namespace Tavro::SkinEngine
