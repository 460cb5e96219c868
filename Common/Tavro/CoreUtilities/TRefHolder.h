#pragma once

#include <utility>

namespace Tavro {
namespace CoreUtilities {

// Keeps one T by value and destroys it in its virtual destructor. Listed as the first base
// of a class, it makes the T exist before the later bases that are built on a reference to
// it, and outlive them. The constructor arguments are passed on to T's constructor.
// N (0 in every instance) only tells apart two holders of the same T in one class.
template <class T, int N = 0>
class TRefHolder
{
public:
    template <class... TArgs>
    explicit TRefHolder(TArgs&&... args) : m_held(std::forward<TArgs>(args)...)
    {
    }

    TRefHolder(const TRefHolder&) = delete;
    TRefHolder& operator=(const TRefHolder&) = delete;

    virtual ~TRefHolder() = default;

    T& Get() { return m_held; }
    const T& Get() const { return m_held; }

private:
    T m_held;
};

} // namespace CoreUtilities
} // namespace Tavro
