/*
 * Keeps one instance's own skin model and a counted reference to a process-wide shared skin model,
 * doing all loading, unloading and state transfer on the process's message-loop thread.
 * SetConnections drives the lifecycle: with a record it loads the shared model first and then the
 * own model; with null, as in the destructor, it unloads the own model and releases the shared
 * one. Each caller-side step checks the services and the file on the calling thread, then hands an
 * OnLoop method to RunOnLoop and waits for it. Both models' change events reach this object's own
 * providers through two forwarding commands.
 */
#include "Tavro/Audio/Plugin/CAudioPluginModel.h"

#include <atomic>
#include <unordered_map>

#include "Tavro/Audio/Plugin/IAudioPluginDataPath.h"
#include "Tavro/Audio/Plugin/ISkinModelServices.h"
#include "Tavro/Core/CFilePath.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/Core/TCallableCommand.h"
#include "Tavro/CoreUtilities/CMemMessageLog.h"
#include "Tavro/Serialization/CMemDataObject.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"
#include "Tavro/SkinEngine/ISkinModel.h"

namespace Tavro::Audio::Plugin {

namespace {

// Registry value: one parsed shared model and how many plug-in models hold it; kept on the heap,
// so the entry stays usable after its map node is erased.
struct SSharedModelEntry
{
    SkinEngine::ISkinModel* model; // owned
    int32_t useCount;
};

using CSharedModelRegistry =
    std::unordered_map<Core::CCharString, SSharedModelEntry*, Core::CCharStringHash, Core::CCharStringEquals>;

// Touched on the message-loop thread only.
CSharedModelRegistry& GetSharedModelRegistry()
{
    // Created on first call and kept until the process ends.
    static CSharedModelRegistry s_registry;
    return s_registry;
}

// Atomic, so that set-up on one thread and reads on the main and loop threads see one whole
// pointer; it does not keep the services alive.
std::atomic<ISkinModelServices*> s_services{nullptr};

bool IsExistingFile(const Core::CCharString& path)
{
    // An empty path is rejected before any file-system query; without data paths both path getters
    // give "", so nothing loads.
    return path.GetLength() > 0 && Core::CFilePath::Exists(path.GetString());
}

const char* GetStateObjectName(const SkinEngine::ISkinModel& model)
{
    // A null or empty model name falls back to "model", so Serialize and DeSerialize still agree
    // on one object name.
    const char* name = model.GetName();
    return name != nullptr && name[0] != '\0' ? name : "model";
}

} // namespace

CAudioPluginModel::CAudioPluginModel()
    : m_model(nullptr),
      m_sharedModel(nullptr),
      m_stateForwarder(this, &CAudioPluginModel::FireStateChanged),
      m_notifiedStateForwarder(this, &CAudioPluginModel::FireNotifiedStateChanged)
{
}

CAudioPluginModel::~CAudioPluginModel()
{
    // The own model is unloaded before the shared one is released, the reverse of the load order.
    if (m_model != nullptr)
        UnloadOwnModel();
    if (m_sharedModel != nullptr)
        ReleaseSharedModel();
}

// ---- process-wide set-up

ISkinModelServices* CAudioPluginModel::SetSkinModelServices(ISkinModelServices* services)
{
    // Returns the previous services, so the caller can restore or dispose of them.
    return s_services.exchange(services);
}

ISkinModelServices* CAudioPluginModel::GetSkinModelServices()
{
    return s_services.load();
}

// ---- connection

void CAudioPluginModel::SetConnections(const IPluginGUIConnections* connections)
{
    // The shared model loads first because LoadOwnModel passes m_sharedModel to the services'
    // LoadModel; a second call with a record keeps the held shared model and reloads the own one.
    if (connections != nullptr)
    {
        m_connections.Assign(*connections);
        LoadSharedModel();
        LoadOwnModel();
        return;
    }
    // No thread reference is given back here; the loop holder keeps it until destruction.
    m_connections.Clear();
    if (m_model != nullptr)
        UnloadOwnModel();
    if (m_sharedModel != nullptr)
        ReleaseSharedModel();
}

System::ITimerProvider* CAudioPluginModel::GetTimerProvider()
{
    return static_cast<System::ITimerProvider*>(AcquireLoop());
}

// ---- state

bool CAudioPluginModel::Serialize(Serialization::IWriteDataStream& stream) const
{
    if (m_model == nullptr)
        return true;
    SkinEngine::ISkinModel* model = m_model;
    // The stream is captured by reference, which works because RunOnLoop waits until the command
    // has run; owned is false since the command lives on this stack frame.
    Core::TCallableCommand write([model, &stream] { stream.WriteObject(GetStateObjectName(*model), *model); });
    RunOnLoop(&write, false);
    return true;
}

bool CAudioPluginModel::DeSerialize(const Serialization::IReadDataStream& stream)
{
    if (m_model == nullptr)
        return true;
    SkinEngine::ISkinModel* model = m_model;
    Core::TCallableCommand read([model, &stream] {
        if (!stream.ReadObject(GetStateObjectName(*model), *model))
        {
            // An empty stream holds no record: a skin model applies nothing from it.
            Serialization::CMemDataObject empty;
            model->DeSerialize(empty);
        }
    });
    RunOnLoop(&read, false);
    return true;
}

// ---- paths

void CAudioPluginModel::GetModelFilePath(Core::CCharString& out) const
{
    // Reset first, so that without data paths the caller gets "" and IsExistingFile rejects it.
    out = "";
    if (const IAudioPluginDataPath* paths = m_connections.GetDataPath())
        out = paths->GetModelFilePath();
}

void CAudioPluginModel::GetSharedModelFilePath(Core::CCharString& out) const
{
    out = "";
    if (const IAudioPluginDataPath* paths = m_connections.GetDataPath())
        out = paths->GetSharedModelFilePath();
}

// ---- loading and unloading (caller's side)

void CAudioPluginModel::LoadSharedModel()
{
    // At most one shared model per instance: a held one is kept across reconnections.
    if (m_sharedModel != nullptr || GetSkinModelServices() == nullptr)
        return;
    Core::CCharString path;
    GetSharedModelFilePath(path);
    if (!IsExistingFile(path))
        return;
    // The command is allocated here and passed as owned, unlike the stack commands in Serialize
    // and DeSerialize.
    RunOnLoop(Core::NewCallableCommand([this] { LoadSharedModelOnLoop(); }), true);
}

void CAudioPluginModel::LoadOwnModel()
{
    // A held own model is unloaded first, so reconnecting reloads the model from the current path.
    if (m_model != nullptr)
        UnloadOwnModel();
    if (GetSkinModelServices() == nullptr)
        return;
    Core::CCharString path;
    GetModelFilePath(path);
    if (!IsExistingFile(path))
        return;
    RunOnLoop(Core::NewCallableCommand([this] { LoadOwnModelOnLoop(); }), true);
}

void CAudioPluginModel::UnloadOwnModel()
{
    RunOnLoop(Core::NewCallableCommand([this] { UnloadOwnModelOnLoop(); }), true);
}

void CAudioPluginModel::ReleaseSharedModel()
{
    RunOnLoop(Core::NewCallableCommand([this] { ReleaseSharedModelOnLoop(); }), true);
}

// ---- on the loop thread

void CAudioPluginModel::LoadSharedModelOnLoop()
{
    ISkinModelServices* services = GetSkinModelServices();
    if (services == nullptr)
        return;
    // Read again on the loop and kept, because ReleaseSharedModelOnLoop uses this string as the
    // registry key.
    GetSharedModelFilePath(m_sharedModelPath);

    CSharedModelRegistry& registry = GetSharedModelRegistry();
    auto found = registry.find(m_sharedModelPath);
    // Another instance already parsed this path: share its model and count one more holder instead
    // of parsing again.
    if (found != registry.end())
    {
        ++found->second->useCount;
        m_sharedModel = found->second->model;
    }
    else
    {
        System::CMessageLoopThread* loop = AcquireLoop();
        System::CTimerSerializer& timers = loop->GetTimerSerializer();
        SkinEngine::ISkinModel* model = services->CreateSkinModel(&timers, loop, nullptr);
        // A creation failure leaves m_sharedModel null, so no listeners are added and a later
        // release does nothing.
        if (model == nullptr)
            return;
        // Parse messages are not shown anywhere: the log only decides whether the model is
        // kept.
        CoreUtilities::CMemMessageLog log;
        services->SetObjectsLog(*model, &log);
        services->LoadSharedModel(m_sharedModelPath.GetString(), *model, log);
        timers.ResetCounters();
        // Any error-level message discards the whole model; a failed path gets no registry entry,
        // so the next instance parses it again.
        if (log.CountKind(Core::IMessageLog::eError) != 0)
        {
            delete model;
        }
        else
        {
            registry.emplace(m_sharedModelPath, new SSharedModelEntry{model, 1});
            m_sharedModel = model;
            // The log is a local, so the model is detached from it before the function returns.
            services->SetObjectsLog(*model, nullptr);
        }
    }

    // Runs for both a found and a newly parsed model: each holder adds its own forwarders, which
    // ReleaseSharedModelOnLoop removes.
    if (m_sharedModel != nullptr)
    {
        m_sharedModel->GetStateChangedEvent().AddListener(&m_stateForwarder);
        m_sharedModel->GetNotifiedStateChangedEvent().AddListener(&m_notifiedStateForwarder);
    }
}

void CAudioPluginModel::LoadOwnModelOnLoop()
{
    ISkinModelServices* services = GetSkinModelServices();
    if (services == nullptr)
        return;
    System::CMessageLoopThread* loop = AcquireLoop();
    System::CTimerSerializer& timers = loop->GetTimerSerializer();
    m_model = services->CreateSkinModel(&timers, loop, nullptr);
    GetModelFilePath(m_modelPath);
    if (m_model == nullptr)
        return;

    CoreUtilities::CMemMessageLog log;
    services->SetObjectsLog(*m_model, &log);
    // The connections, both forwarders and the held shared model, null when that one failed to
    // load, all go to the services' loader.
    services->LoadModel(m_modelPath.GetString(), *m_model, m_connections, log, &m_stateForwarder,
                        &m_notifiedStateForwarder, m_sharedModel);
    timers.ResetCounters();
    if (log.CountKind(Core::IMessageLog::eError) != 0)
    {
        // On error the model is deleted before any listener is added, so nothing of this object
        // stays attached to it.
        delete m_model;
        m_model = nullptr;
        return;
    }
    m_model->GetNotifiedStateChangedEvent().AddListener(&m_notifiedStateForwarder);
    m_model->GetStateChangedEvent().AddListener(&m_stateForwarder);
    services->SetObjectsLog(*m_model, nullptr);
}

void CAudioPluginModel::UnloadOwnModelOnLoop()
{
    if (m_model != nullptr)
    {
        // Detached before the delete, in the reverse order of LoadOwnModelOnLoop's registration.
        m_model->GetStateChangedEvent().DetachListener(&m_stateForwarder);
        m_model->GetNotifiedStateChangedEvent().DetachListener(&m_notifiedStateForwarder);
        delete m_model;
        m_model = nullptr;
    }
    // Cleared even without a model, because a load that failed after creation still stored the
    // path.
    m_modelPath = "";
}

void CAudioPluginModel::ReleaseSharedModelOnLoop()
{
    // Only a held model gives back a count: a path whose parse failed has no entry of ours,
    // and must not take one from another instance that parsed the same file since.
    if (m_sharedModel == nullptr)
        return;
    m_sharedModel->GetStateChangedEvent().DetachListener(&m_stateForwarder);
    m_sharedModel->GetNotifiedStateChangedEvent().DetachListener(&m_notifiedStateForwarder);
    m_sharedModel = nullptr;

    CSharedModelRegistry& registry = GetSharedModelRegistry();
    auto found = registry.find(m_sharedModelPath);
    if (found != registry.end())
    {
        SSharedModelEntry* entry = found->second;
        // Example: three holders give counts 3, 2, 1; the holder that sees 1 erases the map node
        // first, then the decrement to 0 deletes model and entry, so no key points at freed
        // memory.
        if (entry->useCount == 1)
            registry.erase(found);
        if (--entry->useCount == 0)
        {
            delete entry->model;
            delete entry;
        }
    }
    // Cleared so that a later load reads the current shared path.
    m_sharedModelPath = "";
}

// ---- thread

System::CMessageLoopThread* CAudioPluginModel::AcquireLoop() const
{
    // The holder takes the process's thread reference on first need and keeps it until this object
    // is destroyed.
    return m_loopHolder.Acquire();
}

void CAudioPluginModel::RunOnLoop(Core::ICommand* command, bool owned) const
{
    System::CMessageLoopThread* loop = AcquireLoop();
    // InvokeSync returns only after the command has run, which lets the OnLoop methods write
    // members the caller reads right after.
    static_cast<System::IThreadInvoker*>(loop)->InvokeSync(command, owned);
}

// ---- forwarding

void CAudioPluginModel::FireStateChanged()
{
    // Relays a model's state change to this object's listeners, on the thread where the value
    // changed.
    m_stateChanged.Notify();
}

void CAudioPluginModel::FireNotifiedStateChanged()
{
    m_notifiedStateChanged.Notify();
}

} // namespace Tavro::Audio::Plugin
