#pragma once

#include "Tavro/Containers/TIConstIterator.h"

namespace Tavro::Containers {

// The element of a standard container as it is.
struct TStdElementAccess
{
    template <class E>
    static E& Get(E& element)
    {
        return element;
    }
};

// TIConstIterator over a standard-library container C. The accessor A gives the element to
// hand out from the container's element (the element itself by default; for a map, say, its
// mapped value): struct A { static const T& Get(const typename C::value_type&); }.
template <class T, class C, class A = TStdElementAccess>
class TStdConstIterator : public TIConstIterator<T>
{
public:
    // Starts at its end: call First.
    explicit TStdConstIterator(const C& container) : m_container(&container), m_current(container.end()) {}

    bool IsEnd() const override { return m_current == m_container->end(); }
    void Reset() override { m_current = m_container->end(); }
    void First() override { m_current = m_container->begin(); }
    void Next() override
    {
        if (m_current != m_container->end())
            ++m_current;
    }
    const T& GetCurrent() const override { return A::Get(*m_current); }

private:
    const C* m_container;
    typename C::const_iterator m_current;
};

} // namespace Tavro::Containers
