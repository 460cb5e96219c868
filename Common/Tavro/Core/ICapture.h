#pragma once

#include "Tavro/Core/IConstCapture.h"

namespace Tavro {
namespace Core {

// Begins and ends a capture. Begin while captured and end while not captured do nothing,
// so begin and end events alternate.
class ICapture : public virtual IConstCapture
{
public:
    virtual void BeginCapture() = 0;
    virtual void EndCapture() = 0;
};

} // namespace Core
} // namespace Tavro
