#pragma once

#include "Tavro/Audio/Plugin/IPluginGUI.h"
#include "Tavro/Core/CEventProvider.h"

namespace TavroExt::AUPlugin {

// The plug-in GUI of a bundle built without a user interface: it never opens, has no size and
// no state of its own. Its "GUI" entry in the plug-in state stays empty, and reading one back
// succeeds whatever it holds, so states saved with a real GUI still restore. Main thread.
class CNullPluginGUI : public Tavro::Audio::Plugin::IPluginGUI
{
public:
    CNullPluginGUI() = default;
    CNullPluginGUI(const CNullPluginGUI&) = delete;
    CNullPluginGUI& operator=(const CNullPluginGUI&) = delete;
    ~CNullPluginGUI() override;

    // ---- connections: kept only to answer GetConnections
    void SetConnections(Tavro::Audio::Plugin::IPluginGUIConnections* connections) override;
    Tavro::Audio::Plugin::IPluginGUIConnections* GetConnections() const { return m_connections; }

    // ---- window: there is none; Open fails
    bool Open(void* parentView) override;
    void Close() override;
    void SetVisible(bool visible) override;
    void SetBounds(int left, int top, int right, int bottom) override;
    void Redraw() override;
    Tavro::Core::C2DSize GetSize() const override;
    const char* GetName() const override;
    void* GetNativeView() const override;
    Tavro::Core::IEventProvider& GetSizeChangedEvent() override { return m_sizeChangedEvent; }
    Tavro::Core::IEventProvider& GetStateChangedEvent() override { return m_stateChangedEvent; }
    float GetOpacity() const override;
    Tavro::Core::IEventProvider& GetOpacityChangedEvent() override { return m_opacityChangedEvent; }
    void OnIdle() override;

    // ---- state: nothing to write or read
    bool Serialize(Tavro::Serialization::IWriteDataStream& stream) const override;
    bool DeSerialize(const Tavro::Serialization::IReadDataStream& stream) override;

private:
    Tavro::Audio::Plugin::IPluginGUIConnections* m_connections = nullptr;
    Tavro::Core::CEventProvider m_sizeChangedEvent;
    Tavro::Core::CEventProvider m_stateChangedEvent;
    Tavro::Core::CEventProvider m_opacityChangedEvent;
};

} // namespace TavroExt::AUPlugin
