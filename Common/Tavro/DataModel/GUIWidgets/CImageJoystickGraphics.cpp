/*
 * Places, draws and hit-tests the joystick thumb from two controls' normalised values. It keeps
 * the last placed position so that a value or size change repaints only the old and the new thumb
 * rectangles. Draw, HitTest and the value listener all call GetThumbPosition, so they agree for
 * any size, margin and hot spot. Sums are formed in 64 bits and saturated back to 32.
 */
#include "Tavro/DataModel/GUIWidgets/CImageJoystickGraphics.h"

#include "Tavro/Core/CIntSaturation.h"
#include "Tavro/Core/TIArgNotify.h"
#include "Tavro/Graphics/ISimple2DRegion.h"

namespace Tavro::DataModel::GUIWidgets {

namespace {

// The normal look's picture gives the thumb size used for placement and partial redraws, whichever
// look is shown.
constexpr int kNormalLook = PushableWidget::Normal;

// The pixel of a travel for a normalised value: (int)(travel * value + 0.5), saturated.
int32_t Place(int32_t travel, float value)
{
    // Example: travel 200 and value 0.5 give 100.5, truncated to 100; the product is formed in
    // float and only the half added in double.
    return Core::CIntSaturation::Truncate(static_cast<double>(static_cast<float>(travel) * value) + 0.5);
}

} // namespace

CImageJoystickGraphics::CImageJoystickGraphics(const Core::TIConstValue<PushableWidget::EStateValue>& look,
                                               Controls::IParamControl& x, Controls::IParamControl& y)
    : m_Look(&look),
      m_X(&x),
      m_Y(&y),
      m_ValueListener(this, &CImageJoystickGraphics::OnValueChanged),
      m_LookListener(this, &CImageJoystickGraphics::OnLookChanged)
{
    m_X->GetValueChangedEvent().AddListener(&m_ValueListener);
    m_Y->GetValueChangedEvent().AddListener(&m_ValueListener);
    GetSizeChangedEvent().AddListener(&m_ValueListener);
    m_Look->GetValueChangedEvent().AddListener(&m_LookListener);
    // The starting position is stored so the first value change clears the thumb where it was
    // placed.
    m_ThumbPosition = GetThumbPosition();
}

CImageJoystickGraphics::~CImageJoystickGraphics()
{
    m_Look->GetValueChangedEvent().DetachListener(&m_LookListener);
    GetSizeChangedEvent().DetachListener(&m_ValueListener);
    m_Y->GetValueChangedEvent().DetachListener(&m_ValueListener);
    m_X->GetValueChangedEvent().DetachListener(&m_ValueListener);
}

Core::C2DSize CImageJoystickGraphics::ThumbSize() const
{
    return m_Thumbs.GetImageSize(kNormalLook);
}

Core::C2DPoint CImageJoystickGraphics::GetThumbPosition() const
{
    const Core::C2DSize size = GetSize();
    const Core::C2DSize thumb = ThumbSize();
    // A hot-spot coordinate of -1, the initial value, means half the thumb's size along that axis.
    const int32_t ax = m_HotSpot.x == -1 ? thumb.cx / 2 : m_HotSpot.x;
    const int32_t ay = m_HotSpot.y == -1 ? thumb.cy / 2 : m_HotSpot.y;
    // Example: width 100 and margin 10 give travel 80; x = 0.25 places at 20, so left = 10 + 20 -
    // ax.
    const int64_t travelX = int64_t(size.cx) - 2 * int64_t(m_HMargin);
    const int64_t travelY = int64_t(size.cy) - 2 * int64_t(m_VMargin);
    const float nx = m_X->GetNormalizedValue();
    const float ny = m_Y->GetNormalizedValue();
    const int64_t left = int64_t(m_HMargin) + Place(Core::CIntSaturation::Clamp(travelX), nx) - ax;
    // The y value is inverted so that 1 lands at the top margin.
    const int64_t top = int64_t(m_VMargin) + Place(Core::CIntSaturation::Clamp(travelY), 1.0f - ny) - ay;
    return Core::C2DPoint(Core::CIntSaturation::Clamp(left), Core::CIntSaturation::Clamp(top));
}

void CImageJoystickGraphics::Redraw(const Core::C2DRectangle& rectangle)
{
    using CRedrawNotify = Core::TIArgNotify<const Core::C2DRectangle&>;
    // A rectangle is sent only when the redraw event has the rectangle-taking notifier type;
    // otherwise nothing is redrawn here.
    if (const auto* notifier = dynamic_cast<const CRedrawNotify*>(&GetRedrawEvent()))
        notifier->Notify(rectangle);
}

void CImageJoystickGraphics::OnValueChanged()
{
    const Core::C2DPoint position = GetThumbPosition();
    const Core::C2DSize thumb = ThumbSize();
    // The old rectangle clears the previous thumb and the new one paints it. The position is
    // stored only after both, so the next change clears this one.
    Redraw(Core::C2DRectangle(m_ThumbPosition, thumb));
    Redraw(Core::C2DRectangle(position, thumb));
    m_ThumbPosition = position;
}

void CImageJoystickGraphics::OnLookChanged()
{
    FireRedraw();
}

void CImageJoystickGraphics::SetHMargin(int margin)
{
    if (margin == m_HMargin)
        return;
    m_HMargin = margin;
    // Listeners hear of the new margin before the redraw is fired.
    m_MarginsChanged.Notify();
    FireRedraw();
}

void CImageJoystickGraphics::SetVMargin(int margin)
{
    if (margin == m_VMargin)
        return;
    m_VMargin = margin;
    m_MarginsChanged.Notify();
    FireRedraw();
}

void CImageJoystickGraphics::SetNormalImage(int look, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mouseMask)
{
    if (look < 0 || look >= kLookCount)
        return;
    // No redraw is fired; the new thumb shows at the next redraw.
    m_Thumbs.SetNormalImage(look, image, mouseMask);
}

void CImageJoystickGraphics::SetAlphaImage(int look, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mouseMask,
                                           unsigned char alpha)
{
    if (look < 0 || look >= kLookCount)
        return;
    m_Thumbs.SetAlphaImage(look, image, mouseMask, alpha);
}

void CImageJoystickGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* clip)
{
    const Core::C2DPoint p = GetThumbPosition();
    Core::C2DRectangle r(p, ThumbSize());
    if (clip != nullptr)
        r = clip->GetIntersectionBounds(r);
    if (r.cx <= 0 || r.cy <= 0)
        return;
    m_Thumbs.DrawImage(m_Look->GetValue(), surface, Core::C2DRectangle(r.x - p.x, r.y - p.y, r.cx, r.cy),
                       Core::C2DPoint(r.x, r.y));
}

bool CImageJoystickGraphics::HitTest(const Core::C2DPoint& point)
{
    // The position is recomputed rather than read from m_ThumbPosition, so the hit test matches
    // where Draw places the thumb.
    return m_Thumbs.HitTest(m_Look->GetValue(), point, GetThumbPosition(), 0.2f);
}

} // namespace Tavro::DataModel::GUIWidgets
