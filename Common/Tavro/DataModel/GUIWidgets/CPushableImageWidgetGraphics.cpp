/*
 * Draws a pressable widget with one picture per look, using a multi-image drawer whose current
 * index follows the look value. A command listening to the look's value-changed event picks the
 * new picture. A forwarder passes the drawer's redraw events on to this graphics' own redraw
 * notifier, so the widget repaints. Drawing, hit-testing and transparency go straight to the
 * drawer.
 */
#include "Tavro/DataModel/GUIWidgets/CPushableImageWidgetGraphics.h"

#include "Tavro/Graphics/CDynamicImageCatalog.h"

namespace Tavro::DataModel::GUIWidgets {

namespace {

// The redraw event of a drawer as the notifier that fires it.
const Core::TIArgNotify<const Core::C2DRectangle&>* RedrawNotifier(Graphics::I2DGraphics& graphics)
{
    // The forwarder needs the redraw event as this notifier type; dynamic_cast gives null when the
    // event is of another type.
    return dynamic_cast<const Core::TIArgNotify<const Core::C2DRectangle&>*>(&graphics.GetRedrawEvent());
}

} // namespace

CPushableImageWidgetGraphics::CPushableImageWidgetGraphics(const Core::TIConstValue<PushableWidget::EStateValue>& look)
    : m_look(look),
      m_lookCommand(this, &CPushableImageWidgetGraphics::UpdateImage),
      m_redrawForwarder(RedrawNotifier(*this), &CRedrawNotify::Notify)
{
    // The catalogue is sized before the first SetCurrentImage, so every look's index is a valid
    // element.
    m_drawer.GetCatalog().SetCount(kLookCount);
    m_look.GetValueChangedEvent().AddListener(&m_lookCommand);
    m_drawer.GetRedrawEvent().AddListener(&m_redrawForwarder);
    // Shows the current look's picture now, because the listener reacts only to later changes.
    m_drawer.SetCurrentImage(m_look.GetValue());
}

CPushableImageWidgetGraphics::~CPushableImageWidgetGraphics()
{
    // The look value outlives this drawer, so its listener must be removed here or it would call
    // into a destroyed object.
    m_look.GetValueChangedEvent().DetachListener(&m_lookCommand);
    m_drawer.GetRedrawEvent().DetachListener(&m_redrawForwarder);
}

void CPushableImageWidgetGraphics::SetNormalImage(int index, Graphics::ISharedImage& image,
                                                  Graphics::ISharedBitmap* mouseMask)
{
    // Indexes outside the five looks are dropped here and never reach the catalogue.
    if (index < 0 || index >= kLookCount)
        return;
    m_drawer.GetCatalog().SetNormalImage(index, image, mouseMask);
}

void CPushableImageWidgetGraphics::SetAlphaImage(int index, Graphics::ISharedImage& image,
                                                 Graphics::ISharedBitmap* mouseMask, unsigned char alpha)
{
    if (index < 0 || index >= kLookCount)
        return;
    m_drawer.GetCatalog().SetAlphaImage(index, image, mouseMask, alpha);
}

void CPushableImageWidgetGraphics::UpdateSize()
{
    m_drawer.FitSizeToImages();
    // The drawer is fitted first, so SetSize takes the largest size over all pictures given.
    SetSize(m_drawer.GetSize());
}

void CPushableImageWidgetGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* clip)
{
    m_drawer.Draw(surface, clip);
}

bool CPushableImageWidgetGraphics::HitTest(const Core::C2DPoint& point)
{
    return m_drawer.HitTest(point);
}

bool CPushableImageWidgetGraphics::IsTransparent()
{
    return m_drawer.IsTransparent();
}

void CPushableImageWidgetGraphics::UpdateImage()
{
    m_drawer.SetCurrentImage(m_look.GetValue());
}

} // namespace Tavro::DataModel::GUIWidgets
