#pragma once

#include "Tavro/Core/C2DRectangle.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/Core/TConstArgCommand.h"
#include "Tavro/Core/TIArgNotify.h"
#include "Tavro/Core/TIConstValue.h"
#include "Tavro/DataModel/GUIWidgets/CInactiveWidgetState.h"
#include "Tavro/Graphics/CMultiFilmStripDrawer.h"

namespace Tavro::DataModel::Controls {
class IParamViewer;
} // namespace Tavro::DataModel::Controls

namespace Tavro::Graphics {
class ISharedBitmap;
class ISharedImage;
} // namespace Tavro::Graphics

namespace Tavro::DataModel::GUIWidgets {

// The drawer of the image meter: one frame of one of two film strips. The strip is the
// inactive state (element 1 while the widget is enabled, element 0 while it is disabled) and
// the frame follows the viewer's normalised value v: frame = trunc(float(n - 1) x v + 0.5) in
// single precision, n the frames count (2 until SetImagesCount). The images count is also the
// viewer's positions count, so the value moves in one position per frame. A missing strip
// draws nothing.
//
// Viewer and state are not owned and must outlive the drawer. Main thread; no lock.
class CGUIImageParamMeterGraphics : public Graphics::C2DGraphicsBase
{
public:
    static constexpr int kStripCount = 2;

    CGUIImageParamMeterGraphics(Controls::IParamViewer& viewer,
                                const Core::TIConstValue<InactiveWidget::EStateValue>& state);
    ~CGUIImageParamMeterGraphics() override;

    CGUIImageParamMeterGraphics(const CGUIImageParamMeterGraphics&) = delete;
    CGUIImageParamMeterGraphics& operator=(const CGUIImageParamMeterGraphics&) = delete;

    // Frames per strip, and the viewer's positions count. A count below 1 is taken as 1 for
    // both (a strip holds at least one frame). Fires nothing and does not choose a new frame.
    void SetImagesCount(int count);
    int GetImagesCount() const { return m_frameCount; }
    // Non-zero: frames stacked vertically (the default); 0: side by side.
    void SetImageOrientation(int vertical);
    // Strip 1 is shown while enabled, strip 0 while disabled; another index fills nothing.
    void SetNormalImage(int index, Graphics::ISharedImage& strip, Graphics::ISharedBitmap* mouseMask);
    void SetAlphaImage(int index, Graphics::ISharedImage& strip, Graphics::ISharedBitmap* mouseMask,
                       unsigned char alpha);
    // The largest strip with its axis divided by the frame count, for the drawer and this one.
    void UpdateSize();
    // The frame for the current value, then the strip for the current state.
    void UpdateFrame();
    int GetCurrentFrame() const { return m_currentFrame; }

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* clip) override;
    bool HitTest(const Core::C2DPoint& point) override;
    bool IsTransparent() override;
    // This size first, then the strip drawer's; both clamped at 0, each event once.
    void SetSize(const Core::C2DSize& size) override;

private:
    using CRedrawNotify = Core::TIArgNotify<const Core::C2DRectangle&>;

    Controls::IParamViewer& m_viewer;
    const Core::TIConstValue<InactiveWidget::EStateValue>& m_state;
    Graphics::CMultiFilmStripDrawer m_drawer;
    int m_frameCount = 2;
    int m_currentFrame = 0;
    Core::TCommand<CGUIImageParamMeterGraphics> m_frameCommand;
    Core::TConstArgCommand<CRedrawNotify, const Core::C2DRectangle&> m_redrawForwarder;
};

} // namespace Tavro::DataModel::GUIWidgets
