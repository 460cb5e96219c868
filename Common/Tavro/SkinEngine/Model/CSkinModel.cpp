/*
 * Holds a skin's model objects. Each object is registered under a string id in m_objects as a
 * dynamic object carrying views of its interfaces, optionally with description and value
 * sub-objects under suffixed ids. Ownership handed over becomes a destroy adapter in m_destroy,
 * while m_disconnect, m_disconnectAndPause and m_proxyUpdate list objects for teardown or proxy
 * refresh. Ids can also be entered in m_exposedObjects and m_persistentObjects, which hold the
 * same dynamic objects found in m_objects; the change events of persistent objects drive the
 * state-changed events. Teardown runs Dispose, which disconnects objects and empties the lists,
 * then Clear, which empties the dictionaries and deletes the owned objects newest first.
 */
#include "Tavro/SkinEngine/Model/CSkinModel.h"

#include <algorithm>
#include <cfloat>
#include <memory>
#include <type_traits>

#include "Tavro/Containers/TIIterator.h"
#include "Tavro/Core/IRefreshTime.h"
#include "Tavro/Core/TOwnership.h"
#include "Tavro/CoreUtilities/TDestroyAdapter.h"
#include "Tavro/DataModel/ICollection.h"
#include "Tavro/DataModel/IDisconnectAndPause.h"
#include "Tavro/DataModel/IProxyValueUpdate.h"
#include "Tavro/DataModel/Objects/IParamInfo.h"
#include "Tavro/DataModel/TICaptureObjectTimerProxy.h"
#include "Tavro/DataModel/Templates/TCaptureValueWrapper.h"
#include "Tavro/DataModel/Templates/TConstCaptureValueWrapper.h"
#include "Tavro/Runtime/CDynamicObject.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"
#include "Tavro/SkinEngine/Model/CSkinModelState.h"

namespace Tavro::SkinEngine {

using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::IParamInfo;
using SkinModelTypes::IConstParamObject;
using SkinModelTypes::IParamObject;

namespace {

// Adds the borrowed view of object through interface I, under I's GUID.
template <class I, class TObject>
void AddView(Runtime::CDynamicObject& entry, TObject* object)
{
    entry.AddObject(new Core::TOwnership<I>(static_cast<I*>(object), 0), I::GUID);
}

// A placeholder axis: type 2, name and unit "?", no comment, everything 0.
CParamInfo UnknownAxis()
{
    return CParamInfo(2, "?", "?", "", nullptr, true, 0.0f, 0.0f, 0.0f);
}

// The event whose notifications mean that the object changed: its value-changed event, or
// a collection's count-changed event; null for anything else.
Core::IEventProvider* ChangeEventOf(Runtime::IDynamicObject& object)
{
    // A value-changed provider is preferred over a collection, so an object offering both is
    // watched through its value event only.
    auto* value =
        static_cast<Core::IValueChangedEventProvider*>(object.GetObject(Core::IValueChangedEventProvider::GUID));
    if (value != nullptr)
        return &value->GetValueChangedEvent();
    auto* collection = static_cast<DataModel::IConstCollection*>(object.GetObject(DataModel::IConstCollection::GUID));
    if (collection != nullptr)
        return &collection->GetCountChangedEvent();
    return nullptr;
}

// Expose, MakePersistent and RemoveObject reject null and empty ids up front through this check.
bool IsUsableId(const char* id)
{
    return id != nullptr && id[0] != '\0';
}

// One value object of a parameter: the flag that asks for it, its id and name suffixes and
// the description members it reads and writes.
struct SValuePart
{
    // The bit of Register's flags (4, 8 or 16) that selects this part; AddValueObjects also
    // compares it to tell default, min and max apart.
    int flag;
    const char* idSuffix;
    const char* nameSuffix;
    // Member pointers let one loop read and write all three parts of a description.
    float (IConstParamInfo::*get)() const;
    void (IParamInfo::*set)(float);
};

// This order is the order in which the parts are added. Example: flags 4|16 on id "gain" add
// "gain.default" and "gain.max", named "<name> Default" and "<name> Max".
constexpr SValuePart kValueParts[] = {
    {4, ".default", " Default", &IConstParamInfo::GetDefaultValue, &IParamInfo::SetDefaultValue},
    {8, ".min", " Min", &IConstParamInfo::GetMinValue, &IParamInfo::SetMinValue},
    {16, ".max", " Max", &IConstParamInfo::GetMaxValue, &IParamInfo::SetMaxValue},
};

using CWritableValueObject =
    DataModel::TCaptureValueWrapper<IParamInfo, IConstParamInfo, CParamInfo, float, float, Core::CEventProvider>;
using CReadOnlyValueObject =
    DataModel::TConstCaptureValueWrapper<IConstParamInfo, IConstParamInfo, CParamInfo, float, Core::CEventProvider>;

} // namespace

CSkinModel::CSkinModel(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
                       Core::IMessageLog* log)
    : m_unknownAction(nullptr, false),
      m_timerProvider(timerProvider),
      m_threadInvoker(threadInvoker),
      m_persistentObjects(nullptr),
      m_exposedObjects(nullptr),
      m_objects(log),
      m_stateCommand(this, &CSkinModel::NotifyStateChanged),
      m_notifiedStateCommand(this, &CSkinModel::NotifyNotifiedStateChanged),
      m_references(m_objects, *this),
      m_objectRemovedListener(this, &CSkinModel::OnObjectRemoved)
{
    // Listening starts at construction, so an object removed from m_objects by any route also
    // leaves the exposed and persistent dictionaries.
    m_objects.GetRemovedEvent().AddListener(&m_objectRemovedListener);
    m_enabled.SetEnabled(false);
    // The parameter placeholder uses type 2 with all values 0, the same shape UnknownAxis gives
    // the curve and surface axes.
    m_unknownParam.GetParamInfo().CopyFrom(
        CParamInfo(2, "?", "?", "Parameter not found", nullptr, true, 0.0f, 0.0f, 0.0f));

    auto& curveInfo = m_unknownCurve.GetCurveInfo();
    curveInfo.SetName("?");
    curveInfo.SetComment("Curve not found");
    curveInfo.SetXInfo(UnknownAxis());
    curveInfo.SetYInfo(UnknownAxis());

    auto& surfaceInfo = m_unknownSurface.GetSurfaceInfo();
    surfaceInfo.SetName("?");
    surfaceInfo.SetComment("Surface not found");
    surfaceInfo.SetXInfo(UnknownAxis());
    surfaceInfo.SetYInfo(UnknownAxis());
    surfaceInfo.SetZInfo(UnknownAxis());

    m_unknownString.GetStringInfo().SetName("?");
    m_unknownString.GetStringInfo().SetComment("String not found");
    m_unknownString.SetValue("?");

    m_unknownAction.GetActionInfo().SetName("?");
    m_unknownAction.GetActionInfo().SetComment("Action not found");
}

CSkinModel::~CSkinModel()
{
    // Dispose runs first so every listener, link and disconnect list is released before Clear
    // deletes the objects. The removed-event listener stays attached until both have run.
    CSkinModel::Dispose();
    CSkinModel::Clear();
    m_objects.GetRemovedEvent().DetachListener(&m_objectRemovedListener);
}

bool CSkinModel::Serialize(Serialization::IWriteDataStream& stream) const
{
    // The whole state is gathered first and written as one object named "state"; the stream's
    // result is returned.
    CState state;
    GetState(state);
    return stream.WriteObject("state", state);
}

bool CSkinModel::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // A record that could not be read whole is not applied: half a state would reset every
    // value it lost to its default.
    CState state;
    if (!stream.ReadObject("state", state))
        return false;
    SetState(state);
    return true;
}

void CSkinModel::SetName(const char* name)
{
    // Null is stored as the empty name.
    m_name = Core::CCharString(name == nullptr ? "" : name);
}

// ---- registration ---------------------------------------------------------------------------

template <class TConst, class TWritable, class TObject>
bool CSkinModel::Register(const char* id, TObject* object, int flags, int own, EList list)
{
    // On invalid input, an object handed over (own 1) is deleted at once because nothing else will
    // take it, and false reports the failure.
    if (id == nullptr || object == nullptr)
    {
        if (own == 1)
            delete object;
        return false;
    }
    if (flags == 0)
    {
        // Nothing is wanted: an object handed over is not needed.
        if (own == 1)
            delete object;
        // Asking for nothing counts as success.
        return true;
    }
    bool result = true;
    // Bit 1 registers the object itself under id. The writable view is added only when TObject
    // derives from TWritable, and the refresh-time view only when it derives from IRefreshTime;
    // both checks are made at compile time.
    if ((flags & 1) != 0)
    {
        auto* entry = new Runtime::CDynamicObject();
        if constexpr (std::is_base_of_v<TWritable, TObject>)
            AddView<TWritable>(*entry, object);
        AddView<TConst>(*entry, object);
        AddView<Core::IValueChangedEventProvider>(*entry, object);
        if constexpr (std::is_base_of_v<Core::IRefreshTime, TObject>)
            AddView<Core::IRefreshTime>(*entry, object);
        // A failed Add makes result false, which skips descriptions, value objects and list
        // entries below. Ownership is still taken further down.
        result = m_objects.Add(id, entry, 1);
    }
    // Bit 2 registers the description objects; the overload of AddDescriptions picked by GetInfo's
    // type decides which suffixes are used.
    if (result && (flags & 2) != 0)
        result = AddDescriptions(id, object->GetInfo());
    // This runs whatever result is, so an owned object is deleted by Clear even when its
    // registration failed.
    if (own == 1)
        AddDestroy(new CoreUtilities::TDestroyAdapter<TObject>(object));
    // Only parameters get value objects (flags 4, 8 and 16). They are writable only when the
    // object is a CCaptureParam itself; otherwise they are read-only.
    if constexpr (std::is_same_v<TConst, IConstParamObject>)
    {
        if (result)
        {
            CCaptureParam* writable = nullptr;
            if constexpr (std::is_same_v<TObject, CCaptureParam>)
                writable = object;
            result = AddValueObjects(id, *object, writable, flags);
        }
    }
    if (result)
    {
        // List membership needs both the caller's choice and the type: for an object lacking the
        // interface, the request is dropped at compile time.
        if constexpr (std::is_base_of_v<Core::IDisconnect, TObject>)
        {
            if (list == EList::eDisconnect)
                m_disconnect.push_back(object);
        }
        if constexpr (std::is_base_of_v<DataModel::IProxyValueUpdate, TObject>)
        {
            if (list == EList::eProxyUpdate)
                m_proxyUpdate.push_back(object);
        }
    }
    return result;
}

// Unlike Register, there are no flags, descriptions or value objects: the object is always
// entered, with one view per type in TViews, each under its GUID.
template <class TObject, class... TViews>
bool CSkinModel::RegisterWhole(const char* id, TObject* object, int own)
{
    if (id == nullptr || object == nullptr)
    {
        if (own == 1)
            delete object;
        return false;
    }
    auto* entry = new Runtime::CDynamicObject();
    (AddView<TViews>(*entry, object), ...);
    // As in Register, the ownership adapter is added whatever Add returned.
    const bool result = m_objects.Add(id, entry, 1);
    if (own == 1)
        AddDestroy(new CoreUtilities::TDestroyAdapter<TObject>(object));
    return result;
}

bool CSkinModel::AddDescription(const char* id, const char* suffix, const IConstParamInfo& info)
{
    // Example: id "gain" with suffix ".info" gives "gain.info". The entry views the info reached
    // through the registered object, so that object must outlive the entry; Clear empties
    // m_objects before deleting owned objects.
    Core::CCharString descriptionId(id);
    descriptionId.Append(suffix);
    auto* entry = new Runtime::CDynamicObject();
    AddView<IConstParamInfo>(*entry, const_cast<IConstParamInfo*>(&info));
    return m_objects.Add(descriptionId.GetString(), entry, 1);
}

bool CSkinModel::AddDescriptions(const char* id, const IConstParamInfo& info)
{
    return AddDescription(id, ".info", info);
}

bool CSkinModel::AddDescriptions(const char* id, const DataModel::Objects::IConstCurveInfo& info)
{
    // && stops at the first failed Add, leaving the later axes unregistered and the earlier ones
    // in place.
    return AddDescription(id, ".x_info", info.GetXInfo()) && AddDescription(id, ".y_info", info.GetYInfo());
}

bool CSkinModel::AddDescriptions(const char* id, const DataModel::Objects::IConstSurfaceInfo& info)
{
    return AddDescription(id, ".x_info", info.GetXInfo()) && AddDescription(id, ".y_info", info.GetYInfo()) &&
           AddDescription(id, ".z_info", info.GetZInfo());
}

// String objects get no description objects, so flag 2 succeeds without adding anything.
bool CSkinModel::AddDescriptions(const char*, const DataModel::Objects::IConstStringInfo&)
{
    return true;
}

bool CSkinModel::AddValueObjects(const char* id, const IConstParamObject& param, CCaptureParam* writable, int flags)
{
    const IConstParamInfo& info = param.GetInfo();
    bool result = true;
    for (const SValuePart& part : kValueParts)
    {
        if ((flags & part.flag) == 0)
            continue;
        // Each value object starts from a copy of the parameter's description, renamed with the
        // part's suffix.
        CParamInfo description(info);
        Core::CCharString name(info.GetName());
        name.Append(part.nameSuffix);
        description.SetName(name.GetString());

        Core::CCharString valueId(id);
        valueId.Append(part.idSuffix);
        auto* entry = new Runtime::CDynamicObject();
        IConstParamObject* valueObject = nullptr;
        if (writable != nullptr)
        {
            // Writable case: the value object's own range covers all floats, and its default is
            // the part's current value, except for ".default", which keeps the parameter's
            // default. Example: a parameter with min 0 gives a ".min" object with default 0.
            const float value = (info.*part.get)();
            description.SetMinValue(-FLT_MAX);
            description.SetMaxValue(FLT_MAX);
            if (part.flag != 4)
                description.SetDefaultValue(value);
            // The wrapper reads and writes the part through writable's description, and signals
            // changes through the description's changed event.
            auto* wrapper = new CWritableValueObject(&writable->GetParamInfo(), part.get, part.set, nullptr, nullptr,
                                                     &info.GetChangedEvent(), nullptr, nullptr);
            wrapper->GetWritableInfo().CopyFrom(description);
            AddView<IParamObject>(*entry, wrapper);
            valueObject = wrapper;
        }
        else
        {
            // Read-only case: ".min" gets max and default equal to the current min, ".max" gets
            // min and default equal to the current max, and ".default" keeps the parameter's
            // range. Example: range 0 to 10 gives ".min" as 0..0 with default 0 and ".max" as
            // 10..10 with default 10.
            if (part.flag == 8)
            {
                description.SetMaxValue(info.GetMinValue());
                description.SetDefaultValue(info.GetMinValue());
            }
            else if (part.flag == 16)
            {
                description.SetMinValue(info.GetMaxValue());
                description.SetDefaultValue(info.GetMaxValue());
            }
            auto* wrapper = new CReadOnlyValueObject(const_cast<IConstParamInfo*>(&info), part.get,
                                                     &info.GetChangedEvent(), nullptr, nullptr);
            wrapper->GetWritableInfo().CopyFrom(description);
            // A read-only value object gets no IParamObject view, only the const and change-event
            // views added next.
            valueObject = wrapper;
        }
        AddView<IConstParamObject>(*entry, valueObject);
        AddView<Core::IValueChangedEventProvider>(*entry, valueObject);
        // On success, m_destroy takes ownership of valueObject. On failure it is deleted here,
        // result becomes false, and the loop still tries the remaining parts.
        if (m_objects.Add(valueId.GetString(), entry, 1))
        {
            AddDestroy(new CoreUtilities::TDestroyAdapter<IConstParamObject>(valueObject));
        }
        else
        {
            delete valueObject;
            result = false;
        }
    }
    return result;
}

namespace {
using DataModel::TICaptureObjectProxy;
using DataModel::TICaptureObjectTimerProxy;
using DataModel::TICaptureObjectWrapper;
using DataModel::TIConstCaptureObjectProxy;
using DataModel::TIConstCaptureObjectTimerProxy;
using DataModel::TIConstCaptureObjectWrapper;
using DataModel::Objects::IConstCurveInfo;
using DataModel::Objects::IConstStringInfo;
using DataModel::Objects::IConstSurfaceInfo;
using SkinModelTypes::IConstCurveObject;
using SkinModelTypes::IConstStringObject;
using SkinModelTypes::IConstSurfaceObject;
using SkinModelTypes::ICurveObject;
using SkinModelTypes::IStringObject;
using SkinModelTypes::ISurfaceObject;
} // namespace

// The Add* wrappers differ only in the pair of view interfaces and the list: Disconnectable
// objects go on m_disconnect, Restorable ones on m_proxyUpdate, and the rest on no list.
bool CSkinModel::AddParam(const char* id, CCaptureParam* object, int flags, int own)
{
    return Register<IConstParamObject, IParamObject>(id, object, flags, own, EList::eNone);
}
bool CSkinModel::AddParamDisconnectable(const char* id, TICaptureObjectWrapper<float, IConstParamInfo>* object,
                                        int flags, int own)
{
    return Register<IConstParamObject, IParamObject>(id, object, flags, own, EList::eDisconnect);
}
bool CSkinModel::AddParamRestorable(const char* id, TICaptureObjectProxy<IConstParamObject, IParamObject>* object,
                                    int flags, int own)
{
    return Register<IConstParamObject, IParamObject>(id, object, flags, own, EList::eProxyUpdate);
}
bool CSkinModel::AddParamProxy(const char* id, TICaptureObjectTimerProxy<IConstParamObject, IParamObject>* object,
                               int flags, int own)
{
    return Register<IConstParamObject, IParamObject>(id, object, flags, own, EList::eNone);
}
// Const objects still name IParamObject as TWritable; the writable view is added only when the
// object's type derives from it.
bool CSkinModel::AddConstParam(const char* id, IConstParamObject* object, int flags, int own)
{
    return Register<IConstParamObject, IParamObject>(id, object, flags, own, EList::eNone);
}
bool CSkinModel::AddConstParamDisconnectable(const char* id,
                                             TIConstCaptureObjectWrapper<float, IConstParamInfo>* object, int flags,
                                             int own)
{
    return Register<IConstParamObject, IParamObject>(id, object, flags, own, EList::eDisconnect);
}
bool CSkinModel::AddConstParamRestorable(const char* id, TIConstCaptureObjectProxy<IConstParamObject>* object,
                                         int flags, int own)
{
    return Register<IConstParamObject, IParamObject>(id, object, flags, own, EList::eProxyUpdate);
}
bool CSkinModel::AddConstParamProxy(const char* id, TIConstCaptureObjectTimerProxy<IConstParamObject>* object,
                                    int flags, int own)
{
    return Register<IConstParamObject, IParamObject>(id, object, flags, own, EList::eNone);
}

bool CSkinModel::AddCurve(const char* id, ICurveObject* object, int flags, int own)
{
    return Register<IConstCurveObject, ICurveObject>(id, object, flags, own, EList::eNone);
}
bool CSkinModel::AddCurveRestorable(const char* id, TICaptureObjectProxy<IConstCurveObject, ICurveObject>* object,
                                    int flags, int own)
{
    return Register<IConstCurveObject, ICurveObject>(id, object, flags, own, EList::eProxyUpdate);
}
bool CSkinModel::AddConstCurve(const char* id, IConstCurveObject* object, int flags, int own)
{
    return Register<IConstCurveObject, ICurveObject>(id, object, flags, own, EList::eNone);
}
bool CSkinModel::AddConstCurveDisconnectable(
    const char* id, TIConstCaptureObjectWrapper<const Math::IFunction&, IConstCurveInfo>* object, int flags, int own)
{
    return Register<IConstCurveObject, ICurveObject>(id, object, flags, own, EList::eDisconnect);
}
bool CSkinModel::AddConstCurveRestorable(const char* id, TIConstCaptureObjectProxy<IConstCurveObject>* object,
                                         int flags, int own)
{
    return Register<IConstCurveObject, ICurveObject>(id, object, flags, own, EList::eProxyUpdate);
}
bool CSkinModel::AddConstCurveProxy(const char* id, TIConstCaptureObjectTimerProxy<IConstCurveObject>* object,
                                    int flags, int own)
{
    return Register<IConstCurveObject, ICurveObject>(id, object, flags, own, EList::eNone);
}

bool CSkinModel::AddString(const char* id, IStringObject* object, int flags, int own)
{
    return Register<IConstStringObject, IStringObject>(id, object, flags, own, EList::eNone);
}
bool CSkinModel::AddStringDisconnectable(const char* id, TICaptureObjectWrapper<const char*, IConstStringInfo>* object,
                                         int flags, int own)
{
    return Register<IConstStringObject, IStringObject>(id, object, flags, own, EList::eDisconnect);
}
bool CSkinModel::AddStringRestorable(const char* id, TICaptureObjectProxy<IConstStringObject, IStringObject>* object,
                                     int flags, int own)
{
    return Register<IConstStringObject, IStringObject>(id, object, flags, own, EList::eProxyUpdate);
}
bool CSkinModel::AddConstString(const char* id, IConstStringObject* object, int flags, int own)
{
    return Register<IConstStringObject, IStringObject>(id, object, flags, own, EList::eNone);
}
bool CSkinModel::AddConstStringDisconnectable(const char* id,
                                              TIConstCaptureObjectWrapper<const char*, IConstStringInfo>* object,
                                              int flags, int own)
{
    return Register<IConstStringObject, IStringObject>(id, object, flags, own, EList::eDisconnect);
}
bool CSkinModel::AddConstStringRestorable(const char* id, TIConstCaptureObjectProxy<IConstStringObject>* object,
                                          int flags, int own)
{
    return Register<IConstStringObject, IStringObject>(id, object, flags, own, EList::eProxyUpdate);
}

bool CSkinModel::AddSurfaceRestorable(const char* id, TICaptureObjectProxy<IConstSurfaceObject, ISurfaceObject>* object,
                                      int flags, int own)
{
    return Register<IConstSurfaceObject, ISurfaceObject>(id, object, flags, own, EList::eProxyUpdate);
}
bool CSkinModel::AddConstSurface(const char* id, IConstSurfaceObject* object, int flags, int own)
{
    return Register<IConstSurfaceObject, ISurfaceObject>(id, object, flags, own, EList::eNone);
}
bool CSkinModel::AddConstSurfaceDisconnectable(
    const char* id, TIConstCaptureObjectWrapper<const Math::IBinaryFunction&, IConstSurfaceInfo>* object, int flags,
    int own)
{
    return Register<IConstSurfaceObject, ISurfaceObject>(id, object, flags, own, EList::eDisconnect);
}
bool CSkinModel::AddConstSurfaceRestorable(const char* id, TIConstCaptureObjectProxy<IConstSurfaceObject>* object,
                                           int flags, int own)
{
    return Register<IConstSurfaceObject, ISurfaceObject>(id, object, flags, own, EList::eProxyUpdate);
}

// Actions are registered whole under their single interface, with no flags, descriptions or list.
bool CSkinModel::AddAction(const char* id, DataModel::Objects::IConstAction* action, int own)
{
    return RegisterWhole<DataModel::Objects::IConstAction, DataModel::Objects::IConstAction>(id, action, own);
}

bool CSkinModel::AddConstCollection(const char* id, DataModel::IConstCollection* collection, int own)
{
    // Only a collection that was registered joins m_disconnect, so Dispose disconnects its items.
    const bool result = RegisterWhole<DataModel::IConstCollection, DataModel::IConstCollection>(id, collection, own);
    if (result)
        m_disconnect.push_back(collection);
    return result;
}

bool CSkinModel::AddCollection(const char* id, DataModel::ICollection* collection, int own)
{
    // A writable collection carries both the const and the writable view, so a lookup by either
    // GUID finds it.
    const bool result =
        RegisterWhole<DataModel::ICollection, DataModel::IConstCollection, DataModel::ICollection>(id, collection, own);
    if (result)
        m_disconnect.push_back(collection);
    return result;
}

// ---- teardown lists -------------------------------------------------------------------------

void CSkinModel::AddDisconnectAndPause(DataModel::IDisconnectAndPause* object, int own)
{
    // Null is ignored. A non-null object is listed for Dispose, and with own 1 it is also deleted
    // by Clear.
    if (object == nullptr)
        return;
    m_disconnectAndPause.push_back(object);
    if (own == 1)
        AddDestroy(new CoreUtilities::TDestroyAdapter<DataModel::IDisconnectAndPause>(object));
}

void CSkinModel::AddDisconnect(Core::IDisconnect* object, int own)
{
    if (object == nullptr)
        return;
    m_disconnect.push_back(object);
    if (own == 1)
        AddDestroy(new CoreUtilities::TDestroyAdapter<Core::IDisconnect>(object));
}

void CSkinModel::AddDestroy(Core::IDestroy* object)
{
    // Clear deletes from the front, so objects are destroyed in reverse order of being added.
    if (object != nullptr)
        m_destroy.push_front(object);
}

// ---- exposure, persistence, registry --------------------------------------------------------

bool CSkinModel::Expose(const char* id)
{
    if (!IsUsableId(id))
        return false;
    Runtime::IDynamicObject* object = m_objects.Find(id);
    // The same dynamic object found in m_objects is added, so both dictionaries refer to one
    // entry. The result is false when the id is unknown or the Add fails.
    return object != nullptr && m_exposedObjects.Add(id, object, 0);
}

bool CSkinModel::MakePersistent(const char* id, bool notify)
{
    if (!IsUsableId(id))
        return false;
    Runtime::IDynamicObject* object = m_objects.Find(id);
    // The listeners are attached only after the object is found and added.
    if (object == nullptr || !m_persistentObjects.Add(id, object, 0))
        return false;
    // From now on every change fires m_stateChangedEvent, and with notify
    // m_notifiedStateChangedEvent as well. An object with neither a value event nor a count event
    // is persistent but raises nothing.
    Core::IEventProvider* changed = ChangeEventOf(*object);
    if (changed != nullptr)
    {
        changed->AddListener(&m_stateCommand);
        if (notify)
            changed->AddListener(&m_notifiedStateCommand);
    }
    return true;
}

void CSkinModel::DetachStateCommands(Runtime::IDynamicObject& object)
{
    Core::IEventProvider* changed = ChangeEventOf(object);
    if (changed == nullptr)
        return;
    changed->DetachListener(&m_stateCommand);
    changed->DetachListener(&m_notifiedStateCommand);
}

void CSkinModel::RemoveObject(const char* id)
{
    if (!IsUsableId(id))
        return;
    // The listeners come off while the object can still be found; the exposed and persistent
    // entries go before the m_objects entry they refer to.
    Runtime::IDynamicObject* object = m_objects.Find(id);
    if (object != nullptr)
        DetachStateCommands(*object);
    m_exposedObjects.Remove(id);
    m_persistentObjects.Remove(id);
    m_objects.Remove(id);
}

void CSkinModel::NoteReferencesKeptIn(CSkinModelReferences& references)
{
    // Each foreign references holder is recorded once, so Dispose can ask it to drop this model.
    // The model's own m_references is left out because Dispose clears it directly.
    if (&references != &m_references &&
        std::find(m_foreignReferences.begin(), m_foreignReferences.end(), &references) == m_foreignReferences.end())
        m_foreignReferences.push_back(&references);
}

void CSkinModel::OnObjectRemoved(ISkinDynamicObjectsDictionary::Entry& entry)
{
    // The pointer comparison drops an entry only when it holds this very object; an id whose entry
    // holds another object is left alone.
    if (m_persistentObjects.Find(entry.id) == entry.object)
    {
        DetachStateCommands(*entry.object);
        m_persistentObjects.Remove(entry.id);
    }
    if (m_exposedObjects.Find(entry.id) == entry.object)
        m_exposedObjects.Remove(entry.id);
}

Core::IMessageLog* CSkinModel::SetObjectsLog(Core::IMessageLog* log)
{
    // Returns the log that was set before, so the caller can put it back afterwards.
    return m_objects.SetMessageLog(log);
}

void CSkinModel::NotifyStateChanged()
{
    m_stateChangedEvent.Notify();
}

void CSkinModel::NotifyNotifiedStateChanged()
{
    m_notifiedStateChangedEvent.Notify();
}

// ---- teardown -------------------------------------------------------------------------------

void CSkinModel::Dispose()
{
    // The links are disconnected below: nothing is left for the references to let go of.
    m_references.Clear();
    // Each foreign references holder drops what it holds of this model. The list is emptied, so a
    // second Dispose does nothing here.
    for (CSkinModelReferences* references : m_foreignReferences)
        references->Drop(this);
    m_foreignReferences.clear();
    SetEnabled(false);
    // Persistent objects stay in their dictionary but stop reporting state changes.
    std::unique_ptr<Containers::TIIterator<Runtime::IDynamicObject>> persistent(
        m_persistentObjects.NewObjectIterator());
    for (persistent->First(); !persistent->IsEnd(); persistent->Next())
        DetachStateCommands(persistent->GetCurrent());
    // The disconnect lists run in registration order and are then emptied together with the proxy
    // list. A repeated Dispose, as Clear and the destructor make, therefore finds them empty.
    for (Core::IDisconnect* object : m_disconnect)
        object->Disconnect();
    for (DataModel::IDisconnectAndPause* object : m_disconnectAndPause)
        object->Disconnect();
    m_disconnectAndPause.clear();
    m_disconnect.clear();
    m_proxyUpdate.clear();
}

void CSkinModel::Clear()
{
    // Dispose runs first, so nothing is still listening or linked when entries go. The
    // dictionaries are emptied before m_destroy is processed, so no entry outlives the object it
    // views.
    Dispose();
    m_exposedObjects.Clear();
    m_persistentObjects.Clear();
    m_objects.Clear();
    while (!m_destroy.empty())
    {
        Core::IDestroy* object = m_destroy.front();
        m_destroy.pop_front();
        delete object;
    }
}

} // namespace Tavro::SkinEngine
