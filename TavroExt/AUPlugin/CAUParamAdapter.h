#pragma once

#include "Platform/AudioToolbox/AUComponent.h"
#include "Tavro/Containers/TIConstVector.h"
#include "Tavro/DataModel/Objects/IConstParamInfo.h"
#include "Tavro/DataModel/TICaptureObject.h"
#include "Tavro/System/CMTEventProvider.h"

#include <atomic>
#include <cstdint>

namespace TavroExt::AUPlugin {

// One plug-in parameter whose value lives in the host's Audio Unit parameter storage, seen as
// a capture object of the data model. Reads and writes go through the Audio Unit API; a
// capture (a user's gesture) becomes the host's begin / end parameter-change gesture, so that
// hosts record automation while a control is dragged.
//
// The adapter keeps no value of its own. The unit's SetParameter is expected to call
// NotifyValueChanged; SetValue itself fires no value-changed event.
//
// Threads: GetValue and SetValue from any thread (GUI, audio thread for MIDI and output
// publication, message-loop thread); the three events are thread-safe providers. Binding
// happens once, on the main thread, before any other thread sees the adapter.
class CAUParamAdapter
    : public virtual Tavro::DataModel::TICaptureObject<float, Tavro::DataModel::Objects::IConstParamInfo>
{
public:
    using CParamInfoVector = Tavro::Containers::TIConstVector<Tavro::DataModel::Objects::IConstParamInfo>;

    // Unbound: identifier 0, no unit, no descriptions, notify host on, not captured.
    CAUParamAdapter() = default;
    CAUParamAdapter(const CAUParamAdapter&) = delete;
    CAUParamAdapter& operator=(const CAUParamAdapter&) = delete;
    // Listeners still registered are not deleted.
    ~CAUParamAdapter() override = default;

    // ---- set-up (main thread, before use)

    // Points the adapter at parameter `id` of (unit, scope, element), described by element
    // `index` of `descriptions` (not owned; it must outlive the adapter).
    void Bind(AudioUnit unit, AudioUnitScope scope, AudioUnitElement element, const CParamInfoVector* descriptions,
              int32_t index, AudioUnitParameterID id);

    AudioUnitParameterID GetParameterID() const { return m_id; }
    int32_t GetDescriptionIndex() const { return m_index; }

    // When false, SetValue during a capture does not announce the change to the host's
    // listeners (gestures are still sent). True by default. Any thread.
    void SetNotifyHost(bool notify) { m_notifyHost.store(notify, std::memory_order_relaxed); }
    bool GetNotifyHost() const { return m_notifyHost.load(std::memory_order_relaxed); }

    // ---- description

    // The description at the description index; a blank description (range 0 to 0) while
    // the adapter is unbound.
    const Tavro::DataModel::Objects::IConstParamInfo& GetInfo() const override;
    const Tavro::DataModel::IConstObjectInfo& GetObjectInfo() const override;

    // ---- value (any thread)

    Tavro::Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }
    // The host's current value. When the host cannot answer (the unit is not open yet or
    // any more), the description's default value.
    float GetValue() const override;
    // Sets the host parameter to `value` clamped to the description's range (maximum first,
    // then minimum); a NaN or infinite value becomes the default value first. While captured
    // and notifying, the host's listeners then hear one value change.
    void SetValue(float value) override;
    // Fires the value-changed event; called by the unit whenever the host parameter is set.
    void NotifyValueChanged() { m_valueChangedEvent.Notify(); }

    // ---- capture (the thread of the gesture)

    // Idempotent: only the first BeginCapture of a gesture sends the host's begin gesture and
    // fires the capture-begin event; EndCapture likewise only when captured.
    void BeginCapture() override;
    void EndCapture() override;
    bool IsCaptured() const override { return m_captured.load(std::memory_order_relaxed); }
    Tavro::Core::IEventProvider& GetCaptureBeginEvent() const override { return m_captureBeginEvent; }
    Tavro::Core::IEventProvider& GetCaptureEndEvent() const override { return m_captureEndEvent; }

private:
    void NotifyHost(UInt32 eventType) const;

    std::atomic<bool> m_notifyHost{true};
    AudioUnitParameterID m_id = 0;
    int32_t m_index = 0;
    AudioUnit m_unit = nullptr;
    AudioUnitScope m_scope = 0;
    AudioUnitElement m_element = 0;
    const CParamInfoVector* m_descriptions = nullptr;
    mutable Tavro::System::CMTEventProvider m_valueChangedEvent;
    mutable Tavro::System::CMTEventProvider m_captureBeginEvent;
    mutable Tavro::System::CMTEventProvider m_captureEndEvent;
    // Read by SetValue on other threads (MIDI on the audio thread) while the GUI captures.
    std::atomic<bool> m_captured{false};
};

} // namespace TavroExt::AUPlugin
