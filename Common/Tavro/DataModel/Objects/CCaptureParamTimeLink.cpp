/*
 * Implements the two hooks of the timed float link. BeginTransition fixes the start and the
 * clamped target of a glide. StepTransition writes the linear blend between them for each progress
 * value, from 0 towards 1.
 */
#include "Tavro/DataModel/Objects/CCaptureParamTimeLink.h"

#include "Tavro/DataModel/Objects/IConstParamInfo.h"

namespace Tavro::DataModel::Objects {

CCaptureParamTimeLink::CCaptureParamTimeLink(System::ITimerProvider* timerProvider,
                                             TIConstCaptureObject<float, IConstParamInfo>* source,
                                             TICaptureObject<float, IConstParamInfo>* destination)
    : TCaptureObjectTimeLink(timerProvider, source, destination)
{
}

CCaptureParamTimeLink::~CCaptureParamTimeLink() = default;

bool CCaptureParamTimeLink::BeginTransition()
{
    TIConstCaptureObject<float, IConstParamInfo>* source = GetSource();
    TICaptureObject<float, IConstParamInfo>* destination = GetDestination();
    if (source == nullptr || destination == nullptr)
        return false;

    m_startValue = destination->GetValue();
    float target = source->GetValue();
    const IConstParamInfo& info = destination->GetInfo();
    // The target is clamped to the maximum first and then to the minimum. With a range of 0 to 1,
    // a source value of 1.5 becomes 1 and -0.3 becomes 0.
    if (target > info.GetMaxValue())
        target = info.GetMaxValue();
    if (target < info.GetMinValue())
        target = info.GetMinValue();
    m_targetValue = target;
    return m_targetValue != m_startValue;
}

// Worked example: with start 0.2 and target 1, progress 0.25 writes 0.2 + 0.25 x 0.8 = 0.4, and
// progress 1 writes 1 exactly.
bool CCaptureParamTimeLink::StepTransition(double progress)
{
    TICaptureObject<float, IConstParamInfo>* destination = GetDestination();
    if (destination == nullptr)
        return true;
    if (destination->GetValue() == m_targetValue)
        return false;
    // start + 1 x (target - start) can miss the target by a rounding step in float, and the
    // glide must end exactly on it.
    if (progress >= 1.0)
        destination->SetValue(m_targetValue);
    else
        destination->SetValue(m_startValue + static_cast<float>(progress) * (m_targetValue - m_startValue));
    return true;
}

} // namespace Tavro::DataModel::Objects
