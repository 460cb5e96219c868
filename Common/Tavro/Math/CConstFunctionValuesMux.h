#pragma once

#include <cstdint>

#include "Tavro/Containers/TIConstValueVector.h"
#include "Tavro/Math/IFunction.h"

namespace Tavro::Math {

// Two read-only vectors of function objects seen as one: all elements of the first, then
// all of the second. The stereo build presents the output curves of its two mono filters
// (the first filter's first) as those of one filter this way.
//
// Owns neither vector: both must outlive the mux or be replaced (SetVectors) before they
// go; neither may be null. Nothing is cached: every call asks the vectors anew.
// Thread: that of the two vectors; no lock.
class CConstFunctionValuesMux : public Containers::TIConstValueVector<const IFunction&>
{
public:
    using CVector = Containers::TIConstValueVector<const IFunction&>;

    CConstFunctionValuesMux(const CVector* first, const CVector* second) : m_first(first), m_second(second) {}

    // The first vector's count plus the second's.
    int32_t GetCount() const override { return m_first->GetCount() + m_second->GetCount(); }

    ~CConstFunctionValuesMux() override {}

    // With c the first vector's count: its element index when index < c, else the second
    // vector's element index - c. An index at or beyond the total is passed on to the second
    // vector unchecked, whose own rules then apply.
    const IFunction& GetValue(int32_t index) const override
    {
        const int32_t firstCount = m_first->GetCount();
        return index < firstCount ? m_first->GetValue(index) : m_second->GetValue(index - firstCount);
    }

    // Replaces both vectors (neither may be null); counts and elements follow them at once.
    void SetVectors(const CVector* first, const CVector* second)
    {
        m_first = first;
        m_second = second;
    }

private:
    const CVector* m_first;
    const CVector* m_second;
};

} // namespace Tavro::Math
