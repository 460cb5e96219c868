/*
 * Stores the nine font values and fires the change event only when a setter or Assign really
 * alters something. Setters compare field by field through Change. Assign compares just the font
 * key (face, escapement, height, weight, italic); when that differs, it copies all nine values and
 * fires once. Copying through CopyValues never fires, so construction and copies stay silent.
 */
#include "Tavro/Graphics/CFontDescription.h"

#include <cmath>
#include <cstring>

namespace Tavro::Graphics {

namespace {

// Stores value and reports whether it changed.
template <class T>
bool Change(T& field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

bool IsSameFontKey(const IFontDescription& a, const IFontDescription& b)
{
    // Width, quality, underline and strike-out are not part of the key. Faces compare byte for
    // byte, so "Serif" and "serif" are different keys, and escapements are compared exactly.
    return std::strcmp(a.GetFaceName(), b.GetFaceName()) == 0 && a.GetEscapement() == b.GetEscapement() &&
           a.GetHeight() == b.GetHeight() && a.GetWeight() == b.GetWeight() && a.IsItalic() == b.IsItalic();
}

CFontDescription::CFontDescription(const CFontDescription& other) : IFontDescription(other)
{
    // A direct copy: unlike Assign, it also takes width, quality, underline and strike-out when
    // the keys already match.
    CopyValues(other);
}

CFontDescription::CFontDescription(const IFontDescription& source)
{
    Assign(source);
}

void CFontDescription::SetFaceName(const char* faceName)
{
    if (m_faceName.Equals(faceName))
        return;
    m_faceName = faceName ? faceName : "";
    NotifyChanged();
}

const char* CFontDescription::GetFaceName() const
{
    return m_faceName.GetString();
}

void CFontDescription::SetWidth(int width)
{
    if (Change(m_width, width))
        NotifyChanged();
}

int CFontDescription::GetWidth() const
{
    return m_width;
}

void CFontDescription::SetHeight(int height)
{
    if (Change(m_height, height))
        NotifyChanged();
}

int CFontDescription::GetHeight() const
{
    return m_height;
}

void CFontDescription::SetQuality(int quality)
{
    if (Change(m_quality, quality))
        NotifyChanged();
}

int CFontDescription::GetQuality() const
{
    return m_quality;
}

void CFontDescription::SetWeight(int weight)
{
    if (Change(m_weight, weight))
        NotifyChanged();
}

int CFontDescription::GetWeight() const
{
    return m_weight;
}

void CFontDescription::SetItalic(bool italic)
{
    if (Change(m_italic, italic))
        NotifyChanged();
}

bool CFontDescription::IsItalic() const
{
    return m_italic;
}

void CFontDescription::SetUnderline(bool underline)
{
    if (Change(m_underline, underline))
        NotifyChanged();
}

bool CFontDescription::IsUnderline() const
{
    return m_underline;
}

void CFontDescription::SetStrikeOut(bool strikeOut)
{
    if (Change(m_strikeOut, strikeOut))
        NotifyChanged();
}

bool CFontDescription::IsStrikeOut() const
{
    return m_strikeOut;
}

void CFontDescription::SetEscapement(float degrees)
{
    // NaN never equals itself, so without this return Change would store it and fire the event on
    // every call.
    if (std::isnan(degrees))
        return;
    if (Change(m_escapement, degrees))
        NotifyChanged();
}

float CFontDescription::GetEscapement() const
{
    return m_escapement;
}

void CFontDescription::Assign(const IFontDescription& source)
{
    // A source that differs only in width, quality, underline or strike-out is ignored. For
    // example, a source with underline true and otherwise the same key leaves m_underline false
    // and fires nothing.
    if (IsSameFontKey(*this, source))
        return;
    CopyValues(source);
    NotifyChanged();
}

void CFontDescription::Assign(const CFontDescription& source)
{
    // Goes through the IFontDescription overload so both overloads compare the same key.
    Assign(static_cast<const IFontDescription&>(source));
}

void CFontDescription::CopyValues(const IFontDescription& source)
{
    // Plain field stores, so no setter fires for each value; Assign notifies once afterwards.
    m_escapement = source.GetEscapement();
    m_faceName = source.GetFaceName();
    m_height = source.GetHeight();
    m_italic = source.IsItalic();
    m_quality = source.GetQuality();
    m_strikeOut = source.IsStrikeOut();
    m_underline = source.IsUnderline();
    m_weight = source.GetWeight();
    m_width = source.GetWidth();
}

} // namespace Tavro::Graphics
