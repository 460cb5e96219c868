/*
 * Turns the entries of an in-memory message log into the title, text and box kind of a parsing
 * report. Errors take priority, then warnings when they are shown. Otherwise a success line is
 * logged, and the information is listed only when it is requested.
 */
#include "Tavro/SkinEngine/Language/SkinParsingReport.h"

#include "Tavro/Core/IMessageLog.h"
#include "Tavro/CoreUtilities/CMemMessageLog.h"

namespace Tavro::SkinEngine {

using Tavro::Core::IMessageLog;
using Tavro::CoreUtilities::CMemMessageLog;

namespace {

// Appends one line per entry whose kind has a label (a null label leaves the kind out).
void AppendEntries(const CMemMessageLog& log, const char* const labels[3], Tavro::Core::CCharString& text)
{
    for (int32_t i = 0; i < log.GetEntryCount(); ++i)
    {
        const CMemMessageLog::CEntry& entry = log.GetEntry(i);
        // The labels array is indexed by entry kind. Kinds outside 0 to 2, and kinds whose label
        // is null, produce no line.
        if (entry.kind < 0 || entry.kind > 2 || labels[entry.kind] == nullptr)
            continue;
        text.Append("\n- ");
        text.Append(labels[entry.kind]);
        text.Append(entry.text.GetString());
    }
}

} // namespace

SSkinParsingReport ComposeSkinParsingReport(CMemMessageLog& log, bool showWarnings, bool showInfo)
{
    const char* const warningLabel = showWarnings ? "warning: " : nullptr;
    const char* const infoLabel = showInfo ? "info: " : nullptr;
    SSkinParsingReport report;
    if (log.CountKind(IMessageLog::eError) > 0)
    {
        // The error box lists every error, and lists warnings and information only when they are
        // shown.
        const char* const labels[3] = {"error: ", warningLabel, infoLabel};
        report.box = SSkinParsingReport::eErrorBox;
        report.title = "Skin Parsing Error";
        report.text = "There were errors while parsing the skin:";
        AppendEntries(log, labels, report.text);
    }
    else if (log.CountKind(IMessageLog::eWarning) > 0 && showWarnings)
    {
        // A null first label leaves errors out; none exist on this branch anyway.
        const char* const labels[3] = {nullptr, warningLabel, infoLabel};
        report.box = SSkinParsingReport::eWarningBox;
        report.title = "Skin Parsing Warning";
        report.text = "There were warnings while parsing the skin:";
        AppendEntries(log, labels, report.text);
    }
    else
    {
        // The success line goes into the log itself before the listing. With showInfo it therefore
        // appears in the information box. With warnings present but hidden, this branch still
        // runs.
        log.Log(IMessageLog::eInformation, "Skin parsing successful", 0);
        if (showInfo)
        {
            // The information box lists information only, without labels.
            const char* const labels[3] = {nullptr, nullptr, ""};
            // The report keeps its default box, title and text when showInfo is false.
            report.box = SSkinParsingReport::eInfoBox;
            report.title = "Skin Parsing Info";
            report.text = "Information logged during skin parsing:";
            AppendEntries(log, labels, report.text);
        }
    }
    return report;
}

} // namespace Tavro::SkinEngine
