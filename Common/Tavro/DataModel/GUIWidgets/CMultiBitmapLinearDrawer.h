#pragma once

#include "Tavro/Graphics/C2DGraphicsBase.h"
#include "Tavro/Graphics/CDynamicImageCatalog.h"

#include <cstdint>

namespace Tavro::DataModel::GUIWidgets {

// The bar of the linear meter and the track of the linear slider: two pictures of the same bar
// (normal = empty, selected = full), one element per widget state in each catalogue, both laid
// at the drawer's origin. A normalised value splits the bar: from the value-0 end (the bottom,
// or the left when horizontal) the margin before and the filled part F show the selected
// picture, the rest of the track and the margin after the normal one. The margins switch only
// at the exact values 0 (margin before normal) and 1 (margin after selected). With reverse set
// the two catalogues swap roles everywhere.
//
//   track length L = W - margin before - margin after (H - ... when vertical)
//   filled length F = trunc(float(L) x value + 0.5), kept within 0..L
//
// Margins whose sum exceeds the size give a negative track: only the margins are drawn. A
// missing element (empty slot, index beyond the count) is 0 x 0, draws nothing, is transparent
// and is never hit. The owner sets the element counts and fills the catalogues.
//
// Main thread; no lock.
class CMultiBitmapLinearDrawer : public Graphics::C2DGraphicsBase
{
public:
    CMultiBitmapLinearDrawer() = default;

    Graphics::CDynamicImageCatalog& GetNormalImages() { return m_normalImages; }
    Graphics::CDynamicImageCatalog& GetSelectedImages() { return m_selectedImages; }

    // Each setter redraws the whole drawer when the stored field changes, and only then. None
    // changes the size.
    void SetValue(float value);
    void SetCurrentImage(int index);
    void SetReverse(bool reverse);
    void SetHorizontal(bool horizontal);
    void SetMarginBefore(int pixels);
    void SetMarginAfter(int pixels);

    float GetValue() const { return m_value; }
    int GetCurrentImage() const { return m_currentImage; }
    bool IsReversed() const { return m_reverse; }
    bool IsHorizontal() const { return m_horizontal; }
    int GetMarginBefore() const { return m_marginBefore; }
    int GetMarginAfter() const { return m_marginAfter; }
    // L above; negative when the margins exceed the size.
    int GetTrackLength() const;
    // trunc(float(length) x value + 0.5): the product in single precision, the half added in
    // double precision.
    static int ScaleLength(int length, float value);

    // The largest width and, independently, the largest height over the elements of both
    // catalogues; 0 x 0 without any.
    void UpdateSize();

    // Draws the whole bar; the clip is not consulted.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* clip) override;
    // The selected picture is tested left of (horizontal) or below (vertical) the value's
    // boundary in the current normal element, the normal picture elsewhere (threshold 0.2 on a
    // mouse mask, else inside the picture). Margins and reverse play no part.
    bool HitTest(const Core::C2DPoint& point) override;
    // True when the current element of either catalogue is transparent or missing.
    bool IsTransparent() override;

private:
    // Draws the part (x, y, width, height) of the chosen picture at its place; nothing for an
    // empty part.
    void DrawPart(Graphics::IDrawSurface& surface, bool selected, int64_t x, int64_t y, int64_t width, int64_t height);

    Graphics::CDynamicImageCatalog m_normalImages{0};
    Graphics::CDynamicImageCatalog m_selectedImages{0};
    float m_value = 0.0f;
    int m_currentImage = 0;
    bool m_reverse = false;
    bool m_horizontal = false;
    int m_marginBefore = 0;
    int m_marginAfter = 0;
};

} // namespace Tavro::DataModel::GUIWidgets
