#pragma once

#include "Tavro/Core/IDestroy.h"

namespace Tavro {
namespace CoreUtilities {

// Gives any object a place in a list of IDestroy pointers: the adapter owns the object and
// deletes it (through T's virtual destructor) when the adapter is destroyed. Null is allowed.
template <class T>
class TDestroyAdapter : public virtual Core::IDestroy
{
public:
    explicit TDestroyAdapter(T* object) : m_object(object) {}

    TDestroyAdapter(const TDestroyAdapter&) = delete;
    TDestroyAdapter& operator=(const TDestroyAdapter&) = delete;

    ~TDestroyAdapter() override
    {
        if (m_object != nullptr)
        {
            delete m_object;
        }
    }

    T* Get() const { return m_object; }

private:
    T* m_object;
};

} // namespace CoreUtilities
} // namespace Tavro
