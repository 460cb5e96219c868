#pragma once

#include "Tavro/Containers/TIConstVector.h"
#include "Tavro/Containers/TIVector.h"
#include "Tavro/Core/CStepGrowthStrategy.h"
#include "Tavro/Core/TDynamicVector.h"
#include "Tavro/Core/TEqualOperatorCopier.h"

#include <cstdint>

namespace Tavro::CoreUtilities {

// Owns an array of concrete objects C and presents it as a vector of their interface I.
// TVectorInterface is the vector face that is implemented (TIVector<I> or an interface
// derived from it); TOwnedVector is the owned array: a TDynamicVector over C with
// CStepGrowthStrategy and TEqualOperatorCopier (elements survive a resize), or a
// TNCDynamicVector over C with CStepGrowthStrategy. It is built with step 1.
//
// The owner changes the count through GetVector().SetCount(); new elements are
// default-constructed C. Destruction destroys every element.
// Not synchronised: one thread at a time (the owner's).
template <class C, class I, class TVectorInterface = Containers::TIVector<I>,
          class TOwnedVector = Core::TDynamicVector<C, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier<C>>>
class TDynamicCollection : public virtual TVectorInterface
{
public:
    // Empty. Does not allocate.
    TDynamicCollection() : m_vector(Core::CStepGrowthStrategy(1)) {}

    // `count` default-constructed elements (count >= 0). Allocates.
    explicit TDynamicCollection(int32_t count) : m_vector(Core::CStepGrowthStrategy(1)) { m_vector.SetCount(count); }

    // The same count as `other`, each element assigned from the other's in index order.
    // Allocates.
    TDynamicCollection(const TDynamicCollection& other) : m_vector(Core::CStepGrowthStrategy(1))
    {
        const int32_t count = other.m_vector.GetCount();
        m_vector.SetCount(count);
        for (int32_t i = 0; i < count; ++i)
            m_vector.GetAt(i) = other.m_vector.GetAt(i);
    }

    TDynamicCollection& operator=(const TDynamicCollection&) = delete;

    // ------------------------------------------------------------------------------------
    int32_t GetCount() const override { return m_vector.GetCount(); }

    ~TDynamicCollection() override {}

    // 0 <= index < GetCount(); not checked.
    const I& GetAt(int32_t index) const override { return m_vector.GetAt(index); }
    I& GetAt(int32_t index) override { return m_vector.GetAt(index); }

    // ------------------------------------------------------------------------------------
    // Resizes to the source's count and sets element i to a C built from the source's
    // element i (so C needs a constructor from `const TSourceItem&`), in index order.
    // Does not shrink the storage. May allocate.
    template <class TSourceItem>
    void CopyFrom(const Containers::TIConstVector<TSourceItem>& source)
    {
        const int32_t count = source.GetCount();
        m_vector.SetCount(count);
        for (int32_t i = 0; i < count; ++i)
            m_vector.GetAt(i) = C(source.GetAt(i));
    }

    // The owned array, for resizing and for access to the concrete objects.
    TOwnedVector& GetVector() { return m_vector; }
    const TOwnedVector& GetVector() const { return m_vector; }

private:
    TOwnedVector m_vector;
};

} // namespace Tavro::CoreUtilities
