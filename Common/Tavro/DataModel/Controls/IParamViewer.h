#pragma once

#include "Tavro/Core/IConstCapture.h"
#include "Tavro/DataModel/Controls/IParamViewerConfig.h"
#include "Tavro/DataModel/TIConstCaptureObject.h"

namespace Tavro::DataModel::Controls {

// The read-only parameter capture object that viewers show.
using IConstParamObject = TIConstCaptureObject<float, Objects::IConstParamInfo>;

// One parameter shown as a normalised position (the mapping of IParamViewerConfig), so that a
// widget only draws a number in [0, 1] and listens to one event.
//
// Two capture states: the viewer's own (the IConstCapture face: a gesture begun through this
// very viewer's parameter control; a plain viewer is never captured) and the parameter's
// (GetParamCapture: somebody, a widget or the host's automation, is moving the parameter).
//
// Main thread: no lock; events fire synchronously on the caller's thread.
class IParamViewer : public virtual Core::IConstCapture, public virtual IParamViewerConfig
{
public:
    ~IParamViewer() override = default;

    // The parameter now shown. Never null; not owned.
    virtual IConstParamObject& GetParam() const = 0;
    // The position of the parameter's value, always within [0, 1].
    virtual float GetNormalizedValue() const = 0;
    // The capture state of the parameter, mirrored from its begin and end events.
    virtual const Core::IConstCapture& GetParamCapture() const = 0;
    // Fired after the normalised value changed, and only then.
    virtual Core::IEventProvider& GetValueChangedEvent() const = 0;
};

} // namespace Tavro::DataModel::Controls
