#pragma once

#include <list>

#include "Tavro/Containers/TI2WaysIterator.h"
#include "Tavro/Core/TOwnership.h"

namespace Tavro {
namespace Containers {

// TI2WaysIterator over a standard list of TOwnership holders (not owned): Current is the
// object held by the current holder. Starts on the first element (done for an empty list).
template <class T, class TList = std::list<Core::TOwnership<T>*>>
class TStd2WaysIterator : public virtual TI2WaysIterator<T>
{
public:
    explicit TStd2WaysIterator(const TList& list) : m_list(list), m_current(list.begin()) {}

    void First() override { m_current = m_list.begin(); }

    void Last() override
    {
        m_current = m_list.end();
        if (!m_list.empty())
        {
            --m_current;
        }
    }

    void Next() override
    {
        if (m_current != m_list.end())
        {
            ++m_current;
        }
    }

    void Previous() override
    {
        if (m_current == m_list.end())
        {
            return;
        }
        if (m_current == m_list.begin())
        {
            m_current = m_list.end();
        }
        else
        {
            --m_current;
        }
    }

    bool IsDone() const override { return m_current == m_list.end(); }

    T* Current() const override { return (*m_current)->Get(); }

private:
    const TList& m_list;
    typename TList::const_iterator m_current;
};

} // namespace Containers
} // namespace Tavro
