/*
 * Forwards each skin-model service to the skin engine. CreateSkinModel constructs a CSkinModel
 * over the given timers, invoker and log. SetObjectsLog reaches that concrete type through a
 * downcast, and the two load calls pass their arguments unchanged to the SkinModel loaders.
 * GetInstance hands out one function-local static instance.
 */
#include "Tavro/Audio/Plugin/GUI/CSkinModelServices.h"

#include "Tavro/Audio/Plugin/GUI/PluginObjects.h"
#include "Tavro/SkinEngine/Model/CSkinModel.h"

namespace Tavro::Audio::Plugin {

SkinEngine::ISkinModel* CSkinModelServices::CreateSkinModel(System::ITimerProvider* timers,
                                                            System::IThreadInvoker* invoker, Core::IMessageLog* log)
{
    return new SkinEngine::CSkinModel(timers, invoker, log);
}

Core::IMessageLog* CSkinModelServices::SetObjectsLog(SkinEngine::ISkinModel& model, Core::IMessageLog* log)
{
    // The dynamic_cast turns a model of another type into a null result instead of a call on the
    // wrong type; otherwise CSkinModel's own result is passed back.
    auto* skinModel = dynamic_cast<SkinEngine::CSkinModel*>(&model);
    return skinModel == nullptr ? nullptr : skinModel->SetObjectsLog(log);
}

bool CSkinModelServices::LoadModel(const char* path, SkinEngine::ISkinModel& target,
                                   const IPluginGUIConnections& connections, Core::IMessageLog& log,
                                   Core::ICommand* stateChanged, Core::ICommand* notifiedStateChanged,
                                   SkinEngine::ISkinModel* sharedModel)
{
    return SkinModel::LoadModel(path, target, connections, log, stateChanged, notifiedStateChanged, sharedModel);
}

bool CSkinModelServices::LoadSharedModel(const char* path, SkinEngine::ISkinModel& target, Core::IMessageLog& log)
{
    return SkinModel::LoadSharedModel(path, target, log);
}

CSkinModelServices& CSkinModelServices::GetInstance()
{
    // Built on the first call and destroyed at program exit.
    static CSkinModelServices instance;
    return instance;
}

} // namespace Tavro::Audio::Plugin
