#pragma once

#include "Tavro/Containers/TIIterator.h"
#include "Tavro/Containers/TStdConstIterator.h"

namespace Tavro::Containers {

// TIIterator over a standard-library container C, with writable access to its elements
// (see TStdConstIterator for the accessor A, which here also takes a writable element).
template <class T, class C, class A = TStdElementAccess>
class TStdIterator : public TIIterator<T>
{
public:
    // Starts at its end: call First.
    explicit TStdIterator(C& container) : m_container(&container), m_current(container.end()) {}

    bool IsEnd() const override { return m_current == m_container->end(); }
    void Reset() override { m_current = m_container->end(); }
    void First() override { m_current = m_container->begin(); }
    void Next() override
    {
        if (m_current != m_container->end())
            ++m_current;
    }
    const T& GetCurrent() const override { return A::Get(*m_current); }
    T& GetCurrent() override { return A::Get(*m_current); }

private:
    C* m_container;
    typename C::iterator m_current;
};

} // namespace Tavro::Containers
