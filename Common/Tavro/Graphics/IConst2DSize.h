#pragma once

#include "Tavro/Core/C2DSize.h"

namespace Tavro::Core {
class IEventProvider;
}

namespace Tavro::Graphics {

// Read access to the size of a drawer, widget or layout cell, in pixels.
class IConst2DSize
{
public:
    virtual Core::C2DSize GetSize() const = 0;
    // Fired after the size changed. Listeners may be added through a const object.
    virtual Core::IEventProvider& GetSizeChangedEvent() const = 0;

    virtual ~IConst2DSize() = default;
};

} // namespace Tavro::Graphics
