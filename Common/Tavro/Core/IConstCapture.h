#pragma once

namespace Tavro {
namespace Core {

class IEventProvider;

// The read-only face of a capture: the state of a user's gesture (begin ... end) and the
// events that announce its beginning and end.
class IConstCapture
{
public:
    virtual IEventProvider& GetCaptureBeginEvent() const = 0;
    virtual IEventProvider& GetCaptureEndEvent() const = 0;
    virtual bool IsCaptured() const = 0;

    virtual ~IConstCapture() = default;
};

} // namespace Core
} // namespace Tavro
