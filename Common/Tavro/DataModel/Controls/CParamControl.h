#pragma once

#include "Tavro/Core/CEnable.h"
#include "Tavro/Core/TIConnect.h"
#include "Tavro/DataModel/Controls/CBaseParamViewer.h"
#include "Tavro/DataModel/Controls/IParamControl.h"

namespace Tavro::DataModel::Controls {

// The parameter control that editing widgets hold: a CBaseParamViewer of a writable parameter
// plus gestures, editing by position, the default, a fine mode and an enabled flag.
//
// Gestures: BeginCapture sets the control's own capture state (firing its begin event) and
// then begins the parameter's capture; a second BeginCapture before EndCapture is ignored, so
// one control never begins the parameter's capture twice. EndCapture is the mirror image.
// Neither depends on the enabled flag. Two controls on one parameter each keep their own
// state; the parameter reports its capture from the first begin to the first end it gets.
//
// Fine mode. Turning it on raises the stored positions count n to (n - 1) * ratio + 1 (11
// positions become 101 at ratio 10); a parameter that cannot take that many positions (a
// two-state or integer parameter with fewer natural positions, or a count beyond
// kMaxPositionsCount) refuses: the count is set back to n and fine mode stays off. Turning it
// off stores (n - 1) / ratio + 1 without firing the configuration's changed event, so the
// shown position keeps its fine value until the next change. A continuous parameter only takes
// the flag (the input controls then divide their steps by the ratio). Fine mode scales the
// stored count, not the total: with window-relative positions under a zoom the total then
// grows by the same ratio inside the window, and a refusal leaves the count exactly as it was.
//
// The parameter is not owned and must outlive the control or be replaced through Connect
// first. Not copyable. Main thread: no lock; every listener of the parameter runs inside the
// call that changes it.
class CParamControl : public CBaseParamViewer,
                      public virtual IParamControl,
                      public virtual Core::TIConnect<IParamObject>
{
public:
    // Shows the parameter as CBaseParamViewer does; enabled, fine mode off, fine ratio 10,
    // page factor 5.
    explicit CParamControl(IParamObject& param);
    ~CParamControl() override;

    // ---- enabled flag

    // Fires the enabled-changed event on a real change.
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    Core::IEventProvider& GetEnabledChangedEvent() const override;

    // ---- binding

    // Stores the new parameter and shows it (CBaseParamViewer::SetParam). A control is never
    // unbound, so a null parameter keeps the current binding (nothing changes, nothing fires).
    void Connect(IParamObject* param) override;
    IParamObject& GetParam() const override { return *m_param; }

    // ---- gestures and editing

    void BeginCapture() override;
    // Clamps the position to [0, 1] (a position that is not a number counts as 1, -infinity
    // as 0), maps it through FromNormalized (zoom window, positions, response curve, scale,
    // type) and passes the value to the parameter's SetValue, which clamps it to the range
    // and fires only on a change. A mapped value that is not a number (log scale across 0)
    // is not written. Begins and ends no capture. Ignored while disabled.
    void SetNormalizedValue(float position) override;
    // SetValue of the description's default as it is, without mapping or quantisation.
    // Ignored while disabled.
    void ResetToDefault() override;
    void EndCapture() override;

    float GetPageFactor() const override { return m_pageFactor; }

    // ---- fine mode

    void SetFineMode(bool fine) override;
    bool IsFineMode() const override { return m_fineMode; }
    // A ratio not above 0 is stored as 1. While fine mode is on, fine mode is turned off with
    // the old ratio and on again with the new one.
    void SetFineRatio(int ratio) override;
    int GetFineRatio() const override { return m_fineRatio; }

private:
    Core::CEnable m_enable;
    IParamObject* m_param;
    float m_pageFactor = 5.0f;
    int m_fineRatio = 10;
    bool m_fineMode = false;
};

} // namespace Tavro::DataModel::Controls
