/*
 * Listens to its own change event to mark the platform font as stale. GetPlatformFont then gives
 * back the font it holds under the old key and acquires one under a copy of the current
 * description. The destructor gives back any font still held.
 */
#include "Tavro/Graphics/CSharedFont.h"

#include "Tavro/Graphics/CFontManager.h"

namespace Tavro::Graphics {

CSharedFont::CSharedFont(CFontManager& manager, const IFontDescription& source)
    : CFontDescription(source),
      m_manager(manager)
{
    GetChangedEvent().AddListener(&m_dirtyCommand);
}

CSharedFont::CSharedFont(CFontManager& manager) : m_manager(manager)
{
    GetChangedEvent().AddListener(&m_dirtyCommand);
}

CSharedFont::CSharedFont(const CSharedFont& other)
    : IFontDescription(),
      IFont(),
      CFontDescription(other),
      m_manager(other.m_manager)
{
    GetChangedEvent().AddListener(&m_dirtyCommand);
}

CSharedFont::~CSharedFont()
{
    // Gives the font back before the listener is detached, while the manager reference is still in
    // use.
    GiveBack();
    GetChangedEvent().DetachListener(&m_dirtyCommand);
}

void CSharedFont::Assign(const IFontDescription& source)
{
    CFontDescription::Assign(source);
}

CSharedFont& CSharedFont::operator=(const CSharedFont& other)
{
    Assign(static_cast<const IFontDescription&>(other));
    return *this;
}

IFont* CSharedFont::Clone() const
{
    return new CSharedFont(*this);
}

CTFontRef CSharedFont::GetPlatformFont()
{
    // Forwards to the const version, which does the lazy acquisition through the mutable members.
    return static_cast<const CSharedFont*>(this)->GetPlatformFont();
}

CTFontRef CSharedFont::GetPlatformFont() const
{
    if (m_dirty)
    {
        GiveBack();
        // The key is copied so that the later release uses the description as it was acquired,
        // even if this font has changed since.
        m_acquiredKey = std::make_unique<CFontDescription>(*this);
        m_platformFont = m_manager.Acquire(*m_acquiredKey);
        m_dirty = false;
    }
    return m_platformFont;
}

void CSharedFont::GiveBack() const
{
    if (!m_acquiredKey)
        return;
    m_manager.Release(*m_acquiredKey);
    m_acquiredKey.reset();
    m_platformFont = nullptr;
}

} // namespace Tavro::Graphics
