#pragma once

#include "Tavro/Audio/Plugin/CGUIConnections.h"
#include "Tavro/Audio/Plugin/IAudioPluginModel.h"
#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/Core/TSingletonInstance.h"
#include "Tavro/Serialization/ISerializable.h"
#include "Tavro/System/CCriticalSection.h"
#include "Tavro/System/CMTEventProvider.h"
#include "Tavro/System/CMessageLoopThread.h"

namespace Tavro::Core {
class ICommand;
}
namespace Tavro::System {
class ITimerProvider;
}

namespace Tavro::Audio::Plugin {

class ISkinModelServices;

// The skin models of one plug-in instance, and its share of the process's message-loop
// thread.
//
// - The own model is parsed from the data paths' "model.model" when the instance is
//   connected, with the instance's objects registered in it; its persistent values are the
//   "model" object of the plug-in state (Serialize / DeSerialize).
// - The shared model is parsed once per process from "shared.model" and kept in a
//   process-wide registry by path, counted by the instances that hold it.
// - The message-loop thread is one per process: every plug-in model holds a reference
//   (taken on first need, given back at destruction); the first reference starts the
//   thread, the last one stops and joins it.
//
// Threads: the public operations are called on the host's main thread (never on the
// message-loop thread while this object is the last holder being destroyed). Loading,
// unloading, releasing and the model's Serialize / DeSerialize run on the message-loop
// thread while the caller waits (inline when the caller is that thread); the registry and
// the models are therefore only touched there. The two events are thread-safe providers
// that fire on the thread where a model value changed.
//
// Models are created and loaded through the process's ISkinModelServices; without one,
// no model is loaded. A model file with errors is discarded silently.
class CAudioPluginModel : public virtual IAudioPluginModel, public virtual Serialization::ISerializable
{
public:
    using CMessageLoopHolder = Core::TSingletonInstance<System::CMessageLoopThread, System::CCriticalSection>;

    // Nothing loaded, empty connections, no thread reference yet. Does not allocate a thread.
    CAudioPluginModel();
    CAudioPluginModel(const CAudioPluginModel&) = delete;
    CAudioPluginModel& operator=(const CAudioPluginModel&) = delete;
    // Unloads the own model and releases the shared model on the loop, then gives back the
    // thread reference (the last one ends the thread). Main thread.
    ~CAudioPluginModel() override;

    // ---- process-wide set-up

    // Registers the implementation that creates and loads skin models (null: none), and
    // returns the previous one. Set it before any instance connects; it must outlive every
    // plug-in model that uses it.
    static ISkinModelServices* SetSkinModelServices(ISkinModelServices* services);
    static ISkinModelServices* GetSkinModelServices();

    // ---- connection (main thread)

    // With a record: copies it, loads the shared model (when none is held) and then the own
    // model (again, when one is loaded). With null: clears the record, unloads the own model
    // and releases the shared model; the thread reference is kept.
    void SetConnections(const IPluginGUIConnections* connections);

    // Takes the thread reference (starting the thread when this is the process's first) and
    // returns the message loop's timer provider; never null. The host adapter registers its
    // idle command there.
    System::ITimerProvider* GetTimerProvider();

    // ---- IAudioPluginModel

    const SkinEngine::ISkinModel* GetModel() const override { return m_model; }
    SkinEngine::ISkinModel* GetModel() override { return m_model; }
    const SkinEngine::ISkinModel* GetSharedModel() const override { return m_sharedModel; }
    SkinEngine::ISkinModel* GetSharedModel() override { return m_sharedModel; }
    Core::IEventProvider& GetStateChangedEvent() override { return m_stateChanged; }
    Core::IEventProvider& GetNotifiedStateChangedEvent() override { return m_notifiedStateChanged; }

    // ---- state: the own model's persistent values, as the object named after the model
    //      ("model" when its name is empty). Nothing without an own model. Both return true.

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // A missing or unreadable object makes the model read an empty data object, which holds no
    // record: a skin model applies nothing then, and its values stay as they are.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // ---- paths from the connections' data paths ("" without them)

    virtual void GetModelFilePath(Core::CCharString& out) const;
    virtual void GetSharedModelFilePath(Core::CCharString& out) const;

private:
    void LoadSharedModel();
    void LoadOwnModel();
    void UnloadOwnModel();
    void ReleaseSharedModel();

    // On the loop thread.
    void LoadSharedModelOnLoop();
    void LoadOwnModelOnLoop();
    void UnloadOwnModelOnLoop();
    void ReleaseSharedModelOnLoop();

    // Acquires the thread reference and runs the command on the loop thread, waiting for it.
    void RunOnLoop(Core::ICommand* command, bool owned) const;
    System::CMessageLoopThread* AcquireLoop() const;

    void FireStateChanged();
    void FireNotifiedStateChanged();

    SkinEngine::ISkinModel* m_model;       // owned
    SkinEngine::ISkinModel* m_sharedModel; // owned by the shared-model registry
    CGUIConnections m_connections;
    mutable CMessageLoopHolder m_loopHolder;
    Core::CCharString m_modelPath;
    Core::CCharString m_sharedModelPath; // the registry key
    System::CMTEventProvider m_stateChanged;
    Core::TCommand<CAudioPluginModel> m_stateForwarder;
    System::CMTEventProvider m_notifiedStateChanged;
    Core::TCommand<CAudioPluginModel> m_notifiedStateForwarder;
};

} // namespace Tavro::Audio::Plugin
