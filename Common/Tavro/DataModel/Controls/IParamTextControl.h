#pragma once

#include "Tavro/DataModel/Controls/IParamControl.h"
#include "Tavro/DataModel/Controls/IParamTextViewer.h"
#include "Tavro/DataModel/TICaptureValue.h"

namespace Tavro::DataModel::Controls {

// The editing face of a parameter shown as text: SetValue reads a number from typed text and
// sets the parameter; BeginCapture and EndCapture bracket the edit as a gesture on the
// parameter.
//
// Main thread: no lock; events fire synchronously on the caller's thread.
class IParamTextControl : public virtual IParamTextViewer, public virtual TICaptureValue<const char*>
{
public:
    ~IParamTextControl() override = default;

    // The writable parameter, the same object the viewer face shows. Never null; not owned.
    IParamObject& GetParam() const override = 0;
};

} // namespace Tavro::DataModel::Controls
