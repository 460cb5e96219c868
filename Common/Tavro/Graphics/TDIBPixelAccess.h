#pragma once

#include "Tavro/Graphics/CDIB16BGRIterator.h"
#include "Tavro/Graphics/CDIB24BGRIterator.h"
#include "Tavro/Graphics/CDIB32BGRIterator.h"
#include "Tavro/Graphics/CDIB8MonoIterator.h"
#include "Tavro/Graphics/IRGBPixelAccess.h"

namespace Tavro::Graphics {

// A pixel's colour read back from each layout: grey v reads (v, v, v); 16-bit fields are
// shifted left by 3; 24 and 32 bits read their R, G, B bytes (the alpha byte is ignored).
inline CRGBColor ReadRGB(const CDIB8MonoIterator& it, int x, int y)
{
    const uint8_t v = it.Load(x, y);
    return CRGBColor(v, v, v);
}

inline CRGBColor ReadRGB(const CDIB16BGRIterator& it, int x, int y)
{
    const uint16_t w = it.Load(x, y);
    return CRGBColor(uint8_t((w >> 10 & 31) << 3), uint8_t((w >> 5 & 31) << 3), uint8_t((w & 31) << 3));
}

inline CRGBColor ReadRGB(const CDIB24BGRIterator& it, int x, int y)
{
    const uint32_t v = it.Load(x, y);
    return CRGBColor(uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v));
}

inline CRGBColor ReadRGB(const CDIB32BGRIterator& it, int x, int y)
{
    const uint32_t v = it.Load(x, y);
    return CRGBColor(uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v));
}

// Pixel access over one of the four layouts; an origin offset is added to every point.
// Must not outlive the bitmap or a change of its context. GUI thread.
template <class Iterator>
class TDIBPixelAccess : public virtual IRGBPixelAccess
{
public:
    TDIBPixelAccess(void* pixels, int width, int height, const Core::C2DPoint& origin = Core::C2DPoint())
        : m_iterator(pixels, width, height),
          m_origin(origin)
    {
    }

    uint32_t GetPixel(const Core::C2DPoint& p) override
    {
        return ReadRGB(m_iterator, m_origin.x + p.x, m_origin.y + p.y).Pack();
    }
    void SetPixel(const Core::C2DPoint& p, const CRGBColor& c) override
    {
        m_iterator.Store(m_origin.x + p.x, m_origin.y + p.y, Iterator::PixelValue(c));
    }

private:
    Iterator m_iterator;
    Core::C2DPoint m_origin;
};

} // namespace Tavro::Graphics
