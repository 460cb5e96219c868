#pragma once

#include "Tavro/Core/IRefreshTime.h"
#include "Tavro/Core/IValueChangedEventProvider.h"
#include "Tavro/DataModel/ICollection.h"
#include "Tavro/DataModel/IConstCollection.h"
#include "Tavro/DataModel/Objects/IConstAction.h"
#include "Tavro/DataModel/Objects/IConstParamInfo.h"
#include "Tavro/DataModel/TICaptureObject.h"
#include "Tavro/Runtime/IDynamicObject.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Language/ISkinDynamicObjectsDictionary.h"

namespace Tavro::SkinEngine {

// The word a lookup message uses for each kind of model object; the interface id is the
// interface's own GUID.
template <class TKind>
struct TSkinModelKind;

#define TAVRO_SKIN_MODEL_KIND(TYPE, WORD)                                                                              \
    template <>                                                                                                        \
    struct TSkinModelKind<TYPE>                                                                                        \
    {                                                                                                                  \
        static constexpr const char* Word = WORD;                                                                      \
    };

TAVRO_SKIN_MODEL_KIND(SkinModelTypes::IParamObject, "parameter")
TAVRO_SKIN_MODEL_KIND(SkinModelTypes::IConstParamObject, "read only parameter")
TAVRO_SKIN_MODEL_KIND(SkinModelTypes::ICurveObject, "curve")
TAVRO_SKIN_MODEL_KIND(SkinModelTypes::IConstCurveObject, "read only curve")
TAVRO_SKIN_MODEL_KIND(SkinModelTypes::ISurfaceObject, "surface")
TAVRO_SKIN_MODEL_KIND(SkinModelTypes::IConstSurfaceObject, "read only surface")
TAVRO_SKIN_MODEL_KIND(SkinModelTypes::IStringObject, "string")
TAVRO_SKIN_MODEL_KIND(SkinModelTypes::IConstStringObject, "read only string")
TAVRO_SKIN_MODEL_KIND(DataModel::ICollection, "collection")
TAVRO_SKIN_MODEL_KIND(DataModel::IConstCollection, "read only collection")
TAVRO_SKIN_MODEL_KIND(DataModel::Objects::IConstAction, "action")
TAVRO_SKIN_MODEL_KIND(DataModel::Objects::IConstParamInfo, "parameter info")

#undef TAVRO_SKIN_MODEL_KIND

// A read-only view of a kind is looked up and reported as that kind.
template <class TKind>
struct TSkinModelKind<const TKind> : TSkinModelKind<TKind>
{
};

// Logs the failed lookup of id as an error, when the dictionary has a log and report is set:
// kindWord null means the id is unknown, otherwise the object is of another kind.
void ReportTypedLookupFailure(const ISkinDynamicObjectsDictionary& dictionary, const char* id, const char* kindWord,
                              bool report);

// The object registered under id, seen as TKind, or null (logged as above) when id is
// unknown or the object does not offer TKind. An empty id is looked up like any other; a null
// id answers null silently.
template <class TKind>
TKind* GetTypedObject(ISkinDynamicObjectsDictionary& dictionary, const char* id, bool report)
{
    if (id == nullptr)
        return nullptr;
    Runtime::IDynamicObject* object = dictionary.Find(id);
    if (object == nullptr)
    {
        ReportTypedLookupFailure(dictionary, id, nullptr, report);
        return nullptr;
    }
    TKind* view = static_cast<TKind*>(object->GetObject(TKind::GUID));
    if (view == nullptr)
        ReportTypedLookupFailure(dictionary, id, TSkinModelKind<TKind>::Word, report);
    return view;
}

} // namespace Tavro::SkinEngine
