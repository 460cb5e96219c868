#pragma once

namespace Tavro::Core {
class IEventProvider;
}
namespace Tavro::SkinEngine {
class ISkinModel;
}

namespace Tavro::Audio::Plugin {

// The skin models of one plug-in instance: its own model ("model.model", part of the plug-in
// state) and the model shared by all instances of the process ("shared.model"). Either may be
// null: the file is missing, does not parse, or the instance is not connected.
//
// The models live on the message-loop thread; callers on other threads only pass the
// pointers on (to the GUI's bridge). The two events are thread-safe: they fire on the thread
// that changed a model value, for the own and the shared model alike.
class IAudioPluginModel
{
public:
    virtual const SkinEngine::ISkinModel* GetModel() const = 0;
    virtual SkinEngine::ISkinModel* GetModel() = 0;
    virtual const SkinEngine::ISkinModel* GetSharedModel() const = 0;
    virtual SkinEngine::ISkinModel* GetSharedModel() = 0;
    // Fired when a persistent value of either model changes.
    virtual Core::IEventProvider& GetStateChangedEvent() = 0;
    // Fired when either model announces a change the GUI is told of.
    virtual Core::IEventProvider& GetNotifiedStateChangedEvent() = 0;

    virtual ~IAudioPluginModel() = default;
};

} // namespace Tavro::Audio::Plugin
