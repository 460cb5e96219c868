/*
 * Implements the per-instance MIDI controller. The constructor sizes the two CC collections and
 * the automation collection once, and every getter returns a reference to a member, so callers
 * work on the live settings held here.
 */
#include "Tavro/Audio/Plugin/CMIDIController.h"

namespace Tavro::Audio::Plugin {

namespace {

// Clamps a requested count to zero or more, so a negative count builds an empty collection; for
// example -3 gives 0 and 4 stays 4.
int32_t NotNegative(int32_t count)
{
    return count < 0 ? 0 : count;
}

} // namespace

CMIDIController::CMIDIController(int32_t inputCount, int32_t outputCount)
    : m_inputCCSettings(NotNegative(inputCount)),
      m_outputCCSettings(NotNegative(outputCount)),
      m_automationSettings(NotNegative(outputCount))
{
}

CMIDIController::~CMIDIController() = default;

const Containers::TIConstVector<IMIDICCSetting>& CMIDIController::GetInputCCSettings() const
{
    return m_inputCCSettings;
}

Containers::TIVector<IMIDICCSetting>& CMIDIController::GetInputCCSettings()
{
    return m_inputCCSettings;
}

const Containers::TIConstVector<IMIDICCSetting>& CMIDIController::GetOutputCCSettings() const
{
    return m_outputCCSettings;
}

Containers::TIVector<IMIDICCSetting>& CMIDIController::GetOutputCCSettings()
{
    return m_outputCCSettings;
}

const Containers::TIConstVector<IAutomationSetting>& CMIDIController::GetAutomationSettings() const
{
    return m_automationSettings;
}

Containers::TIVector<IAutomationSetting>& CMIDIController::GetAutomationSettings()
{
    return m_automationSettings;
}

const IConstMIDICCMessage& CMIDIController::GetLastMessage() const
{
    return m_lastMessage;
}

Core::IEventProvider& CMIDIController::GetEvent()
{
    return m_event;
}

} // namespace Tavro::Audio::Plugin
