#pragma once

#include "Tavro/DataModel/TCaptureObjectTimeLink.h"
#include "Tavro/DataModel/TICaptureObject.h"

namespace Tavro::DataModel::Objects {

// A parameter link whose destination glides linearly in time from its current value to the
// source's value, clamped into the destination's range. A source value equal to the
// destination's starts no transition; a new source value during a transition starts a new
// one from where the destination is.
//
// Behaviour, threads and ownership as for TCaptureObjectTimeLink.
class CCaptureParamTimeLink : public TCaptureObjectTimeLink<TIConstCaptureObject<float, IConstParamInfo>,
                                                            TICaptureObject<float, IConstParamInfo>>
{
public:
    // Either end may be null; start and target 0; disabled, so nothing is written.
    CCaptureParamTimeLink(System::ITimerProvider* timerProvider, TIConstCaptureObject<float, IConstParamInfo>* source,
                          TICaptureObject<float, IConstParamInfo>* destination);
    ~CCaptureParamTimeLink() override;

protected:
    // False without both ends. Otherwise start = the destination's value, target = the
    // source's value limited to the destination's maximum, then raised to its minimum;
    // true when they differ.
    bool BeginTransition() override;
    // True without a destination. False, writing nothing, once the destination sits on the
    // target. Otherwise writes start + progress x (target - start), the target itself at
    // progress 1, and returns true.
    bool StepTransition(double progress) override;

private:
    float m_startValue = 0.0f;
    float m_targetValue = 0.0f;
};

} // namespace Tavro::DataModel::Objects
