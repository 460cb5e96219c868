#pragma once

#include "Tavro/Core/ICapture.h"
#include "Tavro/Core/IEnable.h"
#include "Tavro/DataModel/Controls/IParamViewer.h"
#include "Tavro/DataModel/TICaptureObject.h"

namespace Tavro::DataModel::Controls {

// The writable parameter capture object that controls edit.
using IParamObject = TICaptureObject<float, Objects::IConstParamInfo>;

// The editing face of a parameter widget: the viewer of the parameter plus the operations by
// which mouse and keyboard input change it. Every change goes through the parameter's own
// SetValue; the control stores no value.
//
// Gestures: callers bracket every user change with BeginCapture and EndCapture (the ICapture
// face); they drive the control's own capture state and, through it, the parameter's.
//
// Main thread: no lock; everything runs synchronously inside the call.
class IParamControl : public virtual IParamViewer, public virtual Core::ICapture, public virtual Core::IEnable
{
public:
    ~IParamControl() override = default;

    // ---- editing

    // Sets the parameter to the value at a position (clamped to [0, 1] first). Ignored while
    // disabled.
    virtual void SetNormalizedValue(float position) = 0;
    // Sets the parameter to its description's default, unmapped. Ignored while disabled.
    virtual void ResetToDefault() = 0;

    // ---- fine mode

    // Multiplies the number of discrete steps by the fine ratio while on.
    virtual void SetFineMode(bool fine) = 0;
    virtual bool IsFineMode() const = 0;
    // Sub-steps per step in fine mode; at least 1.
    virtual void SetFineRatio(int ratio) = 0;
    virtual int GetFineRatio() const = 0;

    // ---- parameter

    // The writable parameter, the same object the viewer face shows. Never null; not owned.
    IParamObject& GetParam() const override = 0;
    // The number of steps of a page key.
    virtual float GetPageFactor() const = 0;
};

} // namespace Tavro::DataModel::Controls
