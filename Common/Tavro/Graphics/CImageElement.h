#pragma once

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/C2DRectangle.h"

namespace Tavro::Graphics {

class IDrawSurface;
class ISharedBitmap;
class ISharedImage;

// One filled slot of an image catalog: a share of a picture and, optionally, a share of the
// mouse mask that decides which pixels catch the mouse. Owns both shares. GUI thread only.
class CImageElement
{
public:
    // Takes over the two shares (mouseMask may be null).
    CImageElement(ISharedImage* image, ISharedBitmap* mouseMask);
    CImageElement(const CImageElement&) = delete;
    CImageElement& operator=(const CImageElement&) = delete;
    virtual ~CImageElement();

    // The whole picture with its top-left corner at `at`.
    virtual void Draw(IDrawSurface& surface, const Core::C2DPoint& at);
    // The part of source that lies inside the picture, its top-left corner at `at`.
    virtual void Draw(IDrawSurface& surface, const Core::C2DRectangle& source, const Core::C2DPoint& at);
    virtual bool IsTransparent() = 0;

    ISharedImage& GetImage() const { return *m_image; }
    ISharedBitmap* GetMouseMask() const { return m_mouseMask; }

protected:
    // Draws size pixels of the picture from `from` to `at`.
    virtual void DrawPart(IDrawSurface& surface, const Core::C2DPoint& from, const Core::C2DPoint& at,
                          const Core::C2DSize& size) = 0;

private:
    ISharedImage* m_image;
    ISharedBitmap* m_mouseMask;
};

} // namespace Tavro::Graphics
