/*
 * Keeps a platform font in step with the font's own description. Each constructor subscribes
 * m_dirtyCommand to the change event, so any real change marks the font dirty. The const
 * GetPlatformFont then releases the held font and builds a new one. SetPlatformFont and
 * DetachPlatformFont take over or hand off the reference and leave the font clean.
 */
#include "Tavro/Graphics/CFont.h"

#include "Tavro/Graphics/PlatformFont.h"

namespace Tavro::Graphics {

CFont::CFont(CTFontRef font) : m_platformFont(font), m_dirty(false)
{
    // Read before subscribing: reading the font's own description must not mark it dirty.
    ReadPlatformFont(font, *this);
    GetChangedEvent().AddListener(&m_dirtyCommand);
}

CFont::CFont(const IFontDescription& source) : CFontDescription(source)
{
    GetChangedEvent().AddListener(&m_dirtyCommand);
}

CFont::CFont(const CFont& other) : IFontDescription(), IFont(), CFontDescription(other)
{
    GetChangedEvent().AddListener(&m_dirtyCommand);
}

CFont::~CFont()
{
    GetChangedEvent().DetachListener(&m_dirtyCommand);
    if (m_platformFont)
        CFRelease(m_platformFont);
}

CFont& CFont::operator=(const IFont& other)
{
    // Assign copies nothing when other has the same font key, so the font then stays clean.
    Assign(static_cast<const IFontDescription&>(other));
    return *this;
}

CFont& CFont::operator=(const CFont& other)
{
    Assign(static_cast<const CFontDescription&>(other));
    return *this;
}

IFont* CFont::Clone() const
{
    return new CFont(*this);
}

CTFontRef CFont::GetPlatformFont()
{
    return static_cast<const CFont*>(this)->GetPlatformFont();
}

CTFontRef CFont::GetPlatformFont() const
{
    if (m_dirty)
    {
        if (m_platformFont)
            CFRelease(m_platformFont);
        m_platformFont = CreatePlatformFont(*this);
        m_dirty = false;
    }
    return m_platformFont;
}

void CFont::SetPlatformFont(CTFontRef font)
{
    if (m_platformFont)
        CFRelease(m_platformFont);
    m_platformFont = font;
    if (font)
        ReadPlatformFont(font, *this);
    else
        Assign(CFontDescription());
    // Set last, because ReadPlatformFont or Assign above can fire the change event and mark the
    // font dirty again.
    m_dirty = false;
}

CTFontRef CFont::DetachPlatformFont()
{
    CTFontRef font = GetPlatformFont();
    m_platformFont = nullptr;
    // With no font held and not dirty, GetPlatformFont returns null until the description changes.
    m_dirty = false;
    return font;
}

} // namespace Tavro::Graphics
