#pragma once

#include "Tavro/Graphics/C2DGraphicsBase.h"

namespace Tavro::Graphics {

// The drawer of the invisible widgets: paints nothing, never redraws on its own, and takes a
// point exactly inside its size (0 <= x < width, 0 <= y < height) when built hit-testable. Its
// size is its widget's. Main thread; no lock.
class C2DEmptyGraphics : public C2DGraphicsBase
{
public:
    C2DEmptyGraphics(bool transparent, bool hitTestable);

    void Draw(IDrawSurface& surface, const ISimple2DRegion* clip) override;
    bool HitTest(const Core::C2DPoint& point) override;
    bool IsTransparent() override;

private:
    const bool m_transparent;
    const bool m_hitTestable;
};

} // namespace Tavro::Graphics
