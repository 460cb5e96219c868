#pragma once

namespace Tavro {
namespace Containers {

// An iterator that walks a list both ways. First and Last position it on an end; Next and
// Previous step; stepping past either end leaves it done until First or Last. Current is
// valid only while not done. An iterator returned by a factory operation is deleted by its
// caller; the list must not change while it is used.
template <class T>
class TI2WaysIterator
{
public:
    virtual void First() = 0;
    virtual void Last() = 0;
    virtual void Next() = 0;
    virtual void Previous() = 0;
    virtual bool IsDone() const = 0;
    virtual T* Current() const = 0;

    virtual ~TI2WaysIterator() = default;
};

} // namespace Containers
} // namespace Tavro
