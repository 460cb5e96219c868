#pragma once

#include "Tavro/System/CCriticalSection.h"

namespace Tavro {
namespace System {

// A critical section with one bool that its users read and write only while holding the
// section (lock it, typically with a CAutoLock, then use m_value directly).
class CLockableBool : public CCriticalSection
{
public:
    explicit CLockableBool(bool value = false) : m_value(value) {}

    bool m_value;
};

} // namespace System
} // namespace Tavro
