#pragma once

#include "Tavro/Graphics/IImage.h"

namespace Tavro::Graphics {

class CPlatformObjectHolder;

// An image over a shared holder of its Core Graphics image; its destruction gives up one
// share (the last releases the picture).
class CImage : public virtual IImage
{
public:
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    CGImageRef GetPlatformImage() const override;
    CGImageRef GetPlatformImage() override;
    Core::C2DSize GetSize() const override;
    int GetBitsPerPixel() const override;
    ~CImage() override;

protected:
    // Shares holder (its count is the caller's business).
    explicit CImage(CPlatformObjectHolder* holder) : m_holder(holder) {}

    CPlatformObjectHolder* m_holder; // never null
};

} // namespace Tavro::Graphics
