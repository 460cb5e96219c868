#pragma once

#include <cstdint>

namespace Tavro::Core {
class CCharString;
class IMessageLog;
} // namespace Tavro::Core

namespace Tavro::DataModel::Objects {

// The length a string link carries at most. Links that feed themselves (a string that is a
// source and a target of joining links) would otherwise double a text at every update until
// memory runs out; cut texts stop changing, so such a ring settles.
//
// Cap cuts a text longer than kMaxLength bytes at the last character boundary (UTF-8) at or
// below it and reports the first cut only, as a warning to the log given (none by default).
// The log is not owned and must outlive its use here. One thread: the link's.
class CLinkedTextLimit
{
public:
    static constexpr int32_t kMaxLength = 65536;

    CLinkedTextLimit() = default;

    void SetMessageLog(Core::IMessageLog* log) { m_log = log; }

    // True when text was cut.
    bool Cap(Core::CCharString& text);

private:
    Core::IMessageLog* m_log = nullptr;
    bool m_reported = false;
};

} // namespace Tavro::DataModel::Objects
