#pragma once

#include "Tavro/Containers/TConstVectorAdapter.h"
#include "Tavro/Containers/TIVector.h"

#include <cstdint>

namespace Tavro::Containers {

// The writable form of TConstVectorAdapter: the same range of a writable source, each
// element presented as U through TConverter (which also needs `static U& Convert(T&)`).
// Owns nothing; the source must outlive the view.
template <class T, class U, class TSourceVector, class TConverter>
class TVectorAdapter : public TConstVectorAdapter<T, U, TSourceVector, TConverter>, public virtual TIVector<U>
{
    using Base = TConstVectorAdapter<T, U, TSourceVector, TConverter>;

public:
    // source must not be null; offset >= 0; count >= 0, or -1 for "to the source's end".
    explicit TVectorAdapter(TSourceVector* source, int32_t offset = 0, int32_t count = -1)
        : Base(source, offset, count),
          m_writableSource(source)
    {
    }

    ~TVectorAdapter() override {}

    using Base::GetAt;

    U& GetAt(int32_t index) override { return TConverter::Convert(m_writableSource->GetAt(index + this->m_offset)); }

private:
    TSourceVector* m_writableSource;
};

} // namespace Tavro::Containers
