#pragma once

#include "Tavro/Graphics/CImageCatalog.h"

namespace Tavro::Graphics {

// A catalog whose number of slots can change.
class CDynamicImageCatalog : public CImageCatalog
{
public:
    explicit CDynamicImageCatalog(int count) : CImageCatalog(count) {}

    // Slots at and above count lose their elements; new slots are empty. A negative count is
    // refused.
    void SetCount(int count) { Resize(count); }
};

} // namespace Tavro::Graphics
