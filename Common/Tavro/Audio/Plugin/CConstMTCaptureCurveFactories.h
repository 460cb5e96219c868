#pragma once

#include "Tavro/Audio/Plugin/CMTCaptureCurveFactory.h"
#include "Tavro/Containers/TIConstValueVector.h"
#include "Tavro/Containers/TIVector.h"
#include "Tavro/CoreUtilities/TDynamicCollection.h"

namespace Tavro::Audio::Plugin {

// One thread-safe curve factory per output curve of a filter, in curve order, all sharing one
// lock. The GUI sees the factories read-only (IConstCaptureCurveFactory); the publisher
// reaches the concrete factories through GetFactory. The count never changes after
// construction (0 for a filter without output curves).
//
// Built and destroyed on the host's main thread by the host adapter; afterwards the factories
// are used as CMTCaptureCurveFactory describes.
class CConstMTCaptureCurveFactories
    : public CoreUtilities::TDynamicCollection<CMTCaptureCurveFactory, DataModel::Objects::IConstCaptureCurveFactory>
{
public:
    using CCurveInfos = Containers::TIVector<DataModel::Objects::IConstCurveInfo>;
    using CCurveValues = Containers::TIConstValueVector<const Math::IFunction&>;

    // One factory per curve info: its info, a copy of the matching curve value (a curve
    // without a value keeps none) and `lock`, which must outlive the collection.
    // Allocates.
    CConstMTCaptureCurveFactories(CCurveInfos& curveInfos, const CCurveValues& curveValues, Core::ILock& lock);
    CConstMTCaptureCurveFactories(const CConstMTCaptureCurveFactories&) = delete;
    CConstMTCaptureCurveFactories& operator=(const CConstMTCaptureCurveFactories&) = delete;
    ~CConstMTCaptureCurveFactories() override = default;

    // 0 <= index < GetCount(); not checked.
    CMTCaptureCurveFactory& GetFactory(int32_t index) { return GetVector().GetAt(index); }
    const CMTCaptureCurveFactory& GetFactory(int32_t index) const { return GetVector().GetAt(index); }
};

} // namespace Tavro::Audio::Plugin
