#pragma once

#include <cstdint>

#include "Tavro/Containers/TIValueVector.h"
#include "Tavro/Core/CStepGrowthStrategy.h"
#include "Tavro/Core/TDynamicVector.h"
#include "Tavro/Core/TMemoryCopier.h"

namespace Tavro {
namespace Containers {

// A value vector of const references to T (function objects) over an array of pointers.
// SetValue stores a clone made by the value's own Clone (); the vector owns the clones it
// made and deletes them when they are replaced, dropped by SetCount or when it is destroyed.
// New slots are null: every slot must be set before it is read. Not synchronised.
template <class T>
class TPointersValueVector : public virtual TIValueVector<const T&>
{
public:
    TPointersValueVector() : m_pointers(Core::CStepGrowthStrategy(1)) {}

    TPointersValueVector(const TPointersValueVector&) = delete;
    TPointersValueVector& operator=(const TPointersValueVector&) = delete;

    ~TPointersValueVector() override { SetCount(0); }

    int32_t GetCount() const override { return m_pointers.GetCount(); }

    // 0 <= index < GetCount() and the slot set; not checked.
    const T& GetValue(int32_t index) const override { return *m_pointers.GetAt(index); }

    // Allocates the clone; 0 <= index < GetCount(), not checked.
    void SetValue(int32_t index, const T& value) override
    {
        T* clone = value.Clone();
        T*& slot = m_pointers.GetAt(index);
        delete slot;
        slot = clone;
    }

    // Resizes; the clones beyond the new count are deleted, new slots are null. May allocate.
    void SetCount(int32_t count)
    {
        const int32_t oldCount = m_pointers.GetCount();
        for (int32_t i = count; i < oldCount; ++i)
        {
            delete m_pointers.GetAt(i);
        }
        m_pointers.SetCount(count, count == 0);
        for (int32_t i = oldCount; i < count; ++i)
        {
            m_pointers.GetAt(i) = nullptr;
        }
    }

private:
    Core::TDynamicVector<T*, Core::CStepGrowthStrategy, Core::TMemoryCopier<T*>> m_pointers;
};

} // namespace Containers
} // namespace Tavro
