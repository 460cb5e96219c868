#pragma once

#include "Tavro/Core/TCommand.h"
#include "Tavro/Core/TIConstValue.h"
#include "Tavro/Graphics/C2DGraphicsBase.h"
#include "Tavro/Graphics/CRGBColor.h"
#include "Tavro/Graphics/CTextFormat.h"

namespace Tavro::Graphics {

class IFont;

// Paints an observable text inside its rectangle in its own font (a clone of the default font
// at first), text colour and format, over its background colour unless transparent. With
// automatic sizing it takes the size of its text after every change of text, font or format.
// The text value is not owned and must outlive the drawer. GUI thread only.
class CTextDrawer : public C2DGraphicsBase
{
public:
    // Black text on a black, filled background, single line centred both ways, sized to text.
    explicit CTextDrawer(Core::TIConstValue<const char*>& text);
    ~CTextDrawer() override;

    // Still owned by the drawer.
    IFont* GetFont() const { return m_font; }
    // R + G x 256 + B x 65536.
    uint32_t GetTextColor() const { return m_textColor.Pack(); }
    CTextFormat GetTextFormat() const { return m_format; }

    // Keeps a clone of font (the drawer's own font may be given); always redraws and resizes.
    void SetFont(const IFont& font);
    // Always redraws and resizes.
    void SetTextFormat(const CTextFormat& format);
    // These redraw only on a change.
    void SetTextColor(const CRGBColor& color);
    void SetBackgroundColor(const CRGBColor& color);
    void SetTransparent(bool transparent);
    // These resize only on a change.
    void SetAutoSize(bool autoWidth, bool autoHeight);
    void SetAutoSizeBoth(bool on);

    // The text's extent in the drawer's font and format, on surface (a scratch one when null),
    // at most maxWidth wide (0: no limit).
    Core::C2DSize ComputeTextSize(int maxWidth, IDrawSurface* surface) const;

    void Draw(IDrawSurface& surface, const ISimple2DRegion* clip) override;
    bool HitTest(const Core::C2DPoint& point) override;
    bool IsTransparent() override;

private:
    void OnTextChanged();
    void AutoSize();
    void Redraw() { FireRedraw(); }

    Core::TIConstValue<const char*>& m_text;
    IFont* m_font;
    CTextFormat m_format{CTextFormat::eSingleLine, Core::Align::eVAlignCenter, Core::Align::eHAlignCenter};
    CRGBColor m_textColor{0, 0, 0};
    CRGBColor m_backgroundColor{0, 0, 0};
    bool m_transparent = false;
    bool m_autoWidth = true;
    bool m_autoHeight = true;
    Core::TCommand<CTextDrawer> m_textChanged{this, &CTextDrawer::OnTextChanged};
};

} // namespace Tavro::Graphics
