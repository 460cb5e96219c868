#pragma once

#include "Tavro/Graphics/C2DGraphicsBase.h"
#include "Tavro/Graphics/CDynamicImageCatalog.h"

namespace Tavro::Graphics {

// One frame of one of several film strips (one strip per catalog slot, every strip with the
// same number of frames, stacked vertically or side by side). The owner fills the catalog and
// sets frame count and orientation without events. A frame count below 1 counts as 1. GUI
// thread only.
class CMultiFilmStripDrawer : public C2DGraphicsBase
{
public:
    CMultiFilmStripDrawer() = default;

    CDynamicImageCatalog& GetCatalog() { return m_catalog; }
    void SetFrameCount(int frameCount) { m_frameCount = frameCount; }
    // 0: frames side by side; anything else: stacked vertically.
    void SetOrientation(int orientation) { m_orientation = orientation; }

    // Redraws unless the old and the new slot hold the same picture.
    void SetCurrentImage(int index);
    void SetCurrentFrame(int frame);
    // The largest strip, divided along its axis by the frame count; a frame is at least one
    // pixel long when the strip has any.
    void FitSizeToImages();

    void Draw(IDrawSurface& surface, const ISimple2DRegion* clip) override;
    // Tests the strip pixel under the point in the current frame; points beyond the frame test
    // the neighbouring pixels of the strip.
    bool HitTest(const Core::C2DPoint& point) override;
    bool IsTransparent() override;

private:
    int FrameCount() const { return m_frameCount < 1 ? 1 : m_frameCount; }
    Core::C2DPoint FrameOffset() const;

    CDynamicImageCatalog m_catalog{0};
    int m_frameCount = 1;
    int m_orientation = 1;
    int m_currentImage = 0;
    int m_currentFrame = 0;
};

} // namespace Tavro::Graphics
