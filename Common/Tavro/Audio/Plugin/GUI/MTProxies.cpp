/*
 * Explicitly instantiates the eight proxy templates aliased in MTProxies.h, so their code is
 * emitted in this translation unit. Each kind comes as a read-only proxy on its const face and a
 * writable proxy that also names that const face.
 */
#include "Tavro/Audio/Plugin/GUI/MTProxies.h"

namespace Tavro::Audio::Plugin {

// Parameters carry a float, kept in a CParamFloatValueHolder.
template class TConstCaptureValueMTProxy<SkinEngine::SkinModelTypes::IConstParamObject,
                                         DataModel::Objects::IConstParamInfo, float, CParamFloatValueHolder>;
template class TCaptureValueMTProxy<SkinEngine::SkinModelTypes::IParamObject,
                                    SkinEngine::SkinModelTypes::IConstParamObject, DataModel::Objects::IConstParamInfo,
                                    float, CParamFloatValueHolder>;
// Texts carry const char* and are kept in a CStringValueHolder, whose own lock guards the stored
// copy.
template class TConstCaptureValueMTProxy<SkinEngine::SkinModelTypes::IConstStringObject,
                                         DataModel::Objects::IConstStringInfo, const char*, CStringValueHolder>;
template class TCaptureValueMTProxy<SkinEngine::SkinModelTypes::IStringObject,
                                    SkinEngine::SkinModelTypes::IConstStringObject,
                                    DataModel::Objects::IConstStringInfo, const char*, CStringValueHolder>;
// Curves and surfaces use the object proxies, which take no value holder; they expose
// Math::IFunction and Math::IBinaryFunction respectively.
template class TConstObjectMTProxy<SkinEngine::SkinModelTypes::IConstCurveObject, DataModel::Objects::IConstCurveInfo,
                                   Math::IFunction>;
template class TObjectMTProxy<SkinEngine::SkinModelTypes::ICurveObject, SkinEngine::SkinModelTypes::IConstCurveObject,
                              DataModel::Objects::IConstCurveInfo, Math::IFunction>;
template class TConstObjectMTProxy<SkinEngine::SkinModelTypes::IConstSurfaceObject,
                                   DataModel::Objects::IConstSurfaceInfo, Math::IBinaryFunction>;
template class TObjectMTProxy<SkinEngine::SkinModelTypes::ISurfaceObject,
                              SkinEngine::SkinModelTypes::IConstSurfaceObject, DataModel::Objects::IConstSurfaceInfo,
                              Math::IBinaryFunction>;

} // namespace Tavro::Audio::Plugin
