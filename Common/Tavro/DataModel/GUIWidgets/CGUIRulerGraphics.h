#pragma once

#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Controls/CParamTextViewer.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/GUIWidgets/CDisplayGraphicsBase.h"
#include "Tavro/Graphics/CRGBColor.h"
#include "Tavro/Graphics/CTextDrawer.h"

namespace Tavro::Graphics {
class IFont;
}

namespace Tavro::DataModel::Controls {
class IParamViewerConfig;
}

namespace Tavro::DataModel::GUIWidgets {

// The drawer of the rulers: a scale of value labels along one edge, one label on each
// position of a viewer configuration counted outward from the parameter's default value (the
// default's label first, then upward, then downward), each the text of the value at its
// position. There are no tick marks: the labels are the graduations.
//
// Horizontal (orientation 0): labels hang from the top edge, their left edges (their middles
// when centred) at margin + round(v x (width - 1 - 2 margin)). Vertical (orientation 1):
// labels are right-aligned against the right edge, their tops at height - margin -
// round(v x (height - 1 - 2 margin)), so position 1 is at margin + 1 and position 0 at the
// height itself, just below the drawer, unless centred (then every label moves up by half
// the first label's height).
//
// One label parameter (a copy of the configuration's description), one text viewer and one
// text drawer serve every label. A continuous configuration counts one position per pixel
// of the width; counts are bounded to 16 per pixel and 65536. Draw moves the surface origin
// from label to label and puts it back before it returns.
//
// The configuration is not owned and must outlive the drawer. GUI thread only.
class CGUIRulerGraphics : public CDisplayGraphicsBase
{
public:
    explicit CGUIRulerGraphics(Controls::IParamViewerConfig& config);
    ~CGUIRulerGraphics() override;

    // ---- settings; these redraw the whole drawer on a real change only

    // 0 horizontal, 1 vertical.
    void SetOrientation(int orientation);
    // Pixels kept free at both ends of the scale.
    void SetMargin(int margin);
    void SetTextCentered(bool centered);
    void SetColor(const Graphics::CRGBColor& color);
    // The label drawer keeps a clone; always redraws.
    void SetFont(const Graphics::IFont& font);

    int GetOrientation() const { return m_orientation; }
    int GetMargin() const { return m_margin; }
    bool IsTextCentered() const { return m_textCentered; }

    // Measures the label and, when its height is not 0, takes that height (keeping the width).
    void FitHeightToLabel();

    // The label's text viewer, whose formatter the skin configures.
    Controls::CParamTextViewer& GetLabelViewer() { return m_labelViewer; }

    // ---- I2DGraphics

    // The clip is not used.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* clip) override;
    bool HitTest(const Core::C2DPoint&) override { return true; }

private:
    void OnConfigChanged();

    int m_orientation = 0;
    Controls::IParamViewerConfig& m_config;
    Objects::CCaptureParam m_label;
    int m_margin = 0;
    bool m_textCentered = true;
    Controls::CParamTextViewer m_labelViewer;
    Graphics::CTextDrawer m_labelDrawer;
    Core::TCommand<CGUIRulerGraphics> m_configCommand{this, &CGUIRulerGraphics::OnConfigChanged};
};

} // namespace Tavro::DataModel::GUIWidgets
