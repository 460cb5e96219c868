#pragma once

#include "TavroExt/AUPlugin/CAUParamAdapter.h"

#include "Tavro/Containers/TIVector.h"
#include "Tavro/Core/CStepGrowthStrategy.h"
#include "Tavro/Core/TNCDynamicVector.h"
#include "Tavro/CoreUtilities/TDynamicCollection.h"
#include "Tavro/DataModel/TIConstCaptureObject.h"

#include <cstdint>

namespace TavroExt::AUPlugin {

// The adapters of an instance's output parameters, seen read-only by the GUI: the filter
// writes them through the output publication (which reaches the adapters themselves through
// GetAdapter). Empty until bound; bound once in the effect's constructor. Main thread for
// binding; the adapters are usable from any thread.
class CConstAUParamsAdapter
    : public Tavro::CoreUtilities::TDynamicCollection<
          CAUParamAdapter, Tavro::DataModel::TIConstCaptureObject<float, Tavro::DataModel::Objects::IConstParamInfo>,
          Tavro::Containers::TIVector<
              Tavro::DataModel::TIConstCaptureObject<float, Tavro::DataModel::Objects::IConstParamInfo>>,
          Tavro::Core::TNCDynamicVector<CAUParamAdapter, Tavro::Core::CStepGrowthStrategy>>
{
public:
    CConstAUParamsAdapter() = default;
    CConstAUParamsAdapter(const CConstAUParamsAdapter&) = delete;
    CConstAUParamsAdapter& operator=(const CConstAUParamsAdapter&) = delete;

    // As CAUParamsAdapter::Bind: adapter i reads description i and parameter first + i.
    // The effect binds its outputs with first = the number of input parameters. Allocates.
    void Bind(AudioUnit unit, AudioUnitScope scope, AudioUnitElement element,
              const CAUParamAdapter::CParamInfoVector& descriptions, AudioUnitParameterID first);

    // The concrete adapter i (0 <= i < GetCount(), not checked).
    CAUParamAdapter& GetAdapter(int32_t index) { return GetVector().GetAt(index); }
    const CAUParamAdapter& GetAdapter(int32_t index) const { return GetVector().GetAt(index); }
};

} // namespace TavroExt::AUPlugin
