#pragma once

#include <deque>
#include <vector>

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/CEnable.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TArgCommand.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Objects/CAction.h"
#include "Tavro/DataModel/Objects/CCaptureCurve.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/CCaptureString.h"
#include "Tavro/DataModel/Objects/CCaptureSurface.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Language/CDynamicObjectsDictionary.h"
#include "Tavro/SkinEngine/Model/CSkinModelExposure.h"
#include "Tavro/SkinEngine/Model/CSkinModelReferences.h"

namespace Tavro::DataModel {
class IProxyValueUpdate;
}
namespace Tavro::Runtime {
class CDynamicObject;
}

namespace Tavro::SkinEngine {

// The skin model registry. Every registered object is kept as a CDynamicObject of borrowed
// views (one per interface it offers, under the interface's GUID) in the all-objects
// dictionary, which owns those CDynamicObjects and logs to the model's message log; the
// persistent and exposed dictionaries borrow the same CDynamicObjects and never log. The
// objects themselves are owned only through the destroy list, which Clear empties newest
// first (so a parameter's value objects go before the parameter).
//
// The model does not consult its enabled flag; others observe it. One thread; no lock.
class CSkinModel : public virtual ISkinModel
{
public:
    // The record of the persistent values (CSkinModelState.h).
    class CState;

    // log: the message log of the all-objects dictionary, may be null. Providers are only
    // stored and handed out. None is owned.
    CSkinModel(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker, Core::IMessageLog* log);
    // Dispose, Clear, then the members.
    ~CSkinModel() override;

    CSkinModel(const CSkinModel&) = delete;
    CSkinModel& operator=(const CSkinModel&) = delete;

    // ---- ISerializable: the persistent values as the object "state"
    // Writes a fresh record filled by GetState; returns the write's result.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads a record from "state" and, only when that read succeeds, applies it with
    // SetState; returns the read's result. A stream without a readable "state" (an empty
    // one included) changes nothing.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // ---- persistent state
    // Replaces the content of state with the persistent values: first a count item
    // "<id>.count" per persistent collection that offers the collection view, then per
    // persistent object, in the persistent dictionary's order: the value of a writable
    // parameter, a clone of the function of a writable curve or surface (skipped when it
    // holds none) and the text of any string, read-only ones included.
    void GetState(CState& state) const;
    // Applies state: disables the model, pauses the disconnect-and-pause list, lets every
    // proxy publish its held value, sets the stored collection counts (so that the items'
    // objects exist before their values come), resets every persistent writable parameter,
    // curve and string the record does not name to its default, applies the values, resumes
    // the paused objects (which resynchronise) and enables the model. Items naming an object
    // that is not persistent or of another kind, and curve or surface items without a
    // function, are skipped. A NaN parameter value applies the parameter's default, an
    // infinite one its bound. The state-changed events are not silenced.
    void SetState(const CState& state);

    // ---- IEnable
    bool IsEnabled() const override { return m_enabled.IsEnabled(); }
    Core::IEventProvider& GetEnabledChangedEvent() const override { return m_enabled.GetEnabledChangedEvent(); }
    // Notifies only on a real change.
    void SetEnabled(bool enabled) override { m_enabled.SetEnabled(enabled); }

    // ---- ISkinModel
    const char* GetName() const override { return m_name.GetString(); }
    void SetName(const char* name) override;

    SkinModelTypes::IParamObject& GetUnknownParam() override { return m_unknownParam; }
    SkinModelTypes::ICurveObject& GetUnknownCurve() override { return m_unknownCurve; }
    SkinModelTypes::IStringObject& GetUnknownString() override { return m_unknownString; }
    SkinModelTypes::ISurfaceObject& GetUnknownSurface() override { return m_unknownSurface; }
    DataModel::Objects::IConstAction& GetUnknownAction() override { return m_unknownAction; }

    System::ITimerProvider* GetTimerProvider() const override { return m_timerProvider; }
    System::IThreadInvoker* GetThreadInvoker() const override { return m_threadInvoker; }

    bool AddParam(const char* id, DataModel::Objects::CCaptureParam* object, int flags, int own) override;
    bool AddParamDisconnectable(const char* id,
                                DataModel::TICaptureObjectWrapper<float, DataModel::Objects::IConstParamInfo>* object,
                                int flags, int own) override;
    bool AddParamRestorable(
        const char* id,
        DataModel::TICaptureObjectProxy<SkinModelTypes::IConstParamObject, SkinModelTypes::IParamObject>* object,
        int flags, int own) override;
    bool AddParamProxy(
        const char* id,
        DataModel::TICaptureObjectTimerProxy<SkinModelTypes::IConstParamObject, SkinModelTypes::IParamObject>* object,
        int flags, int own) override;
    bool AddConstParam(const char* id, SkinModelTypes::IConstParamObject* object, int flags, int own) override;
    bool AddConstParamDisconnectable(
        const char* id, DataModel::TIConstCaptureObjectWrapper<float, DataModel::Objects::IConstParamInfo>* object,
        int flags, int own) override;
    bool AddConstParamRestorable(const char* id,
                                 DataModel::TIConstCaptureObjectProxy<SkinModelTypes::IConstParamObject>* object,
                                 int flags, int own) override;
    bool AddConstParamProxy(const char* id,
                            DataModel::TIConstCaptureObjectTimerProxy<SkinModelTypes::IConstParamObject>* object,
                            int flags, int own) override;

    bool AddCurve(const char* id, SkinModelTypes::ICurveObject* object, int flags, int own) override;
    bool AddCurveRestorable(
        const char* id,
        DataModel::TICaptureObjectProxy<SkinModelTypes::IConstCurveObject, SkinModelTypes::ICurveObject>* object,
        int flags, int own) override;
    bool AddConstCurve(const char* id, SkinModelTypes::IConstCurveObject* object, int flags, int own) override;
    bool AddConstCurveDisconnectable(
        const char* id,
        DataModel::TIConstCaptureObjectWrapper<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>* object,
        int flags, int own) override;
    bool AddConstCurveRestorable(const char* id,
                                 DataModel::TIConstCaptureObjectProxy<SkinModelTypes::IConstCurveObject>* object,
                                 int flags, int own) override;
    bool AddConstCurveProxy(const char* id,
                            DataModel::TIConstCaptureObjectTimerProxy<SkinModelTypes::IConstCurveObject>* object,
                            int flags, int own) override;

    bool AddString(const char* id, SkinModelTypes::IStringObject* object, int flags, int own) override;
    bool AddStringDisconnectable(
        const char* id, DataModel::TICaptureObjectWrapper<const char*, DataModel::Objects::IConstStringInfo>* object,
        int flags, int own) override;
    bool AddStringRestorable(
        const char* id,
        DataModel::TICaptureObjectProxy<SkinModelTypes::IConstStringObject, SkinModelTypes::IStringObject>* object,
        int flags, int own) override;
    bool AddConstString(const char* id, SkinModelTypes::IConstStringObject* object, int flags, int own) override;
    bool AddConstStringDisconnectable(
        const char* id,
        DataModel::TIConstCaptureObjectWrapper<const char*, DataModel::Objects::IConstStringInfo>* object, int flags,
        int own) override;
    bool AddConstStringRestorable(const char* id,
                                  DataModel::TIConstCaptureObjectProxy<SkinModelTypes::IConstStringObject>* object,
                                  int flags, int own) override;

    bool AddSurfaceRestorable(
        const char* id,
        DataModel::TICaptureObjectProxy<SkinModelTypes::IConstSurfaceObject, SkinModelTypes::ISurfaceObject>* object,
        int flags, int own) override;
    bool AddConstSurface(const char* id, SkinModelTypes::IConstSurfaceObject* object, int flags, int own) override;
    bool
    AddConstSurfaceDisconnectable(const char* id,
                                  DataModel::TIConstCaptureObjectWrapper<const Math::IBinaryFunction&,
                                                                         DataModel::Objects::IConstSurfaceInfo>* object,
                                  int flags, int own) override;
    bool AddConstSurfaceRestorable(const char* id,
                                   DataModel::TIConstCaptureObjectProxy<SkinModelTypes::IConstSurfaceObject>* object,
                                   int flags, int own) override;

    bool AddAction(const char* id, DataModel::Objects::IConstAction* action, int own) override;
    bool AddConstCollection(const char* id, DataModel::IConstCollection* collection, int own) override;
    bool AddCollection(const char* id, DataModel::ICollection* collection, int own) override;

    void AddDisconnectAndPause(DataModel::IDisconnectAndPause* object, int own) override;
    void AddDisconnect(Core::IDisconnect* object, int own) override;
    void AddDestroy(Core::IDestroy* object) override;

    ISkinModelExposure& GetExposure() override { return m_exposure; }
    bool MakePersistent(const char* id, bool notify) override;
    bool Expose(const char* id) override;
    const ISkinDynamicObjectsDictionary& GetExposedObjects() const override { return m_exposedObjects; }
    ISkinDynamicObjectsDictionary& GetExposedObjects() override { return m_exposedObjects; }
    const ISkinDynamicObjectsDictionary& GetPersistentObjects() const override { return m_persistentObjects; }
    ISkinDynamicObjectsDictionary& GetPersistentObjects() override { return m_persistentObjects; }
    const ISkinDynamicObjectsDictionary& GetObjects() const override { return m_objects; }
    ISkinDynamicObjectsDictionary& GetObjects() override { return m_objects; }
    void RemoveObject(const char* id) override;

    Core::IEventProvider& GetStateChangedEvent() override { return m_stateChangedEvent; }
    Core::IEventProvider& GetNotifiedStateChangedEvent() override { return m_notifiedStateChangedEvent; }

    // ---- references by id kept after the link phase
    // The references the model factory looked up in this model's objects dictionary (links,
    // formula parameters, connections, of this model or of its collection items); they let go
    // of an object when it leaves the dictionary and bind again when its id comes back
    // (CSkinModelReferences).
    CSkinModelReferences& GetReferences() { return m_references; }
    // The model factory kept references whose targets this model owns in references (another
    // model's registry, which outlives this model): Dispose drops them there.
    void NoteReferencesKeptIn(CSkinModelReferences& references);

    // ---- teardown
    // Drops the kept references (what they bound stays bound), disables the model, stops the state notifications of the persistent objects and
    // disconnects the disconnect list, then the disconnect-and-pause list, and empties the
    // three lists. Lookups keep working.
    virtual void Dispose();
    // Dispose, then empties the dictionaries (no removed events) and destroys the destroy
    // list, newest first. The model can be filled again.
    virtual void Clear();

    // Replaces the message log of the all-objects dictionary; returns the previous one.
    Core::IMessageLog* SetObjectsLog(Core::IMessageLog* log);

private:
    enum class EList
    {
        eNone,
        eDisconnect,
        eProxyUpdate
    };

    template <class TConst, class TWritable, class TObject>
    bool Register(const char* id, TObject* object, int flags, int own, EList list);
    template <class TObject, class... TViews>
    bool RegisterWhole(const char* id, TObject* object, int own);

    bool AddDescription(const char* id, const char* suffix, const DataModel::Objects::IConstParamInfo& info);
    bool AddDescriptions(const char* id, const DataModel::Objects::IConstParamInfo& info);
    bool AddDescriptions(const char* id, const DataModel::Objects::IConstCurveInfo& info);
    bool AddDescriptions(const char* id, const DataModel::Objects::IConstSurfaceInfo& info);
    bool AddDescriptions(const char* id, const DataModel::Objects::IConstStringInfo& info);
    // The ".default", ".min" and ".max" objects that flags ask for: writable over the
    // parameter's own description when writable is given, read-only otherwise.
    bool AddValueObjects(const char* id, const SkinModelTypes::IConstParamObject& param,
                         DataModel::Objects::CCaptureParam* writable, int flags);

    void DetachStateCommands(Runtime::IDynamicObject& object);
    // An entry leaves the all-objects dictionary (RemoveObject, or a caller removing or
    // detaching it there directly): the persistent and exposed dictionaries let go of the
    // same object under that id, which they only borrow.
    void OnObjectRemoved(ISkinDynamicObjectsDictionary::Entry& entry);
    void NotifyStateChanged();
    void NotifyNotifiedStateChanged();

    std::vector<DataModel::IDisconnectAndPause*> m_disconnectAndPause;
    std::vector<Core::IDisconnect*> m_disconnect;
    std::vector<DataModel::IProxyValueUpdate*> m_proxyUpdate;
    std::deque<Core::IDestroy*> m_destroy;
    DataModel::Objects::CCaptureParam m_unknownParam;
    DataModel::Objects::CCaptureCurve m_unknownCurve;
    DataModel::Objects::CCaptureSurface m_unknownSurface;
    DataModel::Objects::CCaptureString m_unknownString;
    DataModel::Objects::CAction m_unknownAction;
    System::ITimerProvider* m_timerProvider;
    System::IThreadInvoker* m_threadInvoker;
    CDynamicObjectsDictionary m_persistentObjects;
    CDynamicObjectsDictionary m_exposedObjects;
    CDynamicObjectsDictionary m_objects;
    Core::CCharString m_name;
    Core::CEventProvider m_notifiedStateChangedEvent;
    Core::CEventProvider m_stateChangedEvent;
    Core::TCommand<CSkinModel> m_stateCommand;
    Core::TCommand<CSkinModel> m_notifiedStateCommand;
    // Disabled from construction on.
    Core::CEnable m_enabled;
    CSkinModelExposure m_exposure;
    CSkinModelReferences m_references;
    std::vector<CSkinModelReferences*> m_foreignReferences; // not owned
    Core::TArgCommand<CSkinModel, ISkinDynamicObjectsDictionary::Entry&> m_objectRemovedListener;
};

} // namespace Tavro::SkinEngine
