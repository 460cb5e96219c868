/*
 * Stands in for ISkinModel with one piece of real state, a CEnable that holds the enabled flag and
 * its change event, so a test can switch the model on and off and listen for that. Apart from that
 * flag, the members fall into a few kinds. Registrations that return bool answer false, and those
 * that return void ignore their arguments. The timer provider and the thread invoker are reported
 * as null. Getters that must return a reference call std::abort, since there is no object for them
 * to refer to. Nothing else is stored, so the order of calls matters only for the enabled flag.
 */
#pragma once

// A skin model face with nothing behind its registry, for tests of code that only names,
// stores and notifies through ISkinModel (the plug-in core). Every registration is refused and
// takes nothing over; the registry, the placeholders and the exposure are not there to be
// asked for and abort the test when they are. Header only, so that such tests link no skin
// library.

#include <cstdlib>

#include "Tavro/Core/CEnable.h"
#include "Tavro/SkinEngine/ISkinModel.h"

namespace Tavro::Tests {

// Implements every pure member of ISkinModel it overrides inline, so a test can create it on the
// stack and pass it wherever an ISkinModel& is expected.
class CSkinModelStub : public SkinEngine::ISkinModel
{
public:
    // Starts disabled, so IsEnabled reports false until a test calls SetEnabled(true); whether
    // this first SetEnabled(false) notifies is up to CEnable, and no listener can be attached yet
    // anyway.
    CSkinModelStub() { m_enabled.SetEnabled(false); }

    // ---- enabled flag
    bool IsEnabled() const override { return m_enabled.IsEnabled(); }
    // The event is the CEnable's own, so a listener added here is notified through CEnable
    // whenever SetEnabled changes the flag.
    Core::IEventProvider& GetEnabledChangedEvent() const override { return m_enabled.GetEnabledChangedEvent(); }
    void SetEnabled(bool enabled) override { m_enabled.SetEnabled(enabled); }

    // The name is dropped and no member reads it back.
    void SetName(const char*) override {}

    // Each of these five getters has to return a reference but has no object behind it, so it
    // aborts instead of returning; a test that reaches one of them ends at once.
    SkinEngine::SkinModelTypes::IParamObject& GetUnknownParam() override { std::abort(); }
    SkinEngine::SkinModelTypes::ICurveObject& GetUnknownCurve() override { std::abort(); }
    SkinEngine::SkinModelTypes::IStringObject& GetUnknownString() override { std::abort(); }
    SkinEngine::SkinModelTypes::ISurfaceObject& GetUnknownSurface() override { std::abort(); }
    DataModel::Objects::IConstAction& GetUnknownAction() override { std::abort(); }
    // Both services are absent, so code under test that dereferences either result without a null
    // check cannot be driven by this stub.
    System::ITimerProvider* GetTimerProvider() const override { return nullptr; }
    System::IThreadInvoker* GetThreadInvoker() const override { return nullptr; }

    // From here on, every bool registration returns false whatever name, object and int arguments
    // it gets, and none of them keeps the pointer, so the caller's handling of a refused
    // registration is the path that runs.
    bool AddParam(const char*, DataModel::Objects::CCaptureParam*, int, int) override { return false; }
    bool AddParamDisconnectable(const char*,
                                DataModel::TICaptureObjectWrapper<float, DataModel::Objects::IConstParamInfo>*, int,
                                int) override
    {
        return false;
    }
    bool AddParamRestorable(const char*,
                            DataModel::TICaptureObjectProxy<SkinEngine::SkinModelTypes::IConstParamObject,
                                                            SkinEngine::SkinModelTypes::IParamObject>*,
                            int, int) override
    {
        return false;
    }
    bool AddParamProxy(const char*,
                       DataModel::TICaptureObjectTimerProxy<SkinEngine::SkinModelTypes::IConstParamObject,
                                                            SkinEngine::SkinModelTypes::IParamObject>*,
                       int, int) override
    {
        return false;
    }
    bool AddConstParam(const char*, SkinEngine::SkinModelTypes::IConstParamObject*, int, int) override { return false; }
    bool
    AddConstParamDisconnectable(const char*,
                                DataModel::TIConstCaptureObjectWrapper<float, DataModel::Objects::IConstParamInfo>*,
                                int, int) override
    {
        return false;
    }
    bool AddConstParamRestorable(const char*,
                                 DataModel::TIConstCaptureObjectProxy<SkinEngine::SkinModelTypes::IConstParamObject>*,
                                 int, int) override
    {
        return false;
    }
    bool AddConstParamProxy(const char*,
                            DataModel::TIConstCaptureObjectTimerProxy<SkinEngine::SkinModelTypes::IConstParamObject>*,
                            int, int) override
    {
        return false;
    }
    bool AddCurve(const char*, SkinEngine::SkinModelTypes::ICurveObject*, int, int) override { return false; }
    bool AddCurveRestorable(const char*,
                            DataModel::TICaptureObjectProxy<SkinEngine::SkinModelTypes::IConstCurveObject,
                                                            SkinEngine::SkinModelTypes::ICurveObject>*,
                            int, int) override
    {
        return false;
    }
    bool AddConstCurve(const char*, SkinEngine::SkinModelTypes::IConstCurveObject*, int, int) override { return false; }
    bool AddConstCurveDisconnectable(
        const char*,
        DataModel::TIConstCaptureObjectWrapper<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>*, int,
        int) override
    {
        return false;
    }
    bool AddConstCurveRestorable(const char*,
                                 DataModel::TIConstCaptureObjectProxy<SkinEngine::SkinModelTypes::IConstCurveObject>*,
                                 int, int) override
    {
        return false;
    }
    bool AddConstCurveProxy(const char*,
                            DataModel::TIConstCaptureObjectTimerProxy<SkinEngine::SkinModelTypes::IConstCurveObject>*,
                            int, int) override
    {
        return false;
    }
    bool AddString(const char*, SkinEngine::SkinModelTypes::IStringObject*, int, int) override { return false; }
    bool AddStringDisconnectable(const char*,
                                 DataModel::TICaptureObjectWrapper<const char*, DataModel::Objects::IConstStringInfo>*,
                                 int, int) override
    {
        return false;
    }
    bool AddStringRestorable(const char*,
                             DataModel::TICaptureObjectProxy<SkinEngine::SkinModelTypes::IConstStringObject,
                                                             SkinEngine::SkinModelTypes::IStringObject>*,
                             int, int) override
    {
        return false;
    }
    bool AddConstString(const char*, SkinEngine::SkinModelTypes::IConstStringObject*, int, int) override
    {
        return false;
    }
    bool AddConstStringDisconnectable(
        const char*, DataModel::TIConstCaptureObjectWrapper<const char*, DataModel::Objects::IConstStringInfo>*, int,
        int) override
    {
        return false;
    }
    bool AddConstStringRestorable(const char*,
                                  DataModel::TIConstCaptureObjectProxy<SkinEngine::SkinModelTypes::IConstStringObject>*,
                                  int, int) override
    {
        return false;
    }
    bool AddSurfaceRestorable(const char*,
                              DataModel::TICaptureObjectProxy<SkinEngine::SkinModelTypes::IConstSurfaceObject,
                                                              SkinEngine::SkinModelTypes::ISurfaceObject>*,
                              int, int) override
    {
        return false;
    }
    bool AddConstSurface(const char*, SkinEngine::SkinModelTypes::IConstSurfaceObject*, int, int) override
    {
        return false;
    }
    bool AddConstSurfaceDisconnectable(
        const char*,
        DataModel::TIConstCaptureObjectWrapper<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo>*,
        int, int) override
    {
        return false;
    }
    bool
    AddConstSurfaceRestorable(const char*,
                              DataModel::TIConstCaptureObjectProxy<SkinEngine::SkinModelTypes::IConstSurfaceObject>*,
                              int, int) override
    {
        return false;
    }
    // Actions and collections take a single int, unlike the params, curves, strings and surfaces
    // above, and are refused in the same way.
    bool AddAction(const char*, DataModel::Objects::IConstAction*, int) override { return false; }
    bool AddConstCollection(const char*, DataModel::IConstCollection*, int) override { return false; }
    bool AddCollection(const char*, DataModel::ICollection*, int) override { return false; }
    // These three return void, so they cannot report a refusal; they simply ignore the object.
    void AddDisconnectAndPause(DataModel::IDisconnectAndPause*, int) override {}
    void AddDisconnect(Core::IDisconnect*, int) override {}
    void AddDestroy(Core::IDestroy*) override {}

    // Like the unknown-object getters, the exposure is a reference with nothing to bind to, so
    // asking for it aborts.
    SkinEngine::ISkinModelExposure& GetExposure() override { std::abort(); }
    // Persistence and exposure by name both fail, which matches the registry never holding
    // anything under any name.
    bool MakePersistent(const char*, bool) override { return false; }
    bool Expose(const char*) override { return false; }
    // Every dictionary getter, const and non-const, aborts for the same reason as GetExposure.
    const SkinEngine::ISkinDynamicObjectsDictionary& GetExposedObjects() const override { std::abort(); }
    SkinEngine::ISkinDynamicObjectsDictionary& GetExposedObjects() override { std::abort(); }
    const SkinEngine::ISkinDynamicObjectsDictionary& GetPersistentObjects() const override { std::abort(); }
    SkinEngine::ISkinDynamicObjectsDictionary& GetPersistentObjects() override { std::abort(); }
    const SkinEngine::ISkinDynamicObjectsDictionary& GetObjects() const override { std::abort(); }
    SkinEngine::ISkinDynamicObjectsDictionary& GetObjects() override { std::abort(); }
    // Nothing was ever stored, so there is nothing to remove.
    void RemoveObject(const char*) override {}

private:
    // The only state in the stub, shared by IsEnabled, SetEnabled and GetEnabledChangedEvent.
    Core::CEnable m_enabled;
};

} // namespace Tavro::Tests
