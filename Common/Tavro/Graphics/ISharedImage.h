#pragma once

#include "Tavro/Graphics/IImage.h"

namespace Tavro::Graphics {

// An image whose picture is shared by count among several image objects.
class ISharedImage : public virtual IImage
{
public:
    // A new image object on the same picture, owned by the caller.
    virtual ISharedImage* Share() const = 0;
    virtual ISharedImage* Share() = 0;
    // The number of image objects sharing the picture.
    virtual int GetShareCount() const = 0;
};

} // namespace Tavro::Graphics
