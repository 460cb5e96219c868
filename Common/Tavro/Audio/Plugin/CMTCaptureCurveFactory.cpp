#include "Tavro/Audio/Plugin/CMTCaptureCurveFactory.h"

#include "Tavro/Core/CAutoLock.h"
#include "Tavro/DataModel/Objects/IConstCurveInfo.h"

namespace Tavro::Audio::Plugin {

CMTCaptureCurveFactory& CMTCaptureCurveFactory::operator=(const CMTCaptureCurveFactory& other)
{
    if (this != &other)
    {
        m_info = other.m_info;
        m_lock = other.m_lock;
        const Math::IFunction* function = other.m_function.GetFunction();
        m_function.Set(function != nullptr ? function->Clone() : nullptr);
    }
    return *this;
}

const DataModel::IConstObjectInfo& CMTCaptureCurveFactory::GetObjectInfo() const
{
    return *m_info;
}

const DataModel::Objects::IConstCurveInfo& CMTCaptureCurveFactory::GetInfo() const
{
    return *m_info;
}

Math::IFunction* CMTCaptureCurveFactory::CreateCurve() const
{
    // The lock face is what publisher and readers share; it is logically const here.
    Core::CAutoLock lock(const_cast<CMTCaptureCurveFactory&>(*this));
    const Math::IFunction* function = m_function.GetFunction();
    return function != nullptr ? function->Clone() : nullptr;
}

void CMTCaptureCurveFactory::SetCurve(const Math::IFunction& curve)
{
    // The copy is made and the old function deleted outside the lock: readers only ever
    // see the pointer swap, and the publisher's lock is held for as short as possible.
    Math::IFunction* copy = curve.Clone();
    Math::IFunction* previous = nullptr;
    {
        Core::CAutoLock lock(*this);
        previous = m_function.Exchange(copy);
    }
    delete previous;
    m_valueChanged.Notify();
}

void CMTCaptureCurveFactory::SetFunction(const Math::IFunction& curve)
{
    m_function.Set(curve.Clone());
}

void CMTCaptureCurveFactory::Lock()
{
    if (m_lock != nullptr)
        m_lock->Lock();
}

void CMTCaptureCurveFactory::Unlock()
{
    if (m_lock != nullptr)
        m_lock->Unlock();
}

void CMTCaptureCurveFactory::BeginCapture()
{
    if (!m_captured)
    {
        m_captured = true;
        m_captureBegin.Notify();
    }
}

void CMTCaptureCurveFactory::EndCapture()
{
    if (m_captured)
    {
        m_captured = false;
        m_captureEnd.Notify();
    }
}

} // namespace Tavro::Audio::Plugin
