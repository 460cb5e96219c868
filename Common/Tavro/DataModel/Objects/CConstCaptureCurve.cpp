/*
 * Implements the read-only curve: the constructor picks the held function and its ownership, and
 * the protected helpers let the writable kind swap the function or move the capture flag, firing
 * the matching event only after the state has changed.
 */
#include "Tavro/DataModel/Objects/CConstCaptureCurve.h"

#include "Tavro/Math/TFunction.h"

namespace Tavro::DataModel::Objects {

namespace {

const Math::IFunction* InitialFunction(const Math::IFunction* function)
{
    if (function != nullptr)
        return function;
    return Math::TFunction<&Math::FunctionsLibrary::Identity>::GetInstance()->Clone();
}

} // namespace

// A null function is always held as owned, whatever owned says, because the clone was made here.
CConstCaptureCurve::CConstCaptureCurve(const Math::IFunction* function, bool owned)
    : m_info(nullptr, nullptr),
      m_value(InitialFunction(function), function == nullptr || owned ? 1 : 0)
{
}

CConstCaptureCurve::~CConstCaptureCurve() = default;

Core::IEventProvider& CConstCaptureCurve::GetValueChangedEvent() const
{
    return m_valueChangedEvent;
}

Core::IEventProvider& CConstCaptureCurve::GetCaptureBeginEvent() const
{
    return m_captureBeginEvent;
}

Core::IEventProvider& CConstCaptureCurve::GetCaptureEndEvent() const
{
    return m_captureEndEvent;
}

void CConstCaptureCurve::StoreAndNotify(const Math::IFunction& function)
{
    m_value.SetClone(&function);
    // Notifying after the store lets listeners read the new function through GetValue.
    m_valueChangedEvent.Notify();
}

void CConstCaptureCurve::BeginCaptureEdge()
{
    if (m_captured)
        return;
    m_captured = true;
    m_captureBeginEvent.Notify();
}

void CConstCaptureCurve::EndCaptureEdge()
{
    if (!m_captured)
        return;
    m_captured = false;
    m_captureEndEvent.Notify();
}

} // namespace Tavro::DataModel::Objects
