/*
 * Implements the read-only surface: the constructor picks the held two-variable function and its
 * ownership, and the protected helpers let the writable kind swap the function or move the capture
 * flag, firing events only after the state changed.
 */
#include "Tavro/DataModel/Objects/CConstCaptureSurface.h"

#include "Tavro/Math/TBinaryFunction.h"

namespace Tavro::DataModel::Objects {

namespace {

const Math::IBinaryFunction* InitialFunction(const Math::IBinaryFunction* function)
{
    if (function != nullptr)
        return function;
    // A null argument gets a clone of the shared average instance, so the held function is always
    // an object this holder can own.
    return Math::TBinaryFunction<&Math::FunctionsLibrary::Average>::GetInstance()->Clone();
}

} // namespace

CConstCaptureSurface::CConstCaptureSurface(const Math::IBinaryFunction* function, bool owned)
    : m_info(nullptr, nullptr),
      m_value(InitialFunction(function), function == nullptr || owned ? 1 : 0)
{
}

CConstCaptureSurface::~CConstCaptureSurface() = default;

Core::IEventProvider& CConstCaptureSurface::GetValueChangedEvent() const
{
    return m_valueChangedEvent;
}

Core::IEventProvider& CConstCaptureSurface::GetCaptureBeginEvent() const
{
    return m_captureBeginEvent;
}

Core::IEventProvider& CConstCaptureSurface::GetCaptureEndEvent() const
{
    return m_captureEndEvent;
}

void CConstCaptureSurface::StoreAndNotify(const Math::IBinaryFunction& function)
{
    // Store first, so listeners see the new function.
    m_value.SetClone(&function);
    m_valueChangedEvent.Notify();
}

void CConstCaptureSurface::BeginCaptureEdge()
{
    if (m_captured)
        return;
    m_captured = true;
    m_captureBeginEvent.Notify();
}

void CConstCaptureSurface::EndCaptureEdge()
{
    if (!m_captured)
        return;
    m_captured = false;
    m_captureEndEvent.Notify();
}

} // namespace Tavro::DataModel::Objects
