/*
 * Registers a run-time class with the Objective-C runtime, records it by name under the lock, and
 * disposes of every recorded class on request.
 */
#include "Tavro/GUI/OSX/CRuntimeClassRegistry.h"

#include "Tavro/Core/CAutoLock.h"

namespace Tavro::GUI {

bool CRuntimeClassRegistry::Register(Class cls)
{
    if (cls == nullptr)
        return false;
    objc_registerClassPair(cls);
    Core::CAutoLock lock(m_lock);
    // A later class with the same name replaces the entry.
    m_classes[Core::CCharString(class_getName(cls))] = cls;
    return true;
}

void CRuntimeClassRegistry::DisposeAll()
{
    Core::CAutoLock lock(m_lock);
    DisposeClasses();
}

} // namespace Tavro::GUI
