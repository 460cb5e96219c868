/*
 * Builds and logs the error text for a failed typed lookup, telling an unknown id apart from an
 * object of another kind.
 */
#include "Tavro/SkinEngine/Model/GetTypedObject.h"

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/IMessageLog.h"

namespace Tavro::SkinEngine {

void ReportTypedLookupFailure(const ISkinDynamicObjectsDictionary& dictionary, const char* id, const char* kindWord,
                              bool report)
{
    Core::IMessageLog* log = dictionary.GetMessageLog();
    // With no log or with reporting off, no text is built at all.
    if (log == nullptr || !report)
        return;
    Core::CCharString text(id);
    if (kindWord == nullptr)
    {
        text.Append(": Unknown identifier (object does not exist).");
    }
    else
    {
        // Example: id "gain" with kindWord "curve" logs "gain: Unknown curve identifier (wrong
        // object type)."
        text.Append(": Unknown ");
        text.Append(kindWord);
        text.Append(" identifier (wrong object type).");
    }
    log->Log(Core::IMessageLog::eError, text.GetString(), 0);
}

} // namespace Tavro::SkinEngine
