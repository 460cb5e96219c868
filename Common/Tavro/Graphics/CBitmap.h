#pragma once

#include "Tavro/Graphics/IBitmap.h"

namespace Tavro::Graphics {

class CPlatformObjectHolder;

// A bitmap over a shared holder of its context. The pixel memory lives exactly as long as the
// last bitmap object that shares it: the object giving up the last share frees it (array
// delete), then the holder releases the context.
class CBitmap : public virtual IBitmap
{
public:
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    CGContextRef GetPlatformContext() const override;
    Core::C2DSize GetSize() const override;
    int GetBitsPerPixel() const override;
    const void* GetBits() const override;
    void* GetBits() override;
    IAdaptedDrawSurface* NewDrawSurface() const override;
    IAdaptedDrawSurface* NewDrawSurface() override;
    void Clear() override;
    IImage* CreateImage() const override;
    IRGBPixelAccess* NewPixelAccess() override;
    IRGBPixelAccess* NewPixelAccess() const override;
    ~CBitmap() override;

    // Gives up this object's share of its pixels and adopts context (no retain) with a new
    // holder of count 1. Other shares keep the old context.
    virtual void SetPlatformContext(CGContextRef context);

    // Gives the bitmap a new zeroed context of size at the current depth when size differs and
    // both extents are positive; an extent of 0 or below leaves it without a context. The same
    // size keeps the context and its pixels.
    void SetSize(const Core::C2DSize& size);

protected:
    // Adopts context (no retain), share count 1.
    explicit CBitmap(CGContextRef context);
    // One more share of holder.
    explicit CBitmap(CPlatformObjectHolder* holder);

    CPlatformObjectHolder* m_holder; // never null
};

} // namespace Tavro::Graphics
