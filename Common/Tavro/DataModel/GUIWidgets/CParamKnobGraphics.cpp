/*
 * Shows one frame of one of five film strips through an internal film-strip drawer. A change in
 * the control's value or in the look runs UpdateFrame, which picks the frame and the strip. The
 * drawer's redraw requests are forwarded as this object's own, so listeners of this graphics
 * repaint. Size, drawing, hit testing and transparency are all delegated to the drawer. The frame
 * count set here is also pushed to the control as its positions count.
 */
#include "Tavro/DataModel/GUIWidgets/CParamKnobGraphics.h"

#include "Tavro/DataModel/Controls/IParamControl.h"
#include "Tavro/Graphics/CDynamicImageCatalog.h"

namespace Tavro::DataModel::GUIWidgets {

namespace {

const Core::TIArgNotify<const Core::C2DRectangle&>* RedrawNotifier(Graphics::I2DGraphics& graphics)
{
    // This object's own redraw event is viewed as a notifier, so that the drawer's redraw requests
    // can be re-sent through it.
    return dynamic_cast<const Core::TIArgNotify<const Core::C2DRectangle&>*>(&graphics.GetRedrawEvent());
}

} // namespace

CParamKnobGraphics::CParamKnobGraphics(Controls::IParamControl& control,
                                       const Core::TIConstValue<PushableWidget::EStateValue>& look)
    : m_control(control),
      m_look(look),
      m_valueCommand(this, &CParamKnobGraphics::UpdateFrame),
      m_redrawForwarder(RedrawNotifier(*this), &CRedrawNotify::Notify)
{
    // The catalogue needs its five look slots before any image is set or any frame is chosen.
    m_drawer.GetCatalog().SetCount(kLookCount);
    m_control.GetValueChangedEvent().AddListener(&m_valueCommand);
    m_look.GetValueChangedEvent().AddListener(&m_valueCommand);
    m_drawer.GetRedrawEvent().AddListener(&m_redrawForwarder);
    // Called once here so that the first frame already matches the control's current value and the
    // look.
    UpdateFrame();
}

CParamKnobGraphics::~CParamKnobGraphics()
{
    // All three listeners are detached, because the control and the look outlive this object and
    // would otherwise call into it after destruction.
    m_control.GetValueChangedEvent().DetachListener(&m_valueCommand);
    m_look.GetValueChangedEvent().DetachListener(&m_valueCommand);
    m_drawer.GetRedrawEvent().DetachListener(&m_redrawForwarder);
}

void CParamKnobGraphics::SetImagesCount(int count)
{
    // Example: a count of 0 or -3 becomes 1, so the divisor n - 1 in UpdateFrame is at least 0 and
    // the frame stays 0.
    if (count < 1)
        count = 1;
    m_drawer.GetCatalog().SetCount(kLookCount);
    m_frameCount = count;
    m_drawer.SetFrameCount(count);
    // Changing the positions count may move the value, and UpdateFrame then reads that value.
    m_control.SetPositionsCount(count);
    UpdateFrame();
}

void CParamKnobGraphics::SetImageOrientation(int vertical)
{
    m_drawer.SetOrientation(vertical);
}

void CParamKnobGraphics::SetNormalImage(int look, Graphics::ISharedImage& strip, Graphics::ISharedBitmap* mouseMask)
{
    if (look < 0 || look >= kLookCount)
        return;
    m_drawer.GetCatalog().SetNormalImage(look, strip, mouseMask);
}

void CParamKnobGraphics::SetAlphaImage(int look, Graphics::ISharedImage& strip, Graphics::ISharedBitmap* mouseMask,
                                       unsigned char alpha)
{
    if (look < 0 || look >= kLookCount)
        return;
    m_drawer.GetCatalog().SetAlphaImage(look, strip, mouseMask, alpha);
}

void CParamKnobGraphics::UpdateSize()
{
    m_drawer.FitSizeToImages();
    SetSize(m_drawer.GetSize());
}

void CParamKnobGraphics::UpdateFrame()
{
    // The value is clamped into [0, 1] by the viewer, so the frame stays in 0..n - 1.
    const float position = static_cast<float>(m_frameCount - 1) * m_control.GetNormalizedValue() + 0.5f;
    // Example: n = 11 and v = 0.34 give 10 x 0.34 + 0.5 = 3.9, which converts to frame 3, so the
    // value is rounded to the nearest frame.
    m_currentFrame = static_cast<int>(position);
    m_drawer.SetCurrentFrame(m_currentFrame);
    // The look value is used directly as the strip index (0 to 4).
    m_drawer.SetCurrentImage(m_look.GetValue());
}

void CParamKnobGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* clip)
{
    m_drawer.Draw(surface, clip);
}

bool CParamKnobGraphics::HitTest(const Core::C2DPoint& point)
{
    return m_drawer.HitTest(point);
}

bool CParamKnobGraphics::IsTransparent()
{
    return m_drawer.IsTransparent();
}

void CParamKnobGraphics::SetSize(const Core::C2DSize& size)
{
    // Clamped first, so that the drawer's size event echoing back here finds both sizes equal
    // and each size-changed event fires once.
    const Core::C2DSize clamped(size.cx > 0 ? size.cx : 0, size.cy > 0 ? size.cy : 0);
    m_drawer.SetSize(clamped);
    C2DGraphicsBase::SetSize(clamped);
}

} // namespace Tavro::DataModel::GUIWidgets
