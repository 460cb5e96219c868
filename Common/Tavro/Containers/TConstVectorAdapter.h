#pragma once

#include "Tavro/Containers/TIConstVector.h"

#include <cstdint>

namespace Tavro::Containers {

// A read-only view of a range of another vector, each element presented as U through
// TConverter (`static const U& Convert(const T&)`, e.g. TIdentityConverter<T, U>).
// TSourceVector is any vector type with GetCount() and GetAt(int32_t) over T.
//
// The view owns nothing: the source must outlive it. Element i is the source's element
// i + offset. A count of -1 follows the source: the view then ends where the source ends, so
// its count is the source's count less the offset. One virtual call into the source per
// access; no range checks. Thread: that of the source.
template <class T, class U, class TSourceVector, class TConverter>
class TConstVectorAdapter : public virtual TIConstVector<U>
{
public:
    // source must not be null; offset >= 0; count >= 0, or -1 for "to the source's end".
    explicit TConstVectorAdapter(const TSourceVector* source, int32_t offset = 0, int32_t count = -1)
        : m_source(source),
          m_offset(offset),
          m_count(count)
    {
    }


    int32_t GetCount() const override { return m_count != -1 ? m_count : m_source->GetCount() - m_offset; }

    ~TConstVectorAdapter() override {}

    const U& GetAt(int32_t index) const override { return TConverter::Convert(m_source->GetAt(index + m_offset)); }

protected:
    const TSourceVector* m_source;
    int32_t m_offset;
    int32_t m_count;
};

} // namespace Tavro::Containers
