#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Tavro::DataModel {

// A const getter of Target without arguments, held without allocating: any
// `TValue (Owner::*)() const` where Owner is Target or one of its bases. C++ does not convert
// a pointer to a member of a virtual base into a pointer to a member of the derived class,
// and the framework's interfaces are combined by virtual inheritance (IEnable's getter is
// IConstEnable::IsEnabled, ICount's is IConstCount::GetCount), so the getter keeps its own
// class and the call converts the object instead. A virtual getter reaches the override.
//
// For an enumeration TValue the getter may also return the enumerator's number as an int, as
// the layout's alignments and orientation do (their setters take ints too). Reading then
// yields the number as an unsigned 32-bit integer (TResult), never an enumerator: a number
// that no enumerator carries (a skin may store any int) is read as it is instead of being
// forced into the enumeration.
template <class Target, class TValue>
class TMemberGetter
{
public:
    // What a call yields: TValue, or for an enumeration its number.
    using TResult = std::conditional_t<std::is_enum_v<TValue>, uint32_t, TValue>;

    template <class Owner>
    TMemberGetter(TValue (Owner::*getter)() const) : m_call(&Call<Owner, TValue>)
    {
        Store(getter);
    }

    template <class Owner, class TEnum = TValue, std::enable_if_t<std::is_enum_v<TEnum>, int> = 0>
    TMemberGetter(int (Owner::*getter)() const) : m_call(&Call<Owner, int>)
    {
        Store(getter);
    }

    TResult operator()(const Target& target) const { return m_call(m_storage, target); }

private:
    template <class TGetter>
    void Store(TGetter getter)
    {
        static_assert(sizeof(getter) <= sizeof(m_storage), "member pointer too large");
        std::memcpy(m_storage, &getter, sizeof(getter));
    }

    template <class Owner, class TReturned>
    static TResult Call(const unsigned char* storage, const Target& target)
    {
        static_assert(std::is_base_of_v<Owner, Target>, "the getter must belong to the target");
        TReturned (Owner::*getter)() const = nullptr;
        std::memcpy(&getter, storage, sizeof(getter));
        return static_cast<TResult>((static_cast<const Owner&>(target).*getter)());
    }

    TResult (*m_call)(const unsigned char*, const Target&);
    // A pointer to a member function is two words on the platforms we build for.
    alignas(void*) unsigned char m_storage[2 * sizeof(void*)] = {};
};

} // namespace Tavro::DataModel
