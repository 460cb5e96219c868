/*
 * Picks a surface type by the context's depth. 8, 16, 24 and 32 bits get a TDIBSurface over the
 * matching pixel iterator; other depths get a plain Core Graphics surface. Each surface reaches
 * its context twice: through the CDrawSurface base, which owns one reference, and through a bitmap
 * adapter, which owns none. The adapter is detached in the destructor, before the base releases
 * the context.
 */
#include "Tavro/Graphics/CBitmapSurface.h"

#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Tavro/Graphics/CBitmapAdapter.h"
#include "Tavro/Graphics/CDIB16BGRIterator.h"
#include "Tavro/Graphics/CDIB24BGRIterator.h"
#include "Tavro/Graphics/CDIB32BGRIterator.h"
#include "Tavro/Graphics/CDIB8MonoIterator.h"
#include "Tavro/Graphics/CoreGraphicsUtilities.h"
#include "Tavro/Graphics/TDIBSurface.h"

namespace Tavro::Graphics {

CBitmapSurface* CBitmapSurface::CreateForContext(CGContextRef context)
{
    // Without pixel memory nothing is adopted and the caller still holds its reference, which
    // CreateForBitmap relies on when it releases again.
    if (!GetBitmapContextData(context))
        return nullptr;
    switch (CGBitmapContextGetBitsPerPixel(context))
    {
    case 8:
        return new TDIBSurface<CDIB8MonoIterator>(context, context);
    case 16:
        return new TDIBSurface<CDIB16BGRIterator>(context, context);
    case 24:
        return new TDIBSurface<CDIB24BGRIterator>(context, context);
    case 32:
        return new TDIBSurface<CDIB32BGRIterator>(context, context);
    default:
        // Other depths draw everything through Core Graphics.
        return new CBitmapSurface(context, context);
    }
}

CBitmapSurface* CBitmapSurface::CreateForBitmap(const IBitmap& bitmap)
{
    CGContextRef context = bitmap.GetPlatformContext();
    if (!context)
        return nullptr;
    // The retain gives the surface its own reference. If no surface is made, the release puts the
    // count back where it was.
    CGContextRetain(context);
    CBitmapSurface* surface = CreateForContext(context);
    if (!surface)
        CGContextRelease(context);
    return surface;
}

CBitmapSurface::CBitmapSurface(CGContextRef pixelContext, CGContextRef adoptedContext)
    : CDrawSurface(nullptr),
      m_adapter(std::make_unique<CBitmapAdapter>(pixelContext))
{
    // The base was built with no context; SetPlatformContext now makes it own adoptedContext, and
    // the base releases it on destruction.
    SetPlatformContext(adoptedContext);
}

CBitmapSurface::~CBitmapSurface()
{
    // The adapter member is destroyed after this body but before the base destructor runs.
    // Detaching it first keeps it from freeing the pixels or releasing the context the base still
    // owns.
    m_adapter->DetachContext();
}

Core::C2DPoint CBitmapSurface::GetOrigin() const
{
    const CGAffineTransform t = CGContextGetCTM(GetPlatformContext());
    const int32_t height = m_adapter->GetSize().cy;
    // The transform is flipped, so ty counts from the bottom. With height 100 and ty 30.2, the
    // origin's y is 100 - 30 = 70.
    return Core::C2DPoint(int32_t(t.tx + 0.5), height - int32_t(t.ty + 0.5));
}

IBitmap* CBitmapSurface::GetBitmap()
{
    return m_adapter.get();
}

const IBitmap* CBitmapSurface::GetBitmap() const
{
    return m_adapter.get();
}

} // namespace Tavro::Graphics
