#pragma once

#include "Tavro/Core/C2DRectangle.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/Core/TIConstValue.h"
#include "Tavro/DataModel/Controls/IParamControl.h"
#include "Tavro/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Tavro/Graphics/C2DGraphicsBase.h"
#include "Tavro/Graphics/CDynamicImageCatalog.h"

namespace Tavro::Graphics {
class ISharedBitmap;
class ISharedImage;
} // namespace Tavro::Graphics

namespace Tavro::DataModel::GUIWidgets {

// The drawer of the image joystick: a thumb picture (one per look, element i for look i) placed
// by the normalised x and y values over its size less a horizontal and a vertical margin (x = 0
// at the left margin, y = 1 at the top one), centred on the value point. Only the thumb is drawn
// and only the thumb takes the mouse (threshold 0.2 on its mouse mask); the rest is transparent.
// A value or size change redraws the old and the new thumb rectangles, a look change the whole
// drawer, a margin change the whole drawer after the margins-changed event.
//
// The look and the controls are not owned and must outlive the drawer. Main thread; no lock.
class CImageJoystickGraphics : public Graphics::C2DGraphicsBase
{
public:
    static constexpr int kLookCount = 5;

    CImageJoystickGraphics(const Core::TIConstValue<PushableWidget::EStateValue>& look, Controls::IParamControl& x,
                           Controls::IParamControl& y);
    ~CImageJoystickGraphics() override;

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* clip) override;
    bool HitTest(const Core::C2DPoint& point) override;
    bool IsTransparent() override { return true; }

    int GetHMargin() const { return m_HMargin; }
    int GetVMargin() const { return m_VMargin; }
    // An equal value does nothing.
    void SetHMargin(int margin);
    void SetVMargin(int margin);
    Core::IEventProvider& GetMarginsChangedEvent() const { return m_MarginsChanged; }

    // The thumb of a look (and its mouse mask, may be null); a look outside 0..4 changes nothing.
    void SetNormalImage(int look, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mouseMask);
    void SetAlphaImage(int look, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mouseMask,
                       unsigned char alpha);

    // The top-left corner of the thumb for the current values, size and margins.
    Core::C2DPoint GetThumbPosition() const;

private:
    Core::C2DSize ThumbSize() const;
    void Redraw(const Core::C2DRectangle& rectangle);
    void OnValueChanged();
    void OnLookChanged();

    Core::C2DPoint m_ThumbPosition{0, 0};
    Core::C2DPoint m_HotSpot{-1, -1};
    Graphics::CDynamicImageCatalog m_Thumbs{kLookCount};
    const Core::TIConstValue<PushableWidget::EStateValue>* m_Look;
    Controls::IParamControl* m_X;
    Controls::IParamControl* m_Y;
    int m_HMargin = 0;
    int m_VMargin = 0;
    Core::TCommand<CImageJoystickGraphics> m_ValueListener;
    Core::TCommand<CImageJoystickGraphics> m_LookListener;
    mutable Core::CEventProvider m_MarginsChanged;
};

} // namespace Tavro::DataModel::GUIWidgets
