#pragma once

#include "Tavro/Containers/TConstVectorMux.h"
#include "Tavro/Containers/TIVector.h"

#include <cstdint>

namespace Tavro::Containers {

// The writable form of TConstVectorMux over two writable vectors. Owns neither.
template <class T, class TVector>
class TVectorMux : public TConstVectorMux<T, TVector>, public virtual TIVector<T>
{
    using Base = TConstVectorMux<T, TVector>;

public:
    // Neither may be null.
    TVectorMux(TVector* first, TVector* second) : Base(first, second), m_writableFirst(first), m_writableSecond(second)
    {
    }

    ~TVectorMux() override {}

    // Exchanges both the read-only and the writable pair, so the two faces stay in step.
    void Swap() override
    {
        Base::Swap();
        TVector* first = m_writableFirst;
        m_writableFirst = m_writableSecond;
        m_writableSecond = first;
    }

    using Base::GetAt;

    T& GetAt(int32_t index) override
    {
        const int32_t firstCount = m_writableFirst->GetCount();
        return index < firstCount ? m_writableFirst->GetAt(index) : m_writableSecond->GetAt(index - firstCount);
    }

private:
    TVector* m_writableFirst;
    TVector* m_writableSecond;
};

} // namespace Tavro::Containers
