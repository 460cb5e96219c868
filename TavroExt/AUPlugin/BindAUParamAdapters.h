#pragma once

#include "TavroExt/AUPlugin/CAUParamAdapter.h"

#include "Tavro/Core/CStepGrowthStrategy.h"
#include "Tavro/Core/TNCDynamicVector.h"

namespace TavroExt::AUPlugin {

// The binding both adapter collections share: the array is resized to one adapter per
// description (a reallocation replaces every adapter with a fresh one; bind each collection
// once) and adapter i is pointed at description i and parameter first + i.
inline void
BindAUParamAdapters(Tavro::Core::TNCDynamicVector<CAUParamAdapter, Tavro::Core::CStepGrowthStrategy>& adapters,
                    AudioUnit unit, AudioUnitScope scope, AudioUnitElement element,
                    const CAUParamAdapter::CParamInfoVector& descriptions, AudioUnitParameterID first)
{
    const int32_t count = descriptions.GetCount();
    adapters.SetCount(count);
    for (int32_t i = 0; i < count; ++i)
        adapters.GetAt(i).Bind(unit, scope, element, &descriptions, i, first + static_cast<AudioUnitParameterID>(i));
}

} // namespace TavroExt::AUPlugin
