/*
 * Draws the image meter through a multi film-strip drawer. The viewer's normalised value picks the
 * current frame and the inactive state picks the current image. One command listens to both the
 * viewer's and the state's change events and reruns UpdateFrame. The drawer's redraw event is
 * forwarded to this object's own redraw notifier. All three listeners are attached in the
 * constructor and detached in the destructor, and drawing, hit testing and transparency are passed
 * straight to the drawer.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamMeterGraphics.h"

#include "Tavro/Core/CIntSaturation.h"
#include "Tavro/DataModel/Controls/IParamViewer.h"
#include "Tavro/Graphics/CDynamicImageCatalog.h"

namespace Tavro::DataModel::GUIWidgets {

namespace {

const Core::TIArgNotify<const Core::C2DRectangle&>* RedrawNotifier(Graphics::I2DGraphics& graphics)
{
    // Reaches this object's redraw event as a rectangle notifier, so the drawer's redraws can be
    // passed on to it. The dynamic_cast gives null when the event is of another type.
    return dynamic_cast<const Core::TIArgNotify<const Core::C2DRectangle&>*>(&graphics.GetRedrawEvent());
}

} // namespace

CGUIImageParamMeterGraphics::CGUIImageParamMeterGraphics(Controls::IParamViewer& viewer,
                                                         const Core::TIConstValue<InactiveWidget::EStateValue>& state)
    : m_viewer(viewer),
      m_state(state),
      m_frameCommand(this, &CGUIImageParamMeterGraphics::UpdateFrame),
      m_redrawForwarder(RedrawNotifier(*this), &CRedrawNotify::Notify)
{
    // The catalogue holds both strips before any image is set, so elements 0 and 1 exist before
    // the skin fills them.
    m_drawer.GetCatalog().SetCount(kStripCount);
    m_drawer.SetFrameCount(m_frameCount);
    // A single command answers both events, so a value change and a state change each recompute
    // the frame and the strip together.
    m_viewer.GetValueChangedEvent().AddListener(&m_frameCommand);
    m_state.GetValueChangedEvent().AddListener(&m_frameCommand);
    m_drawer.GetRedrawEvent().AddListener(&m_redrawForwarder);
    // Picks the first frame and strip now, since no change event has fired yet.
    UpdateFrame();
}

CGUIImageParamMeterGraphics::~CGUIImageParamMeterGraphics()
{
    m_viewer.GetValueChangedEvent().DetachListener(&m_frameCommand);
    m_state.GetValueChangedEvent().DetachListener(&m_frameCommand);
    m_drawer.GetRedrawEvent().DetachListener(&m_redrawForwarder);
}

void CGUIImageParamMeterGraphics::SetImagesCount(int count)
{
    // A count of 0 would divide the strip by zero frames; one frame is the whole strip.
    if (count < 1)
        count = 1;
    m_drawer.GetCatalog().SetCount(kStripCount);
    // The viewer takes the clamped count too, so a requested count of 0 gives it one position, not
    // zero.
    m_viewer.SetPositionsCount(count);
    m_frameCount = count;
    m_drawer.SetFrameCount(count);
}

void CGUIImageParamMeterGraphics::SetImageOrientation(int vertical)
{
    m_drawer.SetOrientation(vertical);
}

void CGUIImageParamMeterGraphics::SetNormalImage(int index, Graphics::ISharedImage& strip,
                                                 Graphics::ISharedBitmap* mouseMask)
{
    m_drawer.GetCatalog().SetNormalImage(index, strip, mouseMask);
}

void CGUIImageParamMeterGraphics::SetAlphaImage(int index, Graphics::ISharedImage& strip,
                                                Graphics::ISharedBitmap* mouseMask, unsigned char alpha)
{
    m_drawer.GetCatalog().SetAlphaImage(index, strip, mouseMask, alpha);
}

void CGUIImageParamMeterGraphics::UpdateSize()
{
    m_drawer.FitSizeToImages();
    // The size goes through this class's SetSize, so it is clamped and stored here as well as in
    // the drawer.
    SetSize(m_drawer.GetSize());
}

void CGUIImageParamMeterGraphics::UpdateFrame()
{
    // Adding 0.5 before truncating rounds to the nearest frame. With 5 frames, v = 0.6 gives 4 x
    // 0.6 + 0.5 = 2.9, frame 2, and v = 0.7 gives 3.3, frame 3. v = 0 gives frame 0 and v = 1
    // gives 4.5, frame 4.
    const float position = static_cast<float>(m_frameCount - 1) * m_viewer.GetNormalizedValue() + 0.5f;
    m_currentFrame = Core::CIntSaturation::Truncate(position);
    m_drawer.SetCurrentFrame(m_currentFrame);
    // The strip is taken from the state's current value on every call, whichever event triggered
    // it.
    m_drawer.SetCurrentImage(m_state.GetValue());
}

void CGUIImageParamMeterGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* clip)
{
    m_drawer.Draw(surface, clip);
}

bool CGUIImageParamMeterGraphics::HitTest(const Core::C2DPoint& point)
{
    return m_drawer.HitTest(point);
}

bool CGUIImageParamMeterGraphics::IsTransparent()
{
    return m_drawer.IsTransparent();
}

void CGUIImageParamMeterGraphics::SetSize(const Core::C2DSize& size)
{
    // Clamped before comparing, so (-5, 10) against a stored (0, 10) fires nothing.
    const Core::C2DSize clamped(size.cx > 0 ? size.cx : 0, size.cy > 0 ? size.cy : 0);
    C2DGraphicsBase::SetSize(clamped);
    // The drawer gets the same clamped value, so after each call both hold one size.
    m_drawer.SetSize(clamped);
}

} // namespace Tavro::DataModel::GUIWidgets
