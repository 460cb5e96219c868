/*
 * Each operation holds the map's lock for its whole body, so finds, inserts and erasures from
 * different threads never overlap; an insert for a view already present leaves the first owner in
 * place.
 */
#include "Tavro/GUI/OSX/CViewAdapterMap.h"

#include "Tavro/Core/CAutoLock.h"

namespace Tavro::GUI {

CWidgetBase* CViewAdapterMap::Find(id view)
{
    Core::CAutoLock lock(m_lock);
    auto found = m_adapters.find(view);
    return found != m_adapters.end() ? found->second : nullptr;
}

void CViewAdapterMap::Insert(id view, CWidgetBase* owner)
{
    Core::CAutoLock lock(m_lock);
    m_adapters.reserve(m_adapters.size() + 1);
    m_adapters.emplace(view, owner);
}

void CViewAdapterMap::Erase(id view)
{
    Core::CAutoLock lock(m_lock);
    m_adapters.erase(view);
}

} // namespace Tavro::GUI
