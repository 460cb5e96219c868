#pragma once

#include "Tavro/Containers/TIConstValueIterator.h"

namespace Tavro::Containers {

// TIConstValueIterator over a standard-library container; the adapter A turns an element into
// the value handed out (for a map: its key's text or its value's text):
//     struct A { static T Get(const typename C::value_type& element); };
// The container must outlive the iterator.
template <class T, class C, class A>
class TStdConstValueIterator : public TIConstValueIterator<T>
{
public:
    // Starts at its end: call First.
    explicit TStdConstValueIterator(const C& container) : m_container(&container), m_current(container.end()) {}

    bool IsEnd() const override { return m_current == m_container->end(); }
    void Reset() override { m_current = m_container->end(); }
    void First() override { m_current = m_container->begin(); }
    void Next() override
    {
        if (m_current != m_container->end())
            ++m_current;
    }
    T GetValue() const override { return A::Get(*m_current); }

private:
    const C* m_container;
    typename C::const_iterator m_current;
};

} // namespace Tavro::Containers
