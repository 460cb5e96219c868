#pragma once

#include "Tavro/Graphics/IBitmap.h"

namespace Tavro::Graphics {

// A bitmap whose pixels several bitmap objects share by count.
class ISharedBitmap : public virtual IBitmap
{
public:
    // A new bitmap object on the same pixels, owned by the caller.
    virtual ISharedBitmap* Share() const = 0;
    virtual ISharedBitmap* Share() = 0;
    virtual int GetShareCount() const = 0;
};

} // namespace Tavro::Graphics
