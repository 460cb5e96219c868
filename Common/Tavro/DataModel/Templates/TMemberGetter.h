#pragma once

#include <cstring>
#include <type_traits>

namespace Tavro::DataModel {

// A const getter of Target without arguments, held without allocating: any
// `TValue (Owner::*)() const` where Owner is Target or one of its bases. C++ does not convert
// a pointer to a member of a virtual base into a pointer to a member of the derived class,
// and the framework's interfaces are combined by virtual inheritance (IEnable's getter is
// IConstEnable::IsEnabled, ICount's is IConstCount::GetCount), so the getter keeps its own
// class and the call converts the object instead. A virtual getter reaches the override.
template <class Target, class TValue>
class TMemberGetter
{
public:
    template <class Owner>
    TMemberGetter(TValue (Owner::*getter)() const) : m_call(&Call<Owner>)
    {
        static_assert(std::is_base_of_v<Owner, Target>, "the getter must belong to the target");
        static_assert(sizeof(getter) <= sizeof(m_storage), "member pointer too large");
        std::memcpy(m_storage, &getter, sizeof(getter));
    }

    TValue operator()(const Target& target) const { return m_call(m_storage, target); }

private:
    template <class Owner>
    static TValue Call(const unsigned char* storage, const Target& target)
    {
        TValue (Owner::*getter)() const = nullptr;
        std::memcpy(&getter, storage, sizeof(getter));
        return (static_cast<const Owner&>(target).*getter)();
    }

    TValue (*m_call)(const unsigned char*, const Target&);
    // A pointer to a member function is two words on the platforms we build for.
    alignas(void*) unsigned char m_storage[2 * sizeof(void*)] = {};
};

} // namespace Tavro::DataModel
