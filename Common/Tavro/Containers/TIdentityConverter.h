#pragma once

namespace Tavro::Containers {

// Element converter of the vector adapters: presents a T as its base U, without copying.
template <class T, class U>
class TIdentityConverter
{
public:
    static const U& Convert(const T& item) { return item; }
    static U& Convert(T& item) { return item; }
};

} // namespace Tavro::Containers
