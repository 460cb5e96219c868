#pragma once

namespace Tavro::Containers {

// A forward walk over elements, read-only: First, then while not IsEnd use GetCurrent and
// call Next. Reset leaves it at its end until the next First. The container must outlive the
// iterator and must not gain or lose elements while it is used.
template <class T>
class TIConstIterator
{
public:
    virtual bool IsEnd() const = 0;
    virtual void Reset() = 0;
    virtual void First() = 0;
    virtual void Next() = 0;
    // The current element; only while not IsEnd.
    virtual const T& GetCurrent() const = 0;

    virtual ~TIConstIterator() {}
};

} // namespace Tavro::Containers
