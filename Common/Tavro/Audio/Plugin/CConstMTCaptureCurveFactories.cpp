#include "Tavro/Audio/Plugin/CConstMTCaptureCurveFactories.h"

#include "Tavro/DataModel/Objects/IConstCurveInfo.h"

namespace Tavro::Audio::Plugin {

CConstMTCaptureCurveFactories::CConstMTCaptureCurveFactories(CCurveInfos& curveInfos, const CCurveValues& curveValues,
                                                             Core::ILock& lock)
{
    const int32_t count = curveInfos.GetCount();
    GetVector().SetCount(count);
    // A filter that reports fewer values than curve infos must not make us read past its
    // value vector: such a curve simply has no function yet.
    const int32_t valueCount = curveValues.GetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        CMTCaptureCurveFactory& factory = GetFactory(i);
        factory.SetInfo(&curveInfos.GetAt(i));
        // No lock yet and no listeners: this only takes the copy.
        if (i < valueCount)
            factory.SetCurve(curveValues.GetValue(i));
        factory.SetLock(&lock);
    }
}

} // namespace Tavro::Audio::Plugin
