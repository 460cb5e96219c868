#pragma once

#include <utility>

namespace Tavro {
namespace CoreUtilities {

// Keeps one T by value where a polymorphic, deletable object is expected: the virtual
// destructor destroys the T. The constructor arguments are passed on to T's constructor.
// N (0 in every instance) only tells apart two holders of the same T in one class.
template <class T, int N = 0>
class THolder
{
public:
    template <class... TArgs>
    explicit THolder(TArgs&&... args) : m_held(std::forward<TArgs>(args)...)
    {
    }

    THolder(const THolder&) = delete;
    THolder& operator=(const THolder&) = delete;

    virtual ~THolder() = default;

    T& Get() { return m_held; }
    const T& Get() const { return m_held; }

private:
    T m_held;
};

} // namespace CoreUtilities
} // namespace Tavro
