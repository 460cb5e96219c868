#pragma once

#include "Tavro/Core/IEnable.h"
#include "Tavro/Serialization/ISerializable.h"

namespace Tavro::Core {
class IEventProvider;
class IDestroy;
class IDisconnect;
class IMessageLog;
} // namespace Tavro::Core

namespace Tavro::System {
class ITimerProvider;
class IThreadInvoker;
} // namespace Tavro::System

namespace Tavro::Math {
class IFunction;
class IBinaryFunction;
} // namespace Tavro::Math

namespace Tavro::DataModel {
class ICollection;
class IConstCollection;
class IDisconnectAndPause;
template <class T, class IInfo>
class TICaptureObject;
template <class T, class IInfo>
class TIConstCaptureObject;
template <class T, class IInfo>
class TICaptureObjectWrapper;
template <class T, class IInfo>
class TIConstCaptureObjectWrapper;
template <class O>
class TIConstCaptureObjectProxy;
template <class C, class W>
class TICaptureObjectProxy;
template <class O>
class TIConstCaptureObjectTimerProxy;
template <class C, class W>
class TICaptureObjectTimerProxy;
namespace Objects {
class CCaptureParam;
class IConstAction;
class IConstParamInfo;
class IConstCurveInfo;
class IConstSurfaceInfo;
class IConstStringInfo;
} // namespace Objects
} // namespace Tavro::DataModel

namespace Tavro::SkinEngine {

class ISkinModelExposure;
class ISkinDynamicObjectsDictionary;

// The capture-object faces a skin model registers, named once.
namespace SkinModelTypes {
using IParamObject = DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>;
using IConstParamObject = DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>;
using ICurveObject = DataModel::TICaptureObject<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>;
using IConstCurveObject = DataModel::TIConstCaptureObject<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>;
using ISurfaceObject = DataModel::TICaptureObject<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo>;
using IConstSurfaceObject =
    DataModel::TIConstCaptureObject<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo>;
using IStringObject = DataModel::TICaptureObject<const char*, DataModel::Objects::IConstStringInfo>;
using IConstStringObject = DataModel::TIConstCaptureObject<const char*, DataModel::Objects::IConstStringInfo>;
} // namespace SkinModelTypes

// A skin model: the registry of named parameters, curves, surfaces, strings, actions and
// collections that a skin's widgets and links bind to, the lists of objects to disconnect,
// refresh and destroy when the skin goes away, the persistent and exposed subsets, the
// exposure filter, an enabled flag and three events.
//
// Registration (id, object, flags, own): flags are the exposure flags (1 the object under id,
// 2 its description objects, 4/8/16 a parameter's ".default"/".min"/".max" value objects);
// own 1 hands the object over: with flags 0 it is deleted at once, otherwise the model keeps
// it (even when the registration fails) and destroys it at Clear, newest first. A null id or
// object registers nothing and returns false. The Disconnectable and Restorable variants also
// put the object in the disconnect or proxy-update list.
//
// Serialize writes the persistent values as the object "state"; DeSerialize reads a record
// from "state" and applies it only when it was read whole, returning the read's result. A
// stream without a readable "state" (an empty data object included) applies nothing: the
// values stay as they are. A record that is applied resets every persistent writable value it
// does not name to its default. Deleting the model through this interface frees it (disposing
// and clearing it first).
//
// Threads: no lock; a model belongs to one thread (the GUI thread for a skin window, the
// message-loop thread while the plug-in core loads a model file); the events fire
// synchronously on the thread that changes a value.
class ISkinModel : public virtual Serialization::ISerializable, public virtual Core::IEnable
{
public:
    ~ISkinModel() override {}

    // The model's id (the MODEL element's "id"); never null, may be empty. Null sets "".
    virtual const char* GetName() const = 0;
    virtual void SetName(const char* name) = 0;

    // Placeholders named "?" that callers bind to when a lookup fails.
    virtual SkinModelTypes::IParamObject& GetUnknownParam() = 0;
    virtual SkinModelTypes::ICurveObject& GetUnknownCurve() = 0;
    virtual SkinModelTypes::IStringObject& GetUnknownString() = 0;
    virtual SkinModelTypes::ISurfaceObject& GetUnknownSurface() = 0;
    virtual DataModel::Objects::IConstAction& GetUnknownAction() = 0;

    // Only handed out, to the code that creates timed objects for the model.
    virtual System::ITimerProvider* GetTimerProvider() const = 0;
    virtual System::IThreadInvoker* GetThreadInvoker() const = 0;

    // ---- parameters
    virtual bool AddParam(const char* id, DataModel::Objects::CCaptureParam* object, int flags, int own) = 0;
    virtual bool
    AddParamDisconnectable(const char* id,
                           DataModel::TICaptureObjectWrapper<float, DataModel::Objects::IConstParamInfo>* object,
                           int flags, int own) = 0;
    virtual bool AddParamRestorable(
        const char* id,
        DataModel::TICaptureObjectProxy<SkinModelTypes::IConstParamObject, SkinModelTypes::IParamObject>* object,
        int flags, int own) = 0;
    virtual bool AddParamProxy(
        const char* id,
        DataModel::TICaptureObjectTimerProxy<SkinModelTypes::IConstParamObject, SkinModelTypes::IParamObject>* object,
        int flags, int own) = 0;
    virtual bool AddConstParam(const char* id, SkinModelTypes::IConstParamObject* object, int flags, int own) = 0;
    virtual bool AddConstParamDisconnectable(
        const char* id, DataModel::TIConstCaptureObjectWrapper<float, DataModel::Objects::IConstParamInfo>* object,
        int flags, int own) = 0;
    virtual bool
    AddConstParamRestorable(const char* id,
                            DataModel::TIConstCaptureObjectProxy<SkinModelTypes::IConstParamObject>* object, int flags,
                            int own) = 0;
    virtual bool
    AddConstParamProxy(const char* id,
                       DataModel::TIConstCaptureObjectTimerProxy<SkinModelTypes::IConstParamObject>* object, int flags,
                       int own) = 0;

    // ---- curves
    virtual bool AddCurve(const char* id, SkinModelTypes::ICurveObject* object, int flags, int own) = 0;
    virtual bool AddCurveRestorable(
        const char* id,
        DataModel::TICaptureObjectProxy<SkinModelTypes::IConstCurveObject, SkinModelTypes::ICurveObject>* object,
        int flags, int own) = 0;
    virtual bool AddConstCurve(const char* id, SkinModelTypes::IConstCurveObject* object, int flags, int own) = 0;
    virtual bool AddConstCurveDisconnectable(
        const char* id,
        DataModel::TIConstCaptureObjectWrapper<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>* object,
        int flags, int own) = 0;
    virtual bool
    AddConstCurveRestorable(const char* id,
                            DataModel::TIConstCaptureObjectProxy<SkinModelTypes::IConstCurveObject>* object, int flags,
                            int own) = 0;
    virtual bool
    AddConstCurveProxy(const char* id,
                       DataModel::TIConstCaptureObjectTimerProxy<SkinModelTypes::IConstCurveObject>* object, int flags,
                       int own) = 0;

    // ---- strings
    virtual bool AddString(const char* id, SkinModelTypes::IStringObject* object, int flags, int own) = 0;
    virtual bool AddStringDisconnectable(
        const char* id, DataModel::TICaptureObjectWrapper<const char*, DataModel::Objects::IConstStringInfo>* object,
        int flags, int own) = 0;
    virtual bool AddStringRestorable(
        const char* id,
        DataModel::TICaptureObjectProxy<SkinModelTypes::IConstStringObject, SkinModelTypes::IStringObject>* object,
        int flags, int own) = 0;
    virtual bool AddConstString(const char* id, SkinModelTypes::IConstStringObject* object, int flags, int own) = 0;
    virtual bool AddConstStringDisconnectable(
        const char* id,
        DataModel::TIConstCaptureObjectWrapper<const char*, DataModel::Objects::IConstStringInfo>* object, int flags,
        int own) = 0;
    virtual bool
    AddConstStringRestorable(const char* id,
                             DataModel::TIConstCaptureObjectProxy<SkinModelTypes::IConstStringObject>* object,
                             int flags, int own) = 0;

    // ---- surfaces
    virtual bool AddSurfaceRestorable(
        const char* id,
        DataModel::TICaptureObjectProxy<SkinModelTypes::IConstSurfaceObject, SkinModelTypes::ISurfaceObject>* object,
        int flags, int own) = 0;
    virtual bool AddConstSurface(const char* id, SkinModelTypes::IConstSurfaceObject* object, int flags, int own) = 0;
    virtual bool
    AddConstSurfaceDisconnectable(const char* id,
                                  DataModel::TIConstCaptureObjectWrapper<const Math::IBinaryFunction&,
                                                                         DataModel::Objects::IConstSurfaceInfo>* object,
                                  int flags, int own) = 0;
    virtual bool
    AddConstSurfaceRestorable(const char* id,
                              DataModel::TIConstCaptureObjectProxy<SkinModelTypes::IConstSurfaceObject>* object,
                              int flags, int own) = 0;

    // ---- actions and collections (always the object itself; collections are disconnected)
    virtual bool AddAction(const char* id, DataModel::Objects::IConstAction* action, int own) = 0;
    virtual bool AddConstCollection(const char* id, DataModel::IConstCollection* collection, int own) = 0;
    virtual bool AddCollection(const char* id, DataModel::ICollection* collection, int own) = 0;

    // ---- teardown lists (null is ignored; own 1 also hands the object over for Clear)
    virtual void AddDisconnectAndPause(DataModel::IDisconnectAndPause* object, int own) = 0;
    virtual void AddDisconnect(Core::IDisconnect* object, int own) = 0;
    // Destroyed at Clear before everything handed over earlier.
    virtual void AddDestroy(Core::IDestroy* object) = 0;

    // ---- exposure, persistence, registry
    virtual ISkinModelExposure& GetExposure() = 0;
    // Puts a registered id into the persistent set: from then on its changes notify the
    // state-changed event (and, with notify, the notified one), enabled or not. False for an
    // unknown, null, empty or already persistent id.
    virtual bool MakePersistent(const char* id, bool notify) = 0;
    // Puts a registered id into the exposed set. False for an unknown, null, empty or already
    // exposed id.
    virtual bool Expose(const char* id) = 0;
    virtual const ISkinDynamicObjectsDictionary& GetExposedObjects() const = 0;
    virtual ISkinDynamicObjectsDictionary& GetExposedObjects() = 0;
    virtual const ISkinDynamicObjectsDictionary& GetPersistentObjects() const = 0;
    virtual ISkinDynamicObjectsDictionary& GetPersistentObjects() = 0;
    virtual const ISkinDynamicObjectsDictionary& GetObjects() const = 0;
    virtual ISkinDynamicObjectsDictionary& GetObjects() = 0;
    // Takes id out of every set and stops its state notifications; the object itself is
    // neither disconnected nor deleted.
    virtual void RemoveObject(const char* id) = 0;

    // Fired when a persistent value changes.
    virtual Core::IEventProvider& GetStateChangedEvent() = 0;
    // Fired when a persistent value made persistent with notify changes (an undo step the
    // plug-in GUI should be told of).
    virtual Core::IEventProvider& GetNotifiedStateChangedEvent() = 0;
};

} // namespace Tavro::SkinEngine
