#pragma once

#include "Tavro/Core/C2DRectangle.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/Core/TConstArgCommand.h"
#include "Tavro/Core/TIArgNotify.h"
#include "Tavro/Core/TIConstValue.h"
#include "Tavro/Graphics/CRGBColor.h"
#include "Tavro/Graphics/CTextDrawer.h"

namespace Tavro::DataModel::GUIWidgets {

class CPushableWidgetState;

// The drawer of the parameter text control: a text drawer whose text colour is the colour of the
// widget's current look (index = PushableWidget::EStateValue; all black until set). The whole
// rectangle takes the mouse, also where nothing is painted. Graphics and text drawer always
// share one size: a drawer that resizes to its text resizes this graphics.
//
// The text and the look are not owned and must outlive the graphics. Main thread; no lock.
class CTextControlGraphics : public Graphics::C2DGraphicsBase
{
public:
    static constexpr int kLookCount = 5;

    CTextControlGraphics(Core::TIConstValue<const char*>& text, CPushableWidgetState& look);
    ~CTextControlGraphics() override;

    CTextControlGraphics(const CTextControlGraphics&) = delete;
    CTextControlGraphics& operator=(const CTextControlGraphics&) = delete;

    // The text colour of a look (0..4; other indices change nothing). A changed colour shows at
    // once when it is the current look's.
    void SetStateTextColor(int state, const Graphics::CRGBColor& color);
    Graphics::CTextDrawer& GetTextDrawer() { return m_drawer; }

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* clip) override;
    bool HitTest(const Core::C2DPoint& point) override;
    bool IsTransparent() override;
    // The drawer's size first, then this one's; negative components become 0.
    void SetSize(const Core::C2DSize& size) override;

private:
    using CRedrawNotify = Core::TIArgNotify<const Core::C2DRectangle&>;

    void UpdateTextColor();
    void FollowDrawerSize();

    Graphics::CTextDrawer m_drawer;
    Graphics::CRGBColor m_colors[kLookCount] = {};
    Core::TConstArgCommand<CRedrawNotify, const Core::C2DRectangle&> m_redrawForwarder;
    Core::TCommand<CTextControlGraphics> m_colorCommand;
    Core::TCommand<CTextControlGraphics> m_sizeCommand;
    CPushableWidgetState* m_look;
};

} // namespace Tavro::DataModel::GUIWidgets
