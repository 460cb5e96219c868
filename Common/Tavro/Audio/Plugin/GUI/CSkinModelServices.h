#pragma once

#include "Tavro/Audio/Plugin/ISkinModelServices.h"

namespace Tavro::Audio::Plugin {

// The skin-model services a deliverable registers for its plug-in models
// (CAudioPluginModel::SetSkinModelServices): real skin models (CSkinModel), filled by
// SkinModel::LoadModel and SkinModel::LoadSharedModel. Stateless; one instance serves the
// whole process. Called on the message-loop thread only.
class CSkinModelServices : public ISkinModelServices
{
public:
    SkinEngine::ISkinModel* CreateSkinModel(System::ITimerProvider* timers, System::IThreadInvoker* invoker,
                                            Core::IMessageLog* log) override;
    // model must have been made by CreateSkinModel; for any other model, nothing happens and
    // null is returned.
    Core::IMessageLog* SetObjectsLog(SkinEngine::ISkinModel& model, Core::IMessageLog* log) override;
    bool LoadModel(const char* path, SkinEngine::ISkinModel& target, const IPluginGUIConnections& connections,
                   Core::IMessageLog& log, Core::ICommand* stateChanged, Core::ICommand* notifiedStateChanged,
                   SkinEngine::ISkinModel* sharedModel) override;
    bool LoadSharedModel(const char* path, SkinEngine::ISkinModel& target, Core::IMessageLog& log) override;

    // The process's instance, for the deliverables to register.
    static CSkinModelServices& GetInstance();
};

} // namespace Tavro::Audio::Plugin
