/*
 * Saves and restores the values of a skin model's persistent objects through a CState record.
 * GetState fills the record by walking the persistent dictionary twice: first the collection
 * counts, named "<id>.count", then parameter values, clones of curve and surface functions, and
 * texts. Serialize writes these as a version and five lists, and DeSerialize reads the count list
 * only from version 2 records. SetState disables the model and pauses the registered objects,
 * applies the counts, resets every object the record does not name to its default, applies the
 * named values, and only then unpauses and re-enables. The record destroys the curve and surface
 * functions it holds when it is cleared.
 */
#include "Tavro/SkinEngine/Model/CSkinModelState.h"

#include <cmath>
#include <memory>
#include <string>
#include <unordered_set>

#include "Tavro/Containers/TIConstValueIterator.h"
#include "Tavro/DataModel/ICollection.h"
#include "Tavro/DataModel/IDisconnectAndPause.h"
#include "Tavro/DataModel/IProxyValueUpdate.h"
#include "Tavro/DataModel/Objects/IConstCurveInfo.h"
#include "Tavro/DataModel/Objects/IConstParamInfo.h"
#include "Tavro/DataModel/Objects/IConstStringInfo.h"
#include "Tavro/DataModel/TICaptureObject.h"
#include "Tavro/Runtime/IDynamicObject.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"
#include "Tavro/Serialization/TStdContainerDeSerializer.h"
#include "Tavro/Serialization/TStdContainerSerializer.h"
#include "Tavro/SkinEngine/Model/GetTypedObject.h"

namespace Tavro::SkinEngine {

namespace {

using namespace SkinModelTypes;

template <class T>
bool WriteList(Serialization::IWriteDataStream& stream, const char* objectName, const std::vector<T>& list,
               const char* prefix)
{
    // The serializer is given the list's address and the prefix used to name each item in the
    // stream.
    Serialization::TStdContainerSerializer<const std::vector<T>> writer(&list, prefix);
    return stream.WriteObject(objectName, writer);
}

template <class T>
bool ReadList(const Serialization::IReadDataStream& stream, const char* objectName, std::vector<T>& list,
              const char* prefix)
{
    Serialization::TStdContainerDeSerializer<T, std::vector<T>> reader(&list, prefix);
    return stream.ReadObject(objectName, reader);
}

template <class TView>
TView* ViewOf(Runtime::IDynamicObject& object)
{
    // GetObject returns null when the object does not expose the view, so every caller tests the
    // result.
    return static_cast<TView*>(object.GetObject(TView::GUID));
}

// The address of a function handed out by reference, or null. Objects of other
// implementations may hold no function and hand out a reference to nothing; cloning or
// applying through it would crash. The empty asm keeps the optimiser from assuming that the
// address of a reference is never null, which would drop the test.
template <class F>
const F* AddressOf(const F& function)
{
    const F* address = &function;
    asm("" : "+r"(address));
    return address;
}

template <class F, class TObject>
const F* HeldFunction(const TObject& object)
{
    // GetValue hands out a reference; routing it through AddressOf lets callers test it for null.
    return AddressOf<F>(object.GetValue());
}

// The value a stored parameter value applies: a NaN (a damaged or hand-edited record) means
// the parameter's default, an infinity the bound it points to; anything else is left to the
// parameter, which clamps it to its range.
float ApplicableParamValue(const IParamObject& param, float value)
{
    const DataModel::Objects::IConstParamInfo& info = param.GetInfo();
    // Example: NaN gives the default, +inf the maximum, -inf the minimum, and 0.5 is passed
    // through unchanged.
    if (std::isnan(value))
        return info.GetDefaultValue();
    if (std::isinf(value))
        return value > 0.0f ? info.GetMaxValue() : info.GetMinValue();
    return value;
}

// Used by SetState to strip the suffix that GetState appends to collection ids.
constexpr int kCountSuffixLength = 6; // ".count"

} // namespace

// ---- the record ------------------------------------------------------------------------------

CSkinModel::CState::~CState()
{
    // Destroys the curve and surface functions the record still holds.
    Clear();
}

bool CSkinModel::CState::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Version 2 is the layout that includes collectionCountStates.
    const int version = 2;
    bool ok = stream.WriteInt("version", version);
    // Because the call comes before && ok, every list is still written after an earlier failure,
    // and ok reports whether all succeeded.
    ok = WriteList(stream, "paramStates", m_paramStates, "param") && ok;
    ok = WriteList(stream, "curveStates", m_curveStates, "curve") && ok;
    ok = WriteList(stream, "surfaceStates", m_surfaceStates, "surface") && ok;
    ok = WriteList(stream, "stringStates", m_stringStates, "string") && ok;
    ok = WriteList(stream, "collectionCountStates", m_collectionCountStates, "collection") && ok;
    return ok;
}

bool CSkinModel::CState::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // Clearing first destroys a previous record's functions and keeps the lists from being
    // appended to.
    Clear();
    int version = 0;
    // The result is ignored: a stream that leaves version untouched is read as version 0, without
    // the count list.
    stream.ReadInt("version", version);
    bool ok = ReadList(stream, "paramStates", m_paramStates, "param");
    ok = ReadList(stream, "curveStates", m_curveStates, "curve") && ok;
    ok = ReadList(stream, "surfaceStates", m_surfaceStates, "surface") && ok;
    ok = ReadList(stream, "stringStates", m_stringStates, "string") && ok;
    if (version >= 2)
        ok = ReadList(stream, "collectionCountStates", m_collectionCountStates, "collection") && ok;
    return ok;
}

void CSkinModel::CState::Clear()
{
    // The functions of curve and surface items are destroyed explicitly before the lists are
    // emptied.
    for (CCurveState& item : m_curveStates)
        item.DestroyObject();
    for (CSurfaceState& item : m_surfaceStates)
        item.DestroyObject();
    m_paramStates.clear();
    m_curveStates.clear();
    m_surfaceStates.clear();
    m_stringStates.clear();
    m_collectionCountStates.clear();
}

void CSkinModel::CState::AddParamState(const char* name, float value)
{
    m_paramStates.emplace_back(name, value);
}

void CSkinModel::CState::AddCurveState(const char* name, Math::IFunction* function)
{
    // The record takes the function; GetState passes it clones.
    m_curveStates.emplace_back(name, function);
}

void CSkinModel::CState::AddSurfaceState(const char* name, Math::IBinaryFunction* function)
{
    m_surfaceStates.emplace_back(name, function);
}

void CSkinModel::CState::AddStringState(const char* name, const char* text)
{
    m_stringStates.emplace_back(name, text);
}

void CSkinModel::CState::AddCollectionCountState(const char* name, int count)
{
    m_collectionCountStates.emplace_back(name, count);
}

// ---- the model's side ------------------------------------------------------------------------

void CSkinModel::GetState(CState& state) const
{
    // The record is replaced, not appended to.
    state.Clear();
    std::unique_ptr<Containers::TIConstValueIterator<const char*>> ids(m_persistentObjects.NewIdIterator());

    // Counts first, so that a reader can rebuild the items before their values come.
    for (ids->First(); !ids->IsEnd(); ids->Next())
    {
        const char* id = ids->GetValue();
        Runtime::IDynamicObject* object = m_persistentObjects.Find(id);
        // An id whose object cannot be found is skipped.
        if (object == nullptr)
            continue;
        if (auto* collection = ViewOf<DataModel::ICollection>(*object))
        {
            // Example: the collection "items" is recorded as "items.count".
            Core::CCharString name(id);
            name.Append(".count");
            state.AddCollectionCountState(name.GetString(), collection->GetCount());
        }
    }

    for (ids->First(); !ids->IsEnd(); ids->Next())
    {
        const char* id = ids->GetValue();
        Runtime::IDynamicObject* object = m_persistentObjects.Find(id);
        if (object == nullptr)
            continue;
        // The views are tested independently, so one object can be recorded in more than one list.
        if (auto* param = ViewOf<IParamObject>(*object))
            state.AddParamState(id, param->GetValue());
        if (auto* curve = ViewOf<ICurveObject>(*object))
        {
            // A null function address or a failed clone records nothing for the curve.
            if (const Math::IFunction* function = HeldFunction<Math::IFunction>(*curve))
            {
                if (Math::IFunction* clone = function->Clone())
                    state.AddCurveState(id, clone);
            }
        }
        if (auto* surface = ViewOf<ISurfaceObject>(*object))
        {
            if (const Math::IBinaryFunction* function = HeldFunction<Math::IBinaryFunction>(*surface))
            {
                if (Math::IBinaryFunction* clone = function->Clone())
                    state.AddSurfaceState(id, clone);
            }
        }
        if (auto* text = ViewOf<IConstStringObject>(*object))
            state.AddStringState(id, text->GetValue());
    }
}

void CSkinModel::SetState(const CState& state)
{
    // The model stays disabled and the objects stay paused for the whole restore.
    SetEnabled(false);
    for (DataModel::IDisconnectAndPause* object : m_disconnectAndPause)
        object->Pause(true);
    // Proxies update their values before any saved value is applied.
    for (DataModel::IProxyValueUpdate* proxy : m_proxyUpdate)
        proxy->UpdateValue();

    // Counts first: the items they create bring the persistent objects whose values follow.
    for (const CState::CCollectionCountState& item : state.GetCollectionCountStates())
    {
        const Core::CCharString name(item.GetName());
        Core::CCharString id;
        // Example: "items.count" has length 11, so its left 5 characters give "items"; a name of 6
        // characters or fewer leaves id empty.
        if (name.GetLength() > kCountSuffixLength)
            id.AssignLeft(name, name.GetLength() - kCountSuffixLength);
        auto* collection = GetTypedObject<DataModel::ICollection>(m_persistentObjects, id.GetString(), false);
        // SetCount runs only when the count differs, so unchanged collections are left alone.
        if (collection != nullptr && collection->GetCount() != item.GetValue())
            collection->SetCount(item.GetValue());
    }

    // Defaults for whatever the record does not name. The ids are taken first: setting a
    // value may change the dictionary (a count parameter creates or destroys items).
    std::unordered_set<std::string> named;
    // The count names go into the set too, alongside the value names.
    for (const auto& item : state.GetParamStates())
        named.insert(item.GetName());
    for (const auto& item : state.GetCurveStates())
        named.insert(item.GetName());
    for (const auto& item : state.GetSurfaceStates())
        named.insert(item.GetName());
    for (const auto& item : state.GetStringStates())
        named.insert(item.GetName());
    for (const auto& item : state.GetCollectionCountStates())
        named.insert(item.GetName());
    // The unnamed ids are copied to strings before any default is applied, because applying one
    // may change the dictionary.
    std::vector<std::string> unnamed;
    {
        std::unique_ptr<Containers::TIConstValueIterator<const char*>> ids(m_persistentObjects.NewIdIterator());
        for (ids->First(); !ids->IsEnd(); ids->Next())
        {
            if (named.count(ids->GetValue()) == 0)
                unnamed.emplace_back(ids->GetValue());
        }
    }
    for (const std::string& id : unnamed)
    {
        Runtime::IDynamicObject* object = m_persistentObjects.Find(id.c_str());
        // An object destroyed by an earlier default is skipped.
        if (object == nullptr)
            continue;
        // Only parameters, curves and strings are reset here; an unnamed surface keeps its current
        // function.
        if (auto* param = ViewOf<IParamObject>(*object))
            param->SetValue(param->GetInfo().GetDefaultValue());
        if (auto* curve = ViewOf<ICurveObject>(*object))
        {
            // The default curve goes through the same null-address test as held functions.
            if (const Math::IFunction* function = AddressOf<Math::IFunction>(curve->GetInfo().GetDefaultCurve()))
                curve->SetValue(*function);
        }
        if (auto* text = ViewOf<IStringObject>(*object))
            text->SetValue(text->GetInfo().GetDefaultValue());
    }

    for (const auto& item : state.GetParamStates())
    {
        // A name that no longer resolves to a parameter is skipped; the value is sanitised by
        // ApplicableParamValue before it is set.
        if (auto* param = GetTypedObject<IParamObject>(m_persistentObjects, item.GetName(), false))
            param->SetValue(ApplicableParamValue(*param, item.GetValue()));
    }
    for (const auto& item : state.GetCurveStates())
    {
        // Items holding no function are skipped.
        if (item.GetObject() == nullptr)
            continue;
        if (auto* curve = GetTypedObject<ICurveObject>(m_persistentObjects, item.GetName(), false))
            curve->SetValue(*item.GetObject());
    }
    for (const auto& item : state.GetSurfaceStates())
    {
        if (item.GetObject() == nullptr)
            continue;
        if (auto* surface = GetTypedObject<ISurfaceObject>(m_persistentObjects, item.GetName(), false))
            surface->SetValue(*item.GetObject());
    }
    for (const auto& item : state.GetStringStates())
    {
        if (auto* text = GetTypedObject<IStringObject>(m_persistentObjects, item.GetName(), false))
            text->SetValue(item.GetValue());
    }

    // By index: applying values may have registered more objects meanwhile.
    for (size_t i = 0; i < m_disconnectAndPause.size(); ++i)
        m_disconnectAndPause[i]->Pause(false);
    // The model is re-enabled only after every paused object has been resumed.
    SetEnabled(true);
}

} // namespace Tavro::SkinEngine
