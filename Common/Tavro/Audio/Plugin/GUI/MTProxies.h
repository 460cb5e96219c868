#pragma once

#include "Tavro/Audio/Plugin/GUI/CParamFloatValueHolder.h"
#include "Tavro/Audio/Plugin/GUI/CStringValueHolder.h"
#include "Tavro/Audio/Plugin/GUI/TCaptureValueMTProxy.h"
#include "Tavro/Audio/Plugin/GUI/TObjectMTProxy.h"
#include "Tavro/DataModel/Objects/IConstCurveInfo.h"
#include "Tavro/DataModel/Objects/IConstParamInfo.h"
#include "Tavro/DataModel/Objects/IConstStringInfo.h"
#include "Tavro/DataModel/Objects/IConstSurfaceInfo.h"
#include "Tavro/DataModel/TICaptureObject.h"
#include "Tavro/Math/IBinaryFunction.h"
#include "Tavro/Math/IFunction.h"
#include "Tavro/SkinEngine/ISkinModel.h"

namespace Tavro::Audio::Plugin {

// The eight thread-marshalling proxies the plug-in GUI creates (instantiated once, in
// MTProxies.cpp): read-only and writable, for parameters, texts, curves and surfaces.
namespace MTProxies {
namespace Types = SkinEngine::SkinModelTypes;
using DataModel::Objects::IConstCurveInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::IConstStringInfo;
using DataModel::Objects::IConstSurfaceInfo;

using CConstParam = TConstCaptureValueMTProxy<Types::IConstParamObject, IConstParamInfo, float, CParamFloatValueHolder>;
using CParam =
    TCaptureValueMTProxy<Types::IParamObject, Types::IConstParamObject, IConstParamInfo, float, CParamFloatValueHolder>;
using CConstString =
    TConstCaptureValueMTProxy<Types::IConstStringObject, IConstStringInfo, const char*, CStringValueHolder>;
using CString = TCaptureValueMTProxy<Types::IStringObject, Types::IConstStringObject, IConstStringInfo, const char*,
                                     CStringValueHolder>;
using CConstCurve = TConstObjectMTProxy<Types::IConstCurveObject, IConstCurveInfo, Math::IFunction>;
using CCurve = TObjectMTProxy<Types::ICurveObject, Types::IConstCurveObject, IConstCurveInfo, Math::IFunction>;
using CConstSurface = TConstObjectMTProxy<Types::IConstSurfaceObject, IConstSurfaceInfo, Math::IBinaryFunction>;
using CSurface =
    TObjectMTProxy<Types::ISurfaceObject, Types::IConstSurfaceObject, IConstSurfaceInfo, Math::IBinaryFunction>;
} // namespace MTProxies

} // namespace Tavro::Audio::Plugin
