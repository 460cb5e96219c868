#pragma once

#include <cstdint>

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/IEnable.h"
#include "Tavro/DataModel/IDisconnectAndPause.h"
#include "Tavro/DataModel/IReverse.h"
#include "Tavro/DataModel/TICaptureObject.h"

namespace Tavro::Core {
class ICommand;
}

namespace Tavro::DataModel::Objects {

// Ties two parameters together in both directions: moving either one moves the other
// through a response curve (the direct curve from the first end to the second, the inverse
// curve back), and a gesture on either one opens a gesture on the other. The mapping is
// MapParamValue (ParamValueMapping.h) with the connection's normalized and reverse options.
//
// With the constraint on (and not in difference mode), a parameter that cannot take the
// value it is given (its range or steps changed it) pushes the value it took back to the
// other side, so the two stay consistent. Otherwise only the outermost propagation runs: the
// echo of the receiving parameter's own event goes nowhere.
//
// In difference mode each end moves by the mapped distance the other moved; connecting moves
// nothing.
//
// States: inactive (disabled, or an end missing) or active (listening to both ends).
// Activating pushes the first end's value into the second (the first end wins). Re-binding
// an end or resuming passes through inactive and active again.
//
// Ownership: the ends are not owned and must outlive the binding (or be unbound first with
// SetFirst/SetSecond (null) or Disconnect). The connection owns its six listener commands
// while active.
//
// Threads: no lock; runs entirely on the thread that changes either end.
class CCaptureParamConnection : public virtual Core::IEnable,
                                public virtual IReverse,
                                public virtual IDisconnectAndPause
{
public:
    typedef TICaptureObject<float, IConstParamInfo> TParam;

    // Note the order: the first argument becomes the second end. Either may be null. Linear
    // curves, no options; disabled, so nothing is written.
    CCaptureParamConnection(TParam* second, TParam* first);
    CCaptureParamConnection(const CCaptureParamConnection&) = delete;
    CCaptureParamConnection& operator=(const CCaptureParamConnection&) = delete;
    // Runs the deactivation steps: deletes the listeners and closes any gesture the
    // connection opened (firing the enabled-changed event when it was active).
    ~CCaptureParamConnection() override;

    // ---- binding

    // Each passes through disabled and back to the enabled flag it had, so an enabled
    // connection re-pushes the first end's value. Null unbinds.
    void SetFirst(TParam* first);
    void SetSecond(TParam* second);
    TParam* GetFirst() const { return m_first; }
    TParam* GetSecond() const { return m_second; }

    // Unbinds the first end, then the second. The enabled flag keeps its value.
    void Disconnect() override;

    // ---- enabled state

    bool IsEnabled() const override { return m_enabled; }
    Core::IEventProvider& GetEnabledChangedEvent() const override { return m_enabledChangedEvent; }
    // With both ends set, activates (listens, joins a gesture in progress, pushes the first
    // end's value) or deactivates (stops listening, closes the gestures it opened). With an
    // end missing only the flag changes. The event fires whenever the flag changes.
    void SetEnabled(bool enabled) override;

    // While paused value changes are ignored; gestures are still forwarded. Resuming an
    // enabled connection disables and re-enables it (the enabled-changed event fires
    // twice), which re-pushes the first end's value.
    void Pause(bool paused) override;

    // ---- options; when enabled, each real change re-pushes the first end's value (except
    // switching difference mode on, and the constraint, which writes nothing)

    // The direct and inverse functions of the response-curve kind (EParamValueCurve).
    void SetResponseCurve(int kind);

    // Then fires the reverse-changed event.
    void SetReverse(bool reverse) override;
    bool IsReversed() const override { return m_reverse; }
    Core::IEventProvider& GetReverseChangedEvent() const override { return m_reverseChangedEvent; }

    void SetNormalized(bool normalized);
    bool IsNormalized() const { return m_normalized; }

    // Exposed by the skin model with the labels "normal;diff".
    void SetDiffMode(bool diffMode);
    bool IsDiffMode() const { return m_diffMode; }

    void SetConstraint(bool constraint) { m_constraint = constraint; }
    bool HasConstraint() const { return m_constraint; }

protected:
    // ---- reactions, called by the six listeners while active

    virtual void OnFirstCaptureBegin();
    virtual void OnFirstValueChanged();
    virtual void OnFirstCaptureEnd();
    virtual void OnSecondCaptureBegin();
    virtual void OnSecondValueChanged();
    virtual void OnSecondCaptureEnd();

private:
    void Activate();
    void Deactivate();
    // From the first end to the second (fromFirst) or back, with the sending end's last
    // value (used by difference mode only).
    void Propagate(bool fromFirst, float lastValue);
    float MapValue(bool fromFirst, float value) const;

    TParam* m_first = nullptr;
    TParam* m_second = nullptr;
    Core::ICommand* m_firstValueListener = nullptr;
    Core::ICommand* m_firstBeginListener = nullptr;
    Core::ICommand* m_firstEndListener = nullptr;
    Core::ICommand* m_secondValueListener = nullptr;
    Core::ICommand* m_secondBeginListener = nullptr;
    Core::ICommand* m_secondEndListener = nullptr;
    bool m_enabled = false;
    const Math::IFunction* m_directCurve = nullptr;
    const Math::IFunction* m_inverseCurve = nullptr;
    bool m_reverse = false;
    mutable Core::CEventProvider m_reverseChangedEvent;
    bool m_normalized = false;
    bool m_constraint = false;
    int32_t m_depth = 0;
    bool m_diffMode = false;
    float m_firstLastValue = 0.0f;
    float m_secondLastValue = 0.0f;
    mutable Core::CEventProvider m_enabledChangedEvent;
    bool m_paused = false;
    bool m_holdsSecondCapture = false;
    bool m_holdsFirstCapture = false;
};

} // namespace Tavro::DataModel::Objects
