/*
 * Takes the list's lock around each change and around DisposeAll, so adapters may be added,
 * removed and disposed of from any thread.
 */
#include "Tavro/GUI/OSX/CRegisteredObjects.h"

#include "Tavro/Core/CAutoLock.h"

namespace Tavro::GUI {

void CRegisteredObjects::Add(IObjectAdapter* object)
{
    Core::CAutoLock lock(m_lock);
    m_objects.push_back(object);
}

void CRegisteredObjects::Remove(IObjectAdapter* object)
{
    Core::CAutoLock lock(m_lock);
    m_objects.remove(object);
}

void CRegisteredObjects::DisposeAll()
{
    Core::CAutoLock lock(m_lock);
    DisposeObjects();
}

} // namespace Tavro::GUI
