#pragma once

namespace Tavro::CoreUtilities {
class CMemMessageLog;
}
namespace Tavro::GUI {
class IWidget;
}

namespace Tavro::SkinEngine {

// Composes the report of a skin load from its log and shows it in the matching modal box
// (error, warning or information; none when the report asks for none) over window, which may
// be null. May add "Skin parsing successful" to the log. GUI thread; blocks until the box is
// closed.
void ShowSkinParsingReport(CoreUtilities::CMemMessageLog& log, GUI::IWidget* window, bool showWarnings, bool showInfo);

} // namespace Tavro::SkinEngine
