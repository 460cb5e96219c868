#pragma once

#include "Tavro/SkinEngine/ISkinModel.h"

namespace Tavro::SkinEngine {

// The object a model hands out for a name it does not know, seen as TKind: its placeholder
// parameter, curve, surface, string or action (a read-only kind gets the same placeholder);
// null for the kinds without one (collections, descriptions).
template <class TKind>
struct TSkinModelPlaceholder
{
    static TKind* Get(ISkinModel&) { return nullptr; }
};

#define TAVRO_SKIN_MODEL_PLACEHOLDER(TYPE, GETTER)                                                                     \
    template <>                                                                                                        \
    struct TSkinModelPlaceholder<TYPE>                                                                                 \
    {                                                                                                                  \
        static TYPE* Get(ISkinModel& model) { return &model.GETTER(); }                                                \
    };

TAVRO_SKIN_MODEL_PLACEHOLDER(SkinModelTypes::IParamObject, GetUnknownParam)
TAVRO_SKIN_MODEL_PLACEHOLDER(SkinModelTypes::IConstParamObject, GetUnknownParam)
TAVRO_SKIN_MODEL_PLACEHOLDER(SkinModelTypes::ICurveObject, GetUnknownCurve)
TAVRO_SKIN_MODEL_PLACEHOLDER(SkinModelTypes::IConstCurveObject, GetUnknownCurve)
TAVRO_SKIN_MODEL_PLACEHOLDER(SkinModelTypes::ISurfaceObject, GetUnknownSurface)
TAVRO_SKIN_MODEL_PLACEHOLDER(SkinModelTypes::IConstSurfaceObject, GetUnknownSurface)
TAVRO_SKIN_MODEL_PLACEHOLDER(SkinModelTypes::IStringObject, GetUnknownString)
TAVRO_SKIN_MODEL_PLACEHOLDER(SkinModelTypes::IConstStringObject, GetUnknownString)
TAVRO_SKIN_MODEL_PLACEHOLDER(DataModel::Objects::IConstAction, GetUnknownAction)

#undef TAVRO_SKIN_MODEL_PLACEHOLDER

template <class TKind>
struct TSkinModelPlaceholder<const TKind>
{
    static const TKind* Get(ISkinModel& model) { return TSkinModelPlaceholder<TKind>::Get(model); }
};

} // namespace Tavro::SkinEngine
