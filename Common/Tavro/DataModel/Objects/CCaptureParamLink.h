#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TOwnership.h"
#include "Tavro/DataModel/IReverse.h"
#include "Tavro/DataModel/TCaptureObjectLink.h"
#include "Tavro/DataModel/TICaptureObject.h"

namespace Tavro::DataModel::Objects {

// Drives one parameter from another through a response function: a knob's parameter moving
// a plug-in parameter, for example. The value written is MapParamValue (ParamValueMapping.h)
// of the source's value, with the link's function and its normalized and reverse options.
//
// In difference mode the destination is not set to the mapped value but moved by the mapped
// distance that the source moved, so it keeps its own offset; enabling writes nothing then.
//
// The option setters write at once, even while the link is disabled or paused, as long as
// both ends are set (not when modify-only).
//
// Behaviour, threads and ownership of the ends as for TBaseCaptureObjectLink.
class CCaptureParamLink
    : public TCaptureObjectLink<TIConstCaptureObject<float, IConstParamInfo>, TICaptureObject<float, IConstParamInfo>>,
      public virtual IReverse
{
public:
    // Either end may be null. Identity response (the shared instance), not normalized, not
    // reversed, normal mode; disabled, so nothing is written.
    CCaptureParamLink(TIConstCaptureObject<float, IConstParamInfo>* source,
                      TICaptureObject<float, IConstParamInfo>* destination);
    // Deletes the response function when it owns it.
    ~CCaptureParamLink() override;

    // ---- response

    // Holds function, deleting it with the link (or when replaced) when owned is 1; then
    // writes unless modify-only. A null function is refused: nothing changes. Giving the
    // function already held changes only its flag, it is not deleted.
    void SetResponseFunction(const Math::IFunction* function, int32_t owned);
    // Holds the direct function of the response-curve kind (EParamValueCurve; unknown kinds
    // give the identity), not owned; then writes unless modify-only.
    void SetResponseCurve(int kind);

    // ---- options

    // Each writes on a real change unless modify-only; SetReverse then fires the
    // reverse-changed event.
    void SetReverse(bool reverse) override;
    bool IsReversed() const override { return m_reverse; }
    Core::IEventProvider& GetReverseChangedEvent() const override { return m_reverseChangedEvent; }

    void SetNormalized(bool normalized);
    bool IsNormalized() const { return m_normalized; }

    // Switching difference mode on writes nothing; switching back writes the mapped value
    // (unless modify-only). Exposed by the skin model with the labels "normal;diff".
    void SetDiffMode(bool diffMode);
    bool IsDiffMode() const { return m_diffMode; }

protected:
    // Normal mode: the destination takes the mapped source value. Difference mode: it moves
    // by MapValue(now) - MapValue(last seen). Modify-only skips a value equal to the one
    // last seen. Without a source nothing happens; the last seen value is updated also when
    // there is no destination.
    void Update() override;
    // The last seen value becomes the source's current one, so the push that follows moves
    // nothing in difference mode.
    void OnEnabled() override;

    // The source value v mapped onto the destination; both ends must be set.
    float MapValue(float v) const;

private:
    Core::TOwnership<const Math::IFunction> m_function;
    bool m_reverse = false;
    mutable Core::CEventProvider m_reverseChangedEvent;
    bool m_normalized = false;
    bool m_diffMode = false;
    float m_lastSourceValue = 0.0f;
};

} // namespace Tavro::DataModel::Objects
