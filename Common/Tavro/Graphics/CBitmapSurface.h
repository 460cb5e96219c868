#pragma once

#include "Tavro/Graphics/CDrawSurface.h"

#include <memory>

namespace Tavro::Graphics {

class CBitmapAdapter;
class IBitmap;

// A draw surface over a bitmap context: everything it draws goes through Core Graphics on that
// context, and it offers a bitmap view of its own pixels and an origin read from the flipped
// transform (the sum of the MoveOrigin offsets). GUI thread only.
class CBitmapSurface : public CDrawSurface
{
public:
    // The surface for context's depth, adopting context (one reference); null when context is
    // null or has no pixel memory.
    static CBitmapSurface* CreateForContext(CGContextRef context);
    // CreateForContext on the bitmap's context, retained for the surface; null without one.
    static CBitmapSurface* CreateForBitmap(const IBitmap& bitmap);

    // The bitmap view over pixelContext (not retained), then adoptedContext adopted.
    CBitmapSurface(CGContextRef pixelContext, CGContextRef adoptedContext);
    ~CBitmapSurface() override;

    // Device position of the logical origin: (tx + 0.5, height - (ty + 0.5)), each truncated.
    Core::C2DPoint GetOrigin() const override;
    IBitmap* GetBitmap() override;
    const IBitmap* GetBitmap() const override;

private:
    std::unique_ptr<CBitmapAdapter> m_adapter;
};

} // namespace Tavro::Graphics
