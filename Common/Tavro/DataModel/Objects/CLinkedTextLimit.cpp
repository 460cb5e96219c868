/*
 * Caps a string link's text at kMaxLength bytes without splitting a UTF-8 character, and warns the
 * log at most once per limiter.
 */
#include "Tavro/DataModel/Objects/CLinkedTextLimit.h"

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/IMessageLog.h"

namespace Tavro::DataModel::Objects {

bool CLinkedTextLimit::Cap(Core::CCharString& text)
{
    if (text.GetLength() <= kMaxLength)
        return false;
    // Back off over continuation bytes, so that no character is cut in two.
    int32_t at = kMaxLength;
    const char* bytes = text.GetString();
    // Continuation bytes look like 10xxxxxx. If byte 65536 continues a character that starts at
    // 65535, at stops at 65535, and that whole character is dropped.
    while (at > 0 && (static_cast<unsigned char>(bytes[at]) & 0xC0) == 0x80)
        --at;
    text.Truncate(at);
    if (!m_reported && m_log != nullptr)
    {
        // Set only when a log exists, so a log that is set later still receives its first report.
        m_reported = true;
        Core::CCharString message;
        message.Format("String link: a text longer than %d bytes was cut to that length.",
                       static_cast<int>(kMaxLength));
        m_log->Log(Core::IMessageLog::eWarning, message.GetString(), 0);
    }
    return true;
}

} // namespace Tavro::DataModel::Objects
