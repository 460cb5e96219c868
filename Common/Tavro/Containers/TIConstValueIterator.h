#pragma once

namespace Tavro::Containers {

// A forward walk over values (the names or the values of an attribute map): First, then
// while not IsEnd use GetValue and call Next. Reset leaves it at its end until the next
// First. An iterator handed out by a Create... operation is deleted by its caller and must
// not outlive, or be used across insertions into or removals from, its container.
template <class T>
class TIConstValueIterator
{
public:
    virtual bool IsEnd() const = 0;
    virtual void Reset() = 0;
    virtual void First() = 0;
    virtual void Next() = 0;
    // The current value; only while not IsEnd.
    virtual T GetValue() const = 0;

    virtual ~TIConstValueIterator() {}
};

} // namespace Tavro::Containers
