/*
 * Turns the log of a skin load into a report and shows it in the modal box the report chooses,
 * over the window's native handle. The report's text and title fill the box; an eNoBox report
 * shows nothing.
 */
#include "Tavro/SkinEngine/UI/ShowSkinParsingReport.h"

#include "Tavro/GUI/IWidget.h"
#include "Tavro/GUI/OSX/GUIUtils.h"
#include "Tavro/SkinEngine/Language/SkinParsingReport.h"

namespace Tavro::SkinEngine {

void ShowSkinParsingReport(CoreUtilities::CMemMessageLog& log, GUI::IWidget* window, bool showWarnings, bool showInfo)
{
    // A null window gives a null parent, so the box opens without an owner window.
    void* parent = window != nullptr ? window->GetNativeHandle() : nullptr;
    const SSkinParsingReport report = ComposeSkinParsingReport(log, showWarnings, showInfo);
    switch (report.box)
    {
    case SSkinParsingReport::eErrorBox:
        GUI::ShowErrorMessage(parent, report.text.GetString(), report.title.GetString());
        break;
    case SSkinParsingReport::eWarningBox:
        GUI::ShowWarningMessage(parent, report.text.GetString(), report.title.GetString());
        break;
    case SSkinParsingReport::eInfoBox:
        GUI::ShowInfoMessage(parent, report.text.GetString(), report.title.GetString());
        break;
    // Nothing is shown, and the report's text and title go unused.
    case SSkinParsingReport::eNoBox:
        break;
    }
}

} // namespace Tavro::SkinEngine
