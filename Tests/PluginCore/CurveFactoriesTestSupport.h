#pragma once

// Inputs for building output curve factories as the host adapter does: curve descriptions,
// a value vector of curve functions and a lock that records how it is taken.

#include <atomic>
#include <cstdint>
#include <vector>

#include "Tavro/Containers/TIConstValueVector.h"
#include "Tavro/Core/ILock.h"
#include "Tavro/CoreUtilities/TDynamicCollection.h"
#include "Tavro/DataModel/Objects/CCurveInfo.h"
#include "Tavro/Math/CConstantFunction.h"
#include "Tavro/System/CCriticalSection.h"

namespace Tavro::Tests {

using CCurveInfos =
    CoreUtilities::TDynamicCollection<DataModel::Objects::CCurveInfo, DataModel::Objects::IConstCurveInfo>;

// count curve descriptions named "curve0", "curve1" ...
inline void MakeCurveInfos(CCurveInfos& infos, int32_t count)
{
    infos.GetVector().SetCount(count);
    for (int32_t i = 0; i < count; ++i)
        infos.GetVector().GetAt(i) = DataModel::Objects::CCurveInfo(("curve" + std::to_string(i)).c_str(), "");
}

// Constant functions at the given levels, as a filter's curve values.
class CCurveValues : public Containers::TIConstValueVector<const Math::IFunction&>
{
public:
    explicit CCurveValues(const std::vector<float>& levels)
    {
        for (float level : levels)
            m_functions.emplace_back(level);
    }
    int32_t GetCount() const override { return static_cast<int32_t>(m_functions.size()); }
    const Math::IFunction& GetValue(int32_t index) const override { return m_functions[index]; }

private:
    std::vector<Math::CConstantFunction> m_functions;
};

// A recursive lock that counts how often it was taken and how deep it is held now.
class CCountingLock : public Core::ILock
{
public:
    void Lock() override
    {
        m_section.Lock();
        ++m_locks;
        ++m_depth;
    }
    void Unlock() override
    {
        --m_depth;
        m_section.Unlock();
    }
    int GetLockCount() const { return m_locks.load(); }
    int GetDepth() const { return m_depth.load(); }

private:
    System::CCriticalSection m_section;
    std::atomic<int> m_locks{0};
    std::atomic<int> m_depth{0};
};

} // namespace Tavro::Tests
