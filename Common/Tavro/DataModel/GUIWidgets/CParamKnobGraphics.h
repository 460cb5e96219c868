#pragma once

#include "Tavro/Core/C2DRectangle.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/Core/TConstArgCommand.h"
#include "Tavro/Core/TIArgNotify.h"
#include "Tavro/Core/TIConstValue.h"
#include "Tavro/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Tavro/Graphics/CMultiFilmStripDrawer.h"

namespace Tavro::DataModel::Controls {
class IParamControl;
} // namespace Tavro::DataModel::Controls

namespace Tavro::Graphics {
class ISharedBitmap;
class ISharedImage;
} // namespace Tavro::Graphics

namespace Tavro::DataModel::GUIWidgets {

// The drawer of the knob and of the image parameter button: one frame of one of five image
// strips, the strip chosen by the widget's look (index = PushableWidget::EStateValue) and the
// frame by the control's normalised value v: frame = (int)((n - 1) x v + 0.5) in single
// precision, n the frame count. The images count is also the control's positions count, so the
// parameter moves in exactly as many positions as a strip has frames.
//
// The control and the look are not owned and must outlive the drawer. Main thread; no lock.
class CParamKnobGraphics : public Graphics::C2DGraphicsBase
{
public:
    static constexpr int kLookCount = 5;

    CParamKnobGraphics(Controls::IParamControl& control, const Core::TIConstValue<PushableWidget::EStateValue>& look);
    ~CParamKnobGraphics() override;

    CParamKnobGraphics(const CParamKnobGraphics&) = delete;
    CParamKnobGraphics& operator=(const CParamKnobGraphics&) = delete;

    // Frames per strip, and the control's positions count. A count below 1 is taken as 1 for
    // both (a strip holds at least one frame).
    void SetImagesCount(int count);
    int GetImagesCount() const { return m_frameCount; }
    // Non-zero: frames stacked vertically (the default); 0: side by side.
    void SetImageOrientation(int vertical);
    // The strip of a look; an index outside 0..4 changes nothing.
    void SetNormalImage(int look, Graphics::ISharedImage& strip, Graphics::ISharedBitmap* mouseMask);
    void SetAlphaImage(int look, Graphics::ISharedImage& strip, Graphics::ISharedBitmap* mouseMask,
                       unsigned char alpha);
    // The largest strip with its axis divided by the frame count.
    void UpdateSize();
    // The frame and strip shown for the current value and look.
    void UpdateFrame();
    int GetCurrentFrame() const { return m_currentFrame; }

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* clip) override;
    bool HitTest(const Core::C2DPoint& point) override;
    bool IsTransparent() override;
    // The drawer's size first, then this one's.
    void SetSize(const Core::C2DSize& size) override;

private:
    using CRedrawNotify = Core::TIArgNotify<const Core::C2DRectangle&>;

    Controls::IParamControl& m_control;
    const Core::TIConstValue<PushableWidget::EStateValue>& m_look;
    Graphics::CMultiFilmStripDrawer m_drawer;
    Core::TCommand<CParamKnobGraphics> m_valueCommand;
    Core::TConstArgCommand<CRedrawNotify, const Core::C2DRectangle&> m_redrawForwarder;
    int m_frameCount = 1;
    int m_currentFrame = 0;
};

} // namespace Tavro::DataModel::GUIWidgets
