#pragma once

namespace Tavro::Graphics {

// Which font to use, independent of the platform: face name, size and style, quality and the
// rotation of the text line. Drawing uses the face name, height, weight, italic, underline,
// escapement and quality 3 (no anti-aliasing); width and strike-out are only carried. GUI
// thread only.
class IFontDescription
{
public:
    virtual void SetFaceName(const char* faceName) = 0;
    // Never null: "" when none.
    virtual const char* GetFaceName() const = 0;
    // Character width in pixels; 0 is the face's natural width.
    virtual void SetWidth(int width) = 0;
    virtual int GetWidth() const = 0;
    // In pixels.
    virtual void SetHeight(int height) = 0;
    virtual int GetHeight() const = 0;
    // 0 default, 1 anti-aliased, 2 cleartype, 3 no anti-aliasing.
    virtual void SetQuality(int quality) = 0;
    virtual int GetQuality() const = 0;
    // 100 to 900: 400 normal, 700 bold.
    virtual void SetWeight(int weight) = 0;
    virtual int GetWeight() const = 0;
    virtual void SetItalic(bool italic) = 0;
    virtual bool IsItalic() const = 0;
    virtual void SetUnderline(bool underline) = 0;
    virtual bool IsUnderline() const = 0;
    virtual void SetStrikeOut(bool strikeOut) = 0;
    virtual bool IsStrikeOut() const = 0;
    // Rotation of the text line in degrees, applied by the draw surface.
    virtual void SetEscapement(float degrees) = 0;
    virtual float GetEscapement() const = 0;

    virtual ~IFontDescription() = default;
};

// Whether two descriptions name the same platform font: equal face names (letter case counts),
// escapements, heights, weights and italic flags. Width, quality, underline and strike-out are
// not part of the key.
bool IsSameFontKey(const IFontDescription& a, const IFontDescription& b);

} // namespace Tavro::Graphics
