/*
 * Forwards binding to BindAUParamAdapters, handing it this collection's own vector together with
 * the unit, scope, element, descriptions and first parameter ID.
 */
#include "TavroExt/AUPlugin/CConstAUParamsAdapter.h"

#include "TavroExt/AUPlugin/BindAUParamAdapters.h"

namespace TavroExt::AUPlugin {

void CConstAUParamsAdapter::Bind(AudioUnit unit, AudioUnitScope scope, AudioUnitElement element,
                                 const CAUParamAdapter::CParamInfoVector& descriptions, AudioUnitParameterID first)
{
    BindAUParamAdapters(GetVector(), unit, scope, element, descriptions, first);
}

} // namespace TavroExt::AUPlugin
