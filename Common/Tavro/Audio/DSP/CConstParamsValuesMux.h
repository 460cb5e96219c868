#pragma once

#include "Tavro/Containers/TIConstValueVector.h"

#include <cstdint>

namespace Tavro::Audio::DSP {

// Two read-only value vectors seen as one: all values of the first, then all of the second.
// The stereo build presents the output values of its left and right filters this way.
//
// Owns neither vector: both must outlive the mux or be replaced (SetVectors) before they go;
// neither may be null. Nothing is cached, so a vector that changes its count is followed at
// once. No lock, no allocation: the thread of the two vectors.
class CConstParamsValuesMux : public virtual Containers::TIConstValueVector<float>
{
public:
    using CVector = Containers::TIConstValueVector<float>;

    CConstParamsValuesMux(const CVector* first, const CVector* second) : m_first(first), m_second(second) {}

    // The first vector's count plus the second's, read at each call.
    int32_t GetCount() const override { return m_first->GetCount() + m_second->GetCount(); }

    // Does not touch the two vectors.
    ~CConstParamsValuesMux() override = default;

    // With c the first vector's count: its value `index` when index < c, else the second
    // vector's value index - c (whose own rules apply to an index beyond its count).
    float GetValue(int32_t index) const override
    {
        const int32_t firstCount = m_first->GetCount();
        return index < firstCount ? m_first->GetValue(index) : m_second->GetValue(index - firstCount);
    }

    // Re-binds both vectors (neither may be null).
    void SetVectors(const CVector* first, const CVector* second)
    {
        m_first = first;
        m_second = second;
    }

private:
    const CVector* m_first;
    const CVector* m_second;
};

} // namespace Tavro::Audio::DSP
