#pragma once

#include <cstdint>

#include "Tavro/Containers/TIVector.h"

namespace Tavro {
namespace CoreUtilities {

// Owns an array of pointers to concrete objects C and presents them as a vector of their
// interface I (TVectorInterface: TIVector<I> or a face derived from it). Destruction deletes
// every non-null element, then the array. Not synchronised.
template <class C, class I, class TVectorInterface = Containers::TIVector<I>>
class TCollection : public virtual TVectorInterface
{
public:
    // count new elements: copies of array[0 .. count-1], or default objects when array is
    // null. A count below 1 makes an empty collection. Allocates.
    explicit TCollection(int32_t count = 0, const C* array = nullptr)
    {
        Allocate(count);
        for (int32_t i = 0; i < m_count; ++i)
        {
            m_items[i] = array != nullptr ? new C(array[i]) : new C();
        }
    }

    // Takes over items (made with array new; null entries allowed) and its non-null
    // elements (made with new).
    TCollection(C** items, int32_t count) : m_items(items), m_count(count < 0 ? 0 : count) {}

    // As many elements as other, each a default C that copies the other's element with
    // C::CopyFrom; a null element stays null.
    TCollection(const TCollection& other) : TVectorInterface() { CopyItems(other); }

    // Replaces every element by a copy of the other's, as the copy constructor.
    TCollection& operator=(const TCollection& other)
    {
        if (this != &other)
        {
            Free();
            CopyItems(other);
        }
        return *this;
    }

    int32_t GetCount() const override { return m_count; }

    ~TCollection() override { Free(); }

    // 0 <= index < GetCount() and the element not null; not checked.
    const I& GetAt(int32_t index) const override { return *m_items[index]; }
    I& GetAt(int32_t index) override { return *m_items[index]; }

    // The concrete element (null allowed); 0 <= index < GetCount(), not checked.
    C* GetItem(int32_t index) const { return m_items[index]; }

private:
    void Allocate(int32_t count)
    {
        m_count = count < 0 ? 0 : count;
        m_items = new C*[m_count];
    }

    void CopyItems(const TCollection& other)
    {
        Allocate(other.m_count);
        for (int32_t i = 0; i < m_count; ++i)
        {
            m_items[i] = nullptr;
            if (other.m_items[i] != nullptr)
            {
                m_items[i] = new C();
                m_items[i]->CopyFrom(*other.m_items[i]);
            }
        }
    }

    void Free()
    {
        if (m_items != nullptr)
        {
            for (int32_t i = 0; i < m_count; ++i)
            {
                delete m_items[i];
            }
            delete[] m_items;
        }
        m_items = nullptr;
        m_count = 0;
    }

    C** m_items = nullptr;
    int32_t m_count = 0;
};

} // namespace CoreUtilities
} // namespace Tavro
