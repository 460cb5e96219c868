#include "Tavro/DataModel/Controls/CParamControl.h"

#include <cmath>
#include <cstdint>

#include "Tavro/DataModel/Objects/IConstParamInfo.h"

namespace Tavro::DataModel::Controls {

CParamControl::CParamControl(IParamObject& param) : CBaseParamViewer(param), m_param(&param)
{
    SetParam(param);
}

CParamControl::~CParamControl() = default;

// ---- enabled flag

void CParamControl::SetEnabled(bool enabled)
{
    m_enable.SetEnabled(enabled);
}

bool CParamControl::IsEnabled() const
{
    return m_enable.IsEnabled();
}

Core::IEventProvider& CParamControl::GetEnabledChangedEvent() const
{
    return m_enable.GetEnabledChangedEvent();
}

// ---- binding

void CParamControl::Connect(IParamObject* param)
{
    if (param == nullptr)
        return;
    m_param = param;
    SetParam(*param);
}

// ---- gestures and editing

void CParamControl::BeginCapture()
{
    Core::CCapture& own = GetOwnCapture();
    if (own.IsCaptured())
        return;
    own.BeginCapture();
    m_param->BeginCapture();
}

void CParamControl::EndCapture()
{
    Core::CCapture& own = GetOwnCapture();
    if (!own.IsCaptured())
        return;
    own.EndCapture();
    m_param->EndCapture();
}

void CParamControl::SetNormalizedValue(float position)
{
    if (!IsEnabled())
        return;
    if (!(position < 1.0f))
        position = 1.0f;
    if (!(position > 0.0f))
        position = 0.0f;
    const float value = FromNormalized(position);
    if (std::isnan(value))
        return;
    m_param->SetValue(value);
}

void CParamControl::ResetToDefault()
{
    if (!IsEnabled())
        return;
    m_param->SetValue(m_param->GetInfo().GetDefaultValue());
}

// ---- fine mode

void CParamControl::SetFineMode(bool fine)
{
    if (fine == m_fineMode)
        return;
    m_fineMode = fine;

    // The stored count, not the total: with window-relative positions under a zoom the total
    // is (stored - 1) * zoom + 1, and writing a total back into the stored count would grow
    // it on every refused attempt (the input controls ask on every event while Shift is held).
    const int count = GetStoredPositionsCount();
    if (count == -1)
        return;

    if (fine)
    {
        // Formed in 64 bits: a count near the bound times a ratio near INT_MAX overflows an
        // int. A count beyond the bound is refused like any count the parameter refuses.
        const int64_t fineCount = static_cast<int64_t>(count - 1) * m_fineRatio + 1;
        if (fineCount > kMaxPositionsCount)
        {
            m_fineMode = false;
            return;
        }
        SetPositionsCount(static_cast<int>(fineCount));
        if (GetStoredPositionsCount() != fineCount)
        {
            SetPositionsCount(count);
            m_fineMode = false;
        }
    }
    else
    {
        StorePositionsCount((count - 1) / m_fineRatio + 1);
    }
}

void CParamControl::SetFineRatio(int ratio)
{
    if (ratio <= 0)
        ratio = 1;
    if (ratio == m_fineRatio)
        return;
    if (!m_fineMode)
    {
        m_fineRatio = ratio;
        return;
    }
    SetFineMode(false);
    m_fineRatio = ratio;
    SetFineMode(true);
}

} // namespace Tavro::DataModel::Controls
