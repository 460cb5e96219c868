#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/GUIWidgets/CDisplayGraphicsBase.h"
#include "Tavro/Graphics/CRGBColor.h"

#include <cstdint>

namespace Tavro::DataModel::Controls {
class IParamViewerConfig;
}

namespace Tavro::DataModel::GUIWidgets {

// The drawer of the grids: vertical lines at the positions of an X viewer configuration and
// horizontal lines at those of a Y configuration, one line on each position counted outward
// from the parameter's default value (so the lattice scrolls and stretches with zoom and
// offset), with the origin lines through the defaults and optional subdivision lines
// between neighbouring lines. A continuous configuration counts one position per pixel.
//
// Order of drawing: the vertical lattice (each cell's subdivision lines before its main line,
// right of the origin then left of it), the Y origin line, the horizontal lattice (above the
// origin, then below it), the X origin line last, on top of everything.
//
// Positions counts are bounded to 16 per pixel and 65536; subdivisions finer than a pixel
// fill the cell's columns once each; lines far outside the drawer are not visited. So every
// count, subdivision count, zoom and size gives a drawing that ends promptly.
//
// The configurations are not owned and must outlive the drawer. GUI thread only.
class CGridGraphics : public CDisplayGraphicsBase
{
public:
    CGridGraphics(Controls::IParamViewerConfig& xConfig, Controls::IParamViewerConfig& yConfig);
    ~CGridGraphics() override;

    // ---- settings; each redraws the whole drawer on a real change only

    // The vertical lines with the X origin line; the horizontal ones with the Y origin line.
    void SetXGridVisible(bool visible);
    void SetYGridVisible(bool visible);
    // Pen styles: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot (handed to the surface).
    void SetColor(const Graphics::CRGBColor& color);
    void SetPenStyle(int style);
    void SetOriginColor(const Graphics::CRGBColor& color);
    void SetOriginPenStyle(int style);
    void SetSubdivColor(const Graphics::CRGBColor& color);
    void SetSubdivPenStyle(int style);
    // Subdivision lines between two neighbouring lines; 0 or below: none.
    void SetXSubdivCount(int count);
    void SetYSubdivCount(int count);

    bool IsXGridVisible() const { return m_xGridVisible; }
    bool IsYGridVisible() const { return m_yGridVisible; }
    int GetXSubdivCount() const { return m_xSubdivCount; }
    int GetYSubdivCount() const { return m_ySubdivCount; }

    // ---- zoom

    // (zoom - 1) x width of the X configuration, (zoom - 1) x height of the Y one.
    float GetXExtraPixels() const;
    float GetYExtraPixels() const;
    // Fired after a zoom change of either configuration and after a size change.
    Core::IEventProvider& GetExtraPixelsChangedEvent() const { return m_extraPixelsChanged; }

    // ---- I2DGraphics

    // The clip is not used.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* clip) override;
    bool HitTest(const Core::C2DPoint&) override { return true; }

private:
    void SetPen(Graphics::IDrawSurface& surface, const Graphics::CRGBColor& color, int style) const;

    void OnZoomOrSizeChanged();
    void OnConfigChanged();

    Controls::IParamViewerConfig& m_xConfig;
    Controls::IParamViewerConfig& m_yConfig;
    bool m_xGridVisible = true;
    bool m_yGridVisible = true;
    Graphics::CRGBColor m_color{0, 0, 0};
    int m_penStyle = 0;
    Graphics::CRGBColor m_originColor{0, 0, 0};
    int m_originPenStyle = 0;
    Graphics::CRGBColor m_subdivColor{0, 0, 0};
    int m_subdivPenStyle = 0;
    mutable Core::CEventProvider m_extraPixelsChanged;
    int m_xSubdivCount = 0;
    int m_ySubdivCount = 0;
    Core::TCommand<CGridGraphics> m_zoomOrSizeCommand{this, &CGridGraphics::OnZoomOrSizeChanged};
    Core::TCommand<CGridGraphics> m_configChangedCommand{this, &CGridGraphics::OnConfigChanged};
};

} // namespace Tavro::DataModel::GUIWidgets
