#pragma once

#include <cstdint>

namespace Tavro::Core {

// Where a task (parsing a skin, loading a model) reports what went wrong or what it noticed.
// A message begins with the location or identifier it concerns, a colon and a blank; line
// numbers are written "line %d: ".
class IMessageLog
{
public:
    // Message kinds.
    enum EKind : int32_t
    {
        eError = 0,
        eWarning = 1,
        eInformation = 2,
    };

    // Records a message of a kind with a level of importance (0 the most important). The
    // log keeps it when the level is not above its threshold, compared unsigned. The text is
    // copied (null reads as "").
    virtual void Log(int32_t kind, const char* text, uint32_t level) = 0;

    virtual ~IMessageLog() = default;
};

} // namespace Tavro::Core
