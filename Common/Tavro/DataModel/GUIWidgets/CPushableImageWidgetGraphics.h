#pragma once

#include "Tavro/Core/C2DRectangle.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/Core/TConstArgCommand.h"
#include "Tavro/Core/TIArgNotify.h"
#include "Tavro/Core/TIConstValue.h"
#include "Tavro/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Tavro/Graphics/CMultiImageDrawer.h"

namespace Tavro::Graphics {
class ISharedBitmap;
class ISharedImage;
} // namespace Tavro::Graphics

namespace Tavro::DataModel::GUIWidgets {

// The drawer of a pressable widget with one picture per look: element i of its five-element
// catalogue is the picture of look i (PushableWidget::EStateValue), and the picture of the
// current look is drawn at the origin, hit-tested (threshold 0.2 on its mouse mask) and asked
// for transparency. A look without a picture draws nothing. Redraws only when the look
// changes the picture index.
//
// The look value is not owned and must outlive the drawer (usually the widget's
// CPushableWidgetState, a member built before the drawer). Main thread; no lock.
class CPushableImageWidgetGraphics : public Graphics::C2DGraphicsBase
{
public:
    static constexpr int kLookCount = 5;

    explicit CPushableImageWidgetGraphics(const Core::TIConstValue<PushableWidget::EStateValue>& look);
    ~CPushableImageWidgetGraphics() override;

    // The picture of a look (and its mouse mask, may be null); an index outside 0..4 changes
    // nothing.
    void SetNormalImage(int index, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mouseMask);
    // The same with an opacity 0..255, drawn blended.
    void SetAlphaImage(int index, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mouseMask,
                       unsigned char alpha);
    // The drawer takes the largest width and the largest height over the pictures given.
    void UpdateSize();

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* clip) override;
    bool HitTest(const Core::C2DPoint& point) override;
    bool IsTransparent() override;

private:
    using CRedrawNotify = Core::TIArgNotify<const Core::C2DRectangle&>;

    // The look changed: show its picture.
    void UpdateImage();

    const Core::TIConstValue<PushableWidget::EStateValue>& m_look;
    Graphics::CMultiImageDrawer m_drawer;
    Core::TCommand<CPushableImageWidgetGraphics> m_lookCommand;
    Core::TConstArgCommand<CRedrawNotify, const Core::C2DRectangle&> m_redrawForwarder;
};

} // namespace Tavro::DataModel::GUIWidgets
