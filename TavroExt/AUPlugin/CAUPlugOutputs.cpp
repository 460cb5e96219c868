// Output publishing of the effect instance: output parameters become Audio Unit parameter
// values (with automation gestures when asked for) and MIDI control changes, output curves
// go to the thread-safe factories that the GUI reads.
#include "TavroExt/AUPlugin/CAUPlug.h"

#include "TavroExt/AUPlugin/AUPlugRenderHelpers.h"

#include "Platform/CoreMIDI/MIDIServices.h"
#include "Tavro/Audio/DSP/IFilter.h"
#include "Tavro/Audio/Plugin/IAutomationSetting.h"
#include "Tavro/Audio/Plugin/IMIDICCSetting.h"
#include "Tavro/Core/CAutoLock.h"
#include "Tavro/Core/IDirty.h"

namespace TavroExt::AUPlugin {

// Audio thread right after a render (busy set), or message-loop thread under the render
// lock (idle command): never both at once. No allocation: the packet list is local.
void CAUPlug::PublishOutputs(bool sendMidi)
{
    Tavro::Audio::DSP::IFilter& filter = m_internals.GetFilter();
    filter.UpdateOutputData();

    auto& midiController = m_internals.GetMIDIController();
    const auto& automation = midiController.GetAutomationSettings();
    const auto& outputCC = midiController.GetOutputCCSettings();
    const auto& values = filter.GetOutputParamsValues();
    const int32_t outputCount = filter.GetOutputParamInfos().GetCount();
    for (int32_t i = 0; i < outputCount && i < m_outputParamAdapters.GetCount(); ++i)
    {
        CAUParamAdapter& adapter = m_outputParamAdapters.GetAdapter(i);
        const bool savedNotify = adapter.GetNotifyHost();
        const bool gesture = sendMidi && i < automation.GetCount() && automation.GetAt(i).IsEnabled();
        adapter.SetNotifyHost(gesture);
        if (gesture)
            adapter.BeginCapture();
        const float value = values.GetValue(i);
        adapter.SetValue(value);
        if (gesture)
            adapter.EndCapture();
        adapter.SetNotifyHost(savedNotify);

        if (m_midiOutput.midiOutputCallback != nullptr && sendMidi && i < outputCC.GetCount() &&
            outputCC.GetAt(i).IsEnabled())
        {
            const Tavro::Audio::Plugin::IMIDICCSetting& setting = outputCC.GetAt(i);
            alignas(8) Byte buffer[AUPlugRender::kControlChangeListSize];
            MIDIPacketList* list = reinterpret_cast<MIDIPacketList*>(buffer);
            if (AUPlugRender::BuildControlChangeList(list, AUPlugRender::ControlChangeStatus(setting.GetChannel()),
                                                     setting.GetNumber(),
                                                     AUPlugRender::ControllerValueFromParameter(setting, value)))
                m_midiOutput.midiOutputCallback(m_midiOutput.userData, &m_lastRenderTimeStamp, 0, list);
        }
    }

    auto& curveInfos = filter.GetOutputCurveInfos();
    const auto& curves = filter.GetOutputCurveValues();
    auto& dirtyFlags = filter.GetOutputCurveDirtyFlags();
    int32_t curveCount = curveInfos.GetCount();
    if (curveCount > m_outputCurveFactories.GetCount())
        curveCount = m_outputCurveFactories.GetCount();
    if (curveCount > dirtyFlags.GetCount())
        curveCount = dirtyFlags.GetCount();

    // The GUI builds its curves from the factories under the same lock, so a curve is never
    // read while it is being replaced.
    Tavro::Core::CAutoLock lock(m_internals.GetLock());
    for (int32_t k = 0; k < curveCount; ++k)
    {
        if (dirtyFlags.GetAt(k).IsDirty())
            m_outputCurveFactories.GetFactory(k).SetFunction(curves.GetValue(k));
    }
    for (int32_t k = 0; k < curveCount; ++k)
    {
        Tavro::Core::IDirty& dirty = dirtyFlags.GetAt(k);
        if (dirty.IsDirty())
        {
            dirty.ResetDirty();
            m_outputCurveFactories.GetFactory(k).NotifyValueChanged();
        }
    }
}

} // namespace TavroExt::AUPlugin
