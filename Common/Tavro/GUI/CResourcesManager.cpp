/*
 * Holds the process-wide resources singleton: clearing its picture cache and named table, wrapping
 * system cursors and handing out the shared font manager.
 */
#include "Tavro/GUI/CResourcesManager.h"

#include "Tavro/GUI/OSX/CCursor.h"
#include "Tavro/GUI/OSX/GUIUtils.h"
#include "Tavro/Graphics/CFontManager.h"

namespace Tavro::GUI {

CResourcesManager& CResourcesManager::GetInstance()
{
    static CResourcesManager instance;
    return instance;
}

CResourcesManager::~CResourcesManager()
{
    // all true releases every cached picture before the members themselves are destroyed.
    Clear(true);
}

void CResourcesManager::Clear(bool all)
{
    m_pictureCache.ReleaseResources(all);
    // Runs whatever the flag, so even a partial Clear empties the named table.
    m_namedResources.clear();
}

CCursor* CResourcesManager::CreateCursor(int kind)
{
    void* native = GetSystemCursor(kind);
    // A kind for which the platform gives no cursor yields null rather than a cursor wrapping
    // nothing.
    return native != nullptr ? new CCursor(native) : nullptr;
}

ICursor* CResourcesManager::CreateDefaultCursor()
{
    return CreateCursor(0);
}

CCursor* CResourcesManager::CreateCursorByName(const char* /*name*/)
{
    return nullptr;
}

Graphics::CFontManager& CResourcesManager::GetFontManager()
{
    return Graphics::GetSharedFontManager();
}

} // namespace Tavro::GUI
