#pragma once

#include "Tavro/Core/TIConnect.h"
#include "Tavro/DataModel/Controls/CBaseParamTextViewer.h"
#include "Tavro/DataModel/Controls/IParamTextControl.h"

namespace Tavro::DataModel::Controls {

// The parameter text control of editable text widgets (edit boxes, the fine-edit dialog): a
// parameter text viewer whose SetValue reads a number from typed text and sets the parameter.
//
// Reading typed text: a leading number by the C library's strtod conventions (leading blanks,
// a sign, decimal, exponent or hexadecimal notation, "inf" and "nan") in the parameter's own
// unit; whatever follows it (a unit, a per-cent sign, an SI letter) is ignored, so "2k" reads
// as 2 and an enumeration label as no number. The decimal point is that of the process's
// current C locale. The number is clamped to the description's range, not a number and
// +infinity giving the maximum and -infinity the minimum; text without a number leaves the
// parameter as it is. Either way, when SetValue returns the text is the formatted value of the
// parameter again, never the typed text.
//
// Gestures: BeginCapture and EndCapture call the parameter's own, directly; the control keeps
// no capture state of its own. SetValue begins and ends none.
//
// The parameter is not owned and must outlive the control or be replaced through Connect
// first. Not copyable. Main thread: no lock.
class CParamTextControl : public CBaseParamTextViewer,
                          public virtual IParamTextControl,
                          public virtual Core::TIConnect<IParamObject>
{
public:
    explicit CParamTextControl(IParamObject& param);
    ~CParamTextControl() override;

    // ---- binding

    // Stores the writable parameter and shows it (SetParam). A control is never unbound, so a
    // null parameter keeps the current binding (nothing changes, nothing fires).
    void Connect(IParamObject* param) override;

    // ---- editing

    void BeginCapture() override;
    // Shows the typed text (a null text as ""), sets the parameter to the number read from it
    // when there is one, fires the value-changed event, then reformats (firing once more when
    // the formatted text differs from the typed one). Reads nothing past the text's end.
    void SetValue(const char* text) override;
    void EndCapture() override;
    // The writable parameter, the same object the viewer face shows.
    IParamObject& GetParam() const override { return *m_param; }

private:
    IParamObject* m_param;
};

} // namespace Tavro::DataModel::Controls
