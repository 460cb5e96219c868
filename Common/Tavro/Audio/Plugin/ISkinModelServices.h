#pragma once

namespace Tavro::Core {
class ICommand;
class IMessageLog;
} // namespace Tavro::Core
namespace Tavro::SkinEngine {
class ISkinModel;
}
namespace Tavro::System {
class IThreadInvoker;
class ITimerProvider;
} // namespace Tavro::System

namespace Tavro::Audio::Plugin {

class IPluginGUIConnections;

// What the plug-in model needs of the skin engine and of the plug-in GUI's model bridge to
// build its skin models: the concrete model class and the two model-file loaders. The plug-in
// core links nothing of those subsystems; the deliverable that has them registers one
// implementation for the process (CAudioPluginModel::SetSkinModelServices). Without one, no
// skin model is ever loaded.
//
// Every operation is called on the message-loop thread only.
class ISkinModelServices
{
public:
    // A new, empty skin model (CSkinModel) whose timers use `timers` and whose cross-thread
    // calls use `invoker`; `log` (or null) receives what its objects dictionary reports.
    // The caller owns the model and deletes it through ISkinModel.
    virtual SkinEngine::ISkinModel* CreateSkinModel(System::ITimerProvider* timers, System::IThreadInvoker* invoker,
                                                    Core::IMessageLog* log) = 0;
    // CSkinModel::SetObjectsLog on a model made by CreateSkinModel: sets the log (or null)
    // that its objects dictionary writes to while a model file is parsed; returns the
    // previous one.
    virtual Core::IMessageLog* SetObjectsLog(SkinEngine::ISkinModel& model, Core::IMessageLog* log) = 0;
    // Parses a MODEL file into `target` and registers the instance's objects from the
    // connections in it; with a shared model, the objects that the shared model exposes are
    // added to the target too (the shared model outlives the target). The two commands (or
    // null) are handed to the objects that announce state changes. Errors go to the log, by
    // which the caller judges success.
    virtual bool LoadModel(const char* path, SkinEngine::ISkinModel& target, const IPluginGUIConnections& connections,
                           Core::IMessageLog& log, Core::ICommand* stateChanged, Core::ICommand* notifiedStateChanged,
                           SkinEngine::ISkinModel* sharedModel) = 0;
    // Parses a MODEL file into `target`, without plug-in objects. Errors go to the log.
    virtual bool LoadSharedModel(const char* path, SkinEngine::ISkinModel& target, Core::IMessageLog& log) = 0;

    virtual ~ISkinModelServices() = default;
};

} // namespace Tavro::Audio::Plugin
