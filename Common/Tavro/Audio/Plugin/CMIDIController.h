#pragma once

#include "Tavro/Audio/Plugin/CAutomationSetting.h"
#include "Tavro/Audio/Plugin/CMIDICCMessage.h"
#include "Tavro/Audio/Plugin/CMIDICCSetting.h"
#include "Tavro/Audio/Plugin/IMIDIController.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/CoreUtilities/TDynamicCollection.h"

#include <cstdint>

namespace Tavro::Audio::Plugin {

// The per-instance copy of the MIDI CC and automation settings (the internals copy the
// global defaults into it and the plug-in state carries it), plus the last control change.
// Not copyable: the settings have identity (listeners hold on to them).
class CMIDIController : public virtual IMIDIController
{
public:
    using CMIDICCSettings = CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting>;
    using CAutomationSettings = CoreUtilities::TDynamicCollection<CAutomationSetting, IAutomationSetting>;

    // inputCount input CC settings, outputCount output CC settings and automation settings,
    // each default-constructed. Negative counts count as 0. Main thread; allocates.
    CMIDIController(int32_t inputCount, int32_t outputCount);
    CMIDIController(const CMIDIController&) = delete;
    CMIDIController& operator=(const CMIDIController&) = delete;
    ~CMIDIController() override;

    const Containers::TIConstVector<IMIDICCSetting>& GetInputCCSettings() const override;
    Containers::TIVector<IMIDICCSetting>& GetInputCCSettings() override;
    const Containers::TIConstVector<IMIDICCSetting>& GetOutputCCSettings() const override;
    Containers::TIVector<IMIDICCSetting>& GetOutputCCSettings() override;
    const Containers::TIConstVector<IAutomationSetting>& GetAutomationSettings() const override;
    Containers::TIVector<IAutomationSetting>& GetAutomationSettings() override;
    const IConstMIDICCMessage& GetLastMessage() const override;
    Core::IEventProvider& GetEvent() override;

    // The writable last message, which the host adapter overwrites on every control change
    // it receives. Audio thread.
    IMIDICCMessage& GetLastMessage() { return m_lastMessage; }

    // The concrete collections, whose items are serialisable (the plug-in state writes them).
    CMIDICCSettings& GetInputCCCollection() { return m_inputCCSettings; }
    CMIDICCSettings& GetOutputCCCollection() { return m_outputCCSettings; }
    CAutomationSettings& GetAutomationCollection() { return m_automationSettings; }
    const CMIDICCSettings& GetInputCCCollection() const { return m_inputCCSettings; }
    const CMIDICCSettings& GetOutputCCCollection() const { return m_outputCCSettings; }
    const CAutomationSettings& GetAutomationCollection() const { return m_automationSettings; }

private:
    CMIDICCSettings m_inputCCSettings;
    CMIDICCSettings m_outputCCSettings;
    CAutomationSettings m_automationSettings;
    CMIDICCMessage m_lastMessage;
    Core::CEventProvider m_event;
};

} // namespace Tavro::Audio::Plugin
