/*
 * Writes a mapped copy of a float source's value into a float destination. Each option setter
 * stores its flag and, unless modify-only, calls Update. Update reads the source and maps it
 * through MapParamValue with the held response function and the normalized and reverse flags. It
 * then writes either the mapped value or, in difference mode, the destination moved by the mapped
 * change since the last seen source value. OnEnabled and Update share m_lastSourceValue, which is
 * the base of each difference step.
 */
#include "Tavro/DataModel/Objects/CCaptureParamLink.h"

#include "Tavro/DataModel/Objects/IConstParamInfo.h"
#include "Tavro/DataModel/Objects/ParamValueMapping.h"
#include "Tavro/DataModel/ResponseCurves.h"
#include "Tavro/Math/FunctionsLibrary.h"
#include "Tavro/Math/TFunction.h"

namespace Tavro::DataModel::Objects {

CCaptureParamLink::CCaptureParamLink(TIConstCaptureObject<float, IConstParamInfo>* source,
                                     TICaptureObject<float, IConstParamInfo>* destination)
    : TCaptureObjectLink(source, destination),
      m_function(Math::TFunction<&Math::FunctionsLibrary::Identity>::GetInstance(), 0)
{
}

CCaptureParamLink::~CCaptureParamLink() = default;

void CCaptureParamLink::SetResponseFunction(const Math::IFunction* function, int32_t owned)
{
    // Mapping dereferences the function on every change of the source.
    if (function == nullptr)
        return;
    // The holder keeps an object that is given again alive instead of deleting it and
    // then holding a dangling pointer.
    m_function.Set(function, owned);
    if (!m_modifyOnly)
        Update();
}

void CCaptureParamLink::SetResponseCurve(int kind)
{
    const Math::IFunction* direct = nullptr;
    GetResponseCurveFunctions(kind, &direct, nullptr);
    // The curve's direct function is held with flag 0, not owned by this link, so replacing it or
    // destroying the link never deletes it.
    m_function.Set(direct, 0);
    if (!m_modifyOnly)
        Update();
}

void CCaptureParamLink::SetReverse(bool reverse)
{
    if (reverse == m_reverse)
        return;
    m_reverse = reverse;
    if (!m_modifyOnly)
        Update();
    m_reverseChangedEvent.Notify();
}

void CCaptureParamLink::SetNormalized(bool normalized)
{
    if (normalized == m_normalized)
        return;
    m_normalized = normalized;
    if (!m_modifyOnly)
        Update();
}

void CCaptureParamLink::SetDiffMode(bool diffMode)
{
    if (diffMode == m_diffMode)
        return;
    m_diffMode = diffMode;
    // Turning difference mode on writes nothing, so the destination keeps its current offset;
    // turning it off realigns the destination to the mapped value.
    if (!diffMode && !m_modifyOnly)
        Update();
}

void CCaptureParamLink::Update()
{
    TIConstCaptureObject<float, IConstParamInfo>* source = GetSource();
    if (source == nullptr)
        return;
    const float v = source->GetValue();
    TICaptureObject<float, IConstParamInfo>* destination = GetDestination();
    // In modify-only mode a source value equal to the last seen one writes nothing.
    if (!(m_modifyOnly && v == m_lastSourceValue) && destination != nullptr)
    {
        if (!m_diffMode)
        {
            destination->SetValue(MapValue(v));
        }
        else
        {
            // Worked example with the identity mapping: last seen 0.2, source now 0.5 and
            // destination 0.7 give 0.7 + 0.5 - 0.2 = 1.0.
            const float e = MapValue(m_lastSourceValue);
            const float g = MapValue(v);
            const float c = destination->GetValue();
            destination->SetValue((c + g) - e);
        }
    }
    // Recorded even when nothing was written, so the next difference step measures from this
    // value.
    m_lastSourceValue = v;
}

void CCaptureParamLink::OnEnabled()
{
    if (GetSource() != nullptr)
        m_lastSourceValue = GetSource()->GetValue();
}

float CCaptureParamLink::MapValue(float v) const
{
    return MapParamValue(*m_function.Get(), m_normalized, m_reverse, v, GetSource()->GetInfo(),
                         GetDestination()->GetInfo());
}

} // namespace Tavro::DataModel::Objects
