#pragma once

#include "Tavro/Core/IDirty.h"

namespace Tavro {
namespace Core {

// A plain dirty flag; its initial value is given at construction (layout cells start
// dirty, most other users clean). Fires no event; no lock.
class CDirty : public virtual IDirty
{
public:
    explicit CDirty(bool dirty = false) : m_dirty(dirty) {}

    bool IsDirty() const override { return m_dirty; }
    void ResetDirty() override { m_dirty = false; }

    void SetDirty() { m_dirty = true; }

private:
    bool m_dirty;
};

} // namespace Core
} // namespace Tavro
