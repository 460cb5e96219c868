/*
 * Sizes both description collections from the clamped counts. When arrays are given, it then
 * overwrites each default description with the matching element.
 */
#include "Tavro/Audio/DSP/CProcessInfo.h"

namespace Tavro::Audio::DSP {

CProcessInfo::CProcessInfo(int32_t inputCount, int32_t outputCount, const CInputInfo* inputs,
                           const COutputInfo* outputs)
    : m_inputInfos(inputCount > 0 ? inputCount : 0),
      m_outputInfos(outputCount > 0 ? outputCount : 0)
{
    if (inputs != nullptr)
    {
        // The bound is the collection's clamped count, so a count of 0 or below reads nothing from
        // the array.
        for (int32_t i = 0; i < m_inputInfos.GetCount(); ++i)
            m_inputInfos.GetVector().GetAt(i).CopyFrom(inputs[i]);
    }
    if (outputs != nullptr)
    {
        for (int32_t i = 0; i < m_outputInfos.GetCount(); ++i)
            m_outputInfos.GetVector().GetAt(i).CopyFrom(outputs[i]);
    }
}

CProcessInfo::CProcessInfo(const CProcessInfo& other)
    : IProcessInfo(),
      m_inputInfos(other.m_inputInfos),
      m_outputInfos(other.m_outputInfos)
{
}

} // namespace Tavro::Audio::DSP
