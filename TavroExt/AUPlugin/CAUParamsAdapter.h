#pragma once

#include "TavroExt/AUPlugin/CAUParamAdapter.h"

#include "Tavro/Containers/TIVector.h"
#include "Tavro/Core/CStepGrowthStrategy.h"
#include "Tavro/Core/TNCDynamicVector.h"
#include "Tavro/CoreUtilities/TDynamicCollection.h"

#include <cstdint>

namespace TavroExt::AUPlugin {

// The writable adapters of an instance's input parameters, one per parameter in identifier
// order, seen as the capture objects that the internals and the GUI set and capture.
// Empty until bound; bound once in the effect's constructor, after which the count never
// changes. Main thread for binding; the adapters themselves are usable from any thread.
class CAUParamsAdapter
    : public Tavro::CoreUtilities::TDynamicCollection<
          CAUParamAdapter, Tavro::DataModel::TICaptureObject<float, Tavro::DataModel::Objects::IConstParamInfo>,
          Tavro::Containers::TIVector<
              Tavro::DataModel::TICaptureObject<float, Tavro::DataModel::Objects::IConstParamInfo>>,
          Tavro::Core::TNCDynamicVector<CAUParamAdapter, Tavro::Core::CStepGrowthStrategy>>
{
public:
    CAUParamsAdapter() = default;
    CAUParamsAdapter(const CAUParamsAdapter&) = delete;
    CAUParamsAdapter& operator=(const CAUParamsAdapter&) = delete;

    // One fresh adapter per description: adapter i reads description i and parameter
    // first + i of (unit, scope, element). `descriptions` is not owned and must outlive the
    // collection. Replaces any adapters bound before (their listeners are lost). Allocates.
    void Bind(AudioUnit unit, AudioUnitScope scope, AudioUnitElement element,
              const CAUParamAdapter::CParamInfoVector& descriptions, AudioUnitParameterID first);

    // The concrete adapter i (0 <= i < GetCount(), not checked), for NotifyValueChanged and
    // the notify-host switch.
    CAUParamAdapter& GetAdapter(int32_t index) { return GetVector().GetAt(index); }
    const CAUParamAdapter& GetAdapter(int32_t index) const { return GetVector().GetAt(index); }
};

} // namespace TavroExt::AUPlugin
