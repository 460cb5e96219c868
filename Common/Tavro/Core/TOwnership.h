#pragma once

#include <cstdint>

#include "Tavro/Core/IVoid.h"

namespace Tavro {
namespace Core {

// A pointer with an owned flag: with owned 1 the holder deletes the object (through T's
// virtual destructor) when it is destroyed or when the pointer is replaced; with any other
// value it never deletes. The object may be null. Not copyable (two holders would delete the
// same object); moving hands the object and the flag over and leaves the source empty.
template <class T>
class TOwnership : public virtual IVoid
{
public:
    explicit TOwnership(T* object = nullptr, int32_t owned = 1) : m_object(object), m_owned(owned) {}

    TOwnership(const TOwnership&) = delete;
    TOwnership& operator=(const TOwnership&) = delete;

    TOwnership(TOwnership&& other) noexcept : m_object(other.m_object), m_owned(other.m_owned)
    {
        other.m_object = nullptr;
        other.m_owned = 1;
    }

    TOwnership& operator=(TOwnership&& other) noexcept
    {
        if (this != &other)
        {
            Release();
            m_object = other.m_object;
            m_owned = other.m_owned;
            other.m_object = nullptr;
            other.m_owned = 1;
        }
        return *this;
    }

    ~TOwnership() override { Release(); }

    // ---- access

    const T* Get() const { return m_object; }
    T* Get() { return m_object; }

    const void* GetVoid() const override { return static_cast<const void*>(m_object); }
    void* GetVoid() override { return const_cast<void*>(static_cast<const void*>(m_object)); }

    int32_t GetOwned() const { return m_owned; }

    // Changes only the flag; the held object stays.
    void SetOwned(int32_t owned) { m_owned = owned; }

    // ---- replacement

    // Holds object with the given flag; the previous object is deleted first when it was
    // owned. Setting the object already held keeps it alive whatever the flags.
    void Set(T* object, int32_t owned)
    {
        if (object != m_object && m_owned == 1 && m_object != nullptr)
        {
            delete m_object;
        }
        m_object = object;
        m_owned = owned;
    }

protected:
    void Release()
    {
        if (m_owned == 1 && m_object != nullptr)
        {
            delete m_object;
        }
        m_object = nullptr;
        m_owned = 1;
    }

private:
    T* m_object;
    int32_t m_owned;
};

} // namespace Core
} // namespace Tavro
