#pragma once

#include "Tavro/Graphics/CImage.h"
#include "Tavro/Graphics/ISharedImage.h"

namespace Tavro::Graphics {

// An image shared by count: shares made by Share hold the same picture.
class CSharedImage : public CImage, public virtual ISharedImage
{
public:
    // A new holder with count 1 that takes over the caller's reference of image (may be null).
    explicit CSharedImage(CGImageRef image);
    // One more share of an existing holder.
    explicit CSharedImage(CPlatformObjectHolder* holder);

    ISharedImage* Share() const override;
    ISharedImage* Share() override;
    int GetShareCount() const override;
};

} // namespace Tavro::Graphics
