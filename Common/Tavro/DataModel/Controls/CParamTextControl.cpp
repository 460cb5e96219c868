#include "Tavro/DataModel/Controls/CParamTextControl.h"

#include "Tavro/Core/CCharString.h"
#include "Tavro/DataModel/Objects/IConstParamInfo.h"

namespace Tavro::DataModel::Controls {

CParamTextControl::CParamTextControl(IParamObject& param) : CBaseParamTextViewer(param), m_param(&param)
{
    SetParam(param);
}

CParamTextControl::~CParamTextControl() = default;

// ---- binding

void CParamTextControl::Connect(IParamObject* param)
{
    if (param == nullptr)
        return;
    m_param = param;
    SetParam(*param);
}

// ---- editing

void CParamTextControl::BeginCapture()
{
    m_param->BeginCapture();
}

void CParamTextControl::EndCapture()
{
    m_param->EndCapture();
}

void CParamTextControl::SetValue(const char* text)
{
    double number = 0.0;
    const bool found = Core::CCharString::ParseDouble(text, number) > 0;
    StoreText(text);

    if (found)
    {
        // Clamped while still a double: a number beyond the float range (1e300) never meets
        // the narrowing conversion. NaN fails both tests and so takes the maximum.
        const Objects::IConstParamInfo& info = m_param->GetInfo();
        const double minValue = info.GetMinValue();
        const double maxValue = info.GetMaxValue();
        if (minValue > number)
            number = minValue;
        if (!(maxValue >= number))
            number = maxValue;
        m_param->SetValue(static_cast<float>(number));
    }

    NotifyValueChanged();
    Update();
}

} // namespace Tavro::DataModel::Controls
