#pragma once

#include "Tavro/Containers/TIConstVector.h"

#include <cstdint>

namespace Tavro::Containers {

// Two vectors seen as one: the elements of the first, then those of the second (the stereo
// build presents its two channels as one list this way). TVector is any vector type with
// GetCount() and GetAt(int32_t) over T. Owns neither vector; both must outlive the mux.
// One virtual call into the underlying vector per access; no range checks.
// Thread: that of the two vectors.
template <class T, class TVector>
class TConstVectorMux : public virtual TIConstVector<T>
{
public:
    // Neither may be null.
    TConstVectorMux(const TVector* first, const TVector* second) : m_first(first), m_second(second) {}


    int32_t GetCount() const override { return m_first->GetCount() + m_second->GetCount(); }

    ~TConstVectorMux() override {}

    // Index i below the first vector's count n is the first's element i, otherwise the
    // second's element i - n.
    const T& GetAt(int32_t index) const override
    {
        const int32_t firstCount = m_first->GetCount();
        return index < firstCount ? m_first->GetAt(index) : m_second->GetAt(index - firstCount);
    }

    // Exchanges the roles of the two vectors.
    virtual void Swap()
    {
        const TVector* first = m_first;
        m_first = m_second;
        m_second = first;
    }

protected:
    const TVector* m_first;
    const TVector* m_second;
};

} // namespace Tavro::Containers
