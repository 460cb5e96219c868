/*
 * Implements the constant-to-parameter adapter's construction and event getters; the value itself
 * is read from the held constant in the header.
 */
#include "Tavro/DataModel/Objects/CConstantToCaptureParamAdapter.h"

#include "Tavro/Math/CConstant.h"

namespace Tavro::DataModel::Objects {

// A null constant becomes a new zero CConstant, always held as owned since it was allocated here.
CConstantToCaptureParamAdapter::CConstantToCaptureParamAdapter(const Math::IConstant* constant, bool owned)
    : m_constant(constant != nullptr ? constant : new Math::CConstant(0.0f), constant == nullptr || owned ? 1 : 0)
{
}

CConstantToCaptureParamAdapter::~CConstantToCaptureParamAdapter() = default;

Core::IEventProvider& CConstantToCaptureParamAdapter::GetValueChangedEvent() const
{
    return m_valueChangedEvent;
}

Core::IEventProvider& CConstantToCaptureParamAdapter::GetCaptureBeginEvent() const
{
    return m_captureBeginEvent;
}

Core::IEventProvider& CConstantToCaptureParamAdapter::GetCaptureEndEvent() const
{
    return m_captureEndEvent;
}

} // namespace Tavro::DataModel::Objects
