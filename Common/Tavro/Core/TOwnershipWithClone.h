#pragma once

#include <cstdint>

#include "Tavro/Core/TOwnership.h"

namespace Tavro {
namespace Core {

// A TOwnership whose copies are deep: copying the holder, or handing it an object through
// SetClone, stores a new object made by the held type's own Clone () and owns it. An object
// given to the constructor or to Set is held as it is, with the given flag (so a holder can
// borrow a shared object). T is usually a const function-object interface.
template <class T>
class TOwnershipWithClone : public TOwnership<T>
{
public:
    explicit TOwnershipWithClone(T* object = nullptr, int32_t owned = 1) : TOwnership<T>(object, owned) {}

    TOwnershipWithClone(const TOwnershipWithClone& other) : TOwnership<T>(CloneOf(other.Get()), 1) {}

    TOwnershipWithClone& operator=(const TOwnershipWithClone& other)
    {
        if (this != &other)
        {
            SetClone(other.Get());
        }
        return *this;
    }

    // Holds an owned clone of object (null holds null); the previous object is deleted when
    // it was owned. The clone is made before the old object goes, so object may be the one
    // held now.
    void SetClone(const T* object) { this->Set(CloneOf(object), 1); }

private:
    static T* CloneOf(const T* object) { return object != nullptr ? object->Clone() : nullptr; }
};

} // namespace Core
} // namespace Tavro
