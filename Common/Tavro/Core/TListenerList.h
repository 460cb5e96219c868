#pragma once

namespace Tavro {
namespace Core {

// The listener list shared by CEventProvider and TArgEventProvider: a doubly linked list of
// items {listener, busy flag}, walked in insertion order. L is the listener interface.
//
// Items stay valid during a walk: an item removed while any walk is running is only marked
// and skipped; the outermost walk frees the marked items when it ends. So a listener may
// remove itself or any other listener, and add new ones (they are appended and reached by
// the running walk). A listener may even destroy the list's owner: every running walk then
// stops as soon as the call returns, without touching the freed list. One thread per list;
// no lock. Never owns the listeners.
template <class L>
class TListenerList
{
public:
    struct CItem
    {
        L* listener;
        bool busy;
        bool removed;
        CItem* previous;
        CItem* next;
    };

    TListenerList() = default;
    TListenerList(const TListenerList&) = delete;
    TListenerList& operator=(const TListenerList&) = delete;

    ~TListenerList()
    {
        for (CWalk* walk = m_innermostWalk; walk != nullptr; walk = walk->outer)
        {
            walk->alive = false;
        }
        CItem* item = m_first;
        while (item != nullptr)
        {
            CItem* next = item->next;
            delete item;
            item = next;
        }
    }

    // Allocates one item.
    void Add(L* listener)
    {
        CItem* item = new CItem{listener, false, false, m_last, nullptr};
        if (m_last != nullptr)
        {
            m_last->next = item;
        }
        else
        {
            m_first = item;
        }
        m_last = item;
    }

    // Removes every item that holds listener.
    void Remove(const L* listener)
    {
        CItem* item = m_first;
        while (item != nullptr)
        {
            CItem* next = item->next;
            if (!item->removed && item->listener == listener)
            {
                if (m_innermostWalk != nullptr)
                {
                    item->removed = true;
                    m_hasRemoved = true;
                }
                else
                {
                    Unlink(item);
                }
            }
            item = next;
        }
    }

    // Calls call(listener) for every live item that is not busy, in list order. The next
    // item is looked up only after the call returned, so the walk sees the list as the
    // listener left it.
    template <class F>
    void Walk(F&& call)
    {
        CWalk walk{true, m_innermostWalk};
        m_innermostWalk = &walk;
        for (CItem* item = m_first; item != nullptr; item = item->next)
        {
            if (item->busy || item->removed)
            {
                continue;
            }
            item->busy = true;
            call(item->listener);
            if (!walk.alive)
            {
                return;
            }
            item->busy = false;
        }
        m_innermostWalk = walk.outer;
        if (m_innermostWalk == nullptr && m_hasRemoved)
        {
            Purge();
        }
    }

private:
    // One per running walk, on its stack, innermost first.
    struct CWalk
    {
        bool alive;
        CWalk* outer;
    };

    void Unlink(CItem* item)
    {
        if (item->previous != nullptr)
        {
            item->previous->next = item->next;
        }
        else
        {
            m_first = item->next;
        }
        if (item->next != nullptr)
        {
            item->next->previous = item->previous;
        }
        else
        {
            m_last = item->previous;
        }
        delete item;
    }

    void Purge()
    {
        m_hasRemoved = false;
        CItem* item = m_first;
        while (item != nullptr)
        {
            CItem* next = item->next;
            if (item->removed)
            {
                Unlink(item);
            }
            item = next;
        }
    }

    CItem* m_first = nullptr;
    CItem* m_last = nullptr;
    CWalk* m_innermostWalk = nullptr;
    bool m_hasRemoved = false;
};

} // namespace Core
} // namespace Tavro
