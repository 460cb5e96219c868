/*
 * Wraps a Core Graphics bitmap context kept in a counted holder that several bitmap objects can
 * share. Size, depth and pixel pointer are read from the context on each call and never cached,
 * and draw surfaces, images and pixel accessors are made from the current context on request. The
 * destructor and SetPlatformContext give up this object's share through GiveUpShare, which frees
 * the pixel memory only when that share is the last one. SetSize replaces the context only when
 * the size really changes.
 */
#include "Tavro/Graphics/CBitmap.h"

#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Tavro/Graphics/CBitmapSurface.h"
#include "Tavro/Graphics/CPlatformObjectHolder.h"
#include "Tavro/Graphics/CSharedImage.h"
#include "Tavro/Graphics/CoreGraphicsUtilities.h"
#include "Tavro/Graphics/TDIBPixelAccess.h"

#include <cstring>

namespace Tavro::Graphics {

namespace {

CGContextRef ContextOf(const CPlatformObjectHolder& holder)
{
    return static_cast<CGContextRef>(const_cast<void*>(holder.GetObject()));
}

// Bytes of the pixel rows of a depth, 0 for a depth without a layout here.
size_t PixelBytes(const Core::C2DSize& size, int bitsPerPixel)
{
    const size_t width = size_t(size.cx);
    const size_t height = size_t(size.cy);
    switch (bitsPerPixel)
    {
    // Rows are padded as the pixel iterators expect. For width 5, an 8-bit row is 8 bytes, a
    // 16-bit row is 6 pixels (12 bytes) and a 24-bit row is 16 bytes. 32-bit rows are not padded.
    case 8:
        return height * ((width + 3) & ~size_t(3));
    case 16:
        return height * 2 * (width + (width & 1));
    case 24:
        return height * ((3 * width + 3) & ~size_t(3));
    case 32:
        return height * 4 * width;
    default:
        return 0;
    }
}

// Gives up one share of holder: the last share frees the pixel memory first.
void GiveUpShare(CPlatformObjectHolder* holder)
{
    // The pixel pointer is read from the context while this share still holds it. Release on the
    // last share then lets the holder release the context.
    if (holder->GetCount() == 1)
        delete[] static_cast<uint8_t*>(GetBitmapContextData(ContextOf(*holder)));
    holder->Release();
}

template <class Iterator>
IRGBPixelAccess* NewAccess(void* bits, const Core::C2DSize& size)
{
    return new TDIBPixelAccess<Iterator>(bits, size.cx, size.cy);
}

} // namespace

CBitmap::CBitmap(CGContextRef context) : m_holder(new CPlatformObjectHolder(context))
{
}

CBitmap::CBitmap(CPlatformObjectHolder* holder) : m_holder(holder)
{
    // This object now shares the same context and pixels as every other holder of this holder, one
    // count more.
    m_holder->AddShare();
}

CBitmap::~CBitmap()
{
    GiveUpShare(m_holder);
}

CGContextRef CBitmap::GetPlatformContext() const
{
    return ContextOf(*m_holder);
}

Core::C2DSize CBitmap::GetSize() const
{
    return GetBitmapContextSize(GetPlatformContext());
}

int CBitmap::GetBitsPerPixel() const
{
    return GetBitmapContextBitsPerPixel(GetPlatformContext());
}

const void* CBitmap::GetBits() const
{
    return GetBitmapContextData(GetPlatformContext());
}

void* CBitmap::GetBits()
{
    return GetBitmapContextData(GetPlatformContext());
}

IAdaptedDrawSurface* CBitmap::NewDrawSurface() const
{
    return CBitmapSurface::CreateForBitmap(*this);
}

IAdaptedDrawSurface* CBitmap::NewDrawSurface()
{
    return CBitmapSurface::CreateForBitmap(*this);
}

void CBitmap::Clear()
{
    void* bits = GetBits();
    // Only depths known to PixelBytes are zeroed; with another depth or no pixel memory the pixels
    // are left as they are.
    const size_t bytes = PixelBytes(GetSize(), GetBitsPerPixel());
    if (bits && bytes)
        std::memset(bits, 0, bytes);
}

IImage* CBitmap::CreateImage() const
{
    return new CSharedImage(CGBitmapContextCreateImage(GetPlatformContext()));
}

IRGBPixelAccess* CBitmap::NewPixelAccess()
{
    void* bits = GetBits();
    if (!bits)
        return nullptr;
    const Core::C2DSize size = GetSize();
    // The iterator is chosen by the context's depth. Any other depth, or no pixel memory, gives
    // null; the caller owns a non-null result.
    switch (GetBitsPerPixel())
    {
    case 8:
        return NewAccess<CDIB8MonoIterator>(bits, size);
    case 16:
        return NewAccess<CDIB16BGRIterator>(bits, size);
    case 24:
        return NewAccess<CDIB24BGRIterator>(bits, size);
    case 32:
        return NewAccess<CDIB32BGRIterator>(bits, size);
    default:
        return nullptr;
    }
}

IRGBPixelAccess* CBitmap::NewPixelAccess() const
{
    // The const overload casts const away, so the accessor it returns can still write the pixels.
    return const_cast<CBitmap*>(this)->NewPixelAccess();
}

void CBitmap::SetPlatformContext(CGContextRef context)
{
    // The share is given up first, so if it was the last one the old pixels are freed before the
    // new holder exists. Other sharers keep the old context.
    GiveUpShare(m_holder);
    m_holder = new CPlatformObjectHolder(context);
}

void CBitmap::SetSize(const Core::C2DSize& size)
{
    // Either extent being 0 or negative drops the context, whatever the current size.
    if (size.cx <= 0 || size.cy <= 0)
    {
        SetPlatformContext(nullptr);
        return;
    }
    // An unchanged size keeps the context: dropping it would blank the picture for nothing.
    const Core::C2DSize current = GetSize();
    // Without a context a new one is always made, even for the same size.
    if (GetPlatformContext() && !(size != current))
        return;
    // The virtual GetBitsPerPixel is evaluated before the old context is given up, so the new
    // context keeps the current depth. A CDIBBitmap without a context reports its requested depth
    // here.
    SetPlatformContext(CreateFlippedBitmapContext(size, GetBitsPerPixel()));
}

} // namespace Tavro::Graphics
