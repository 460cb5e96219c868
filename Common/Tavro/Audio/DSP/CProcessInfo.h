#pragma once

#include "Tavro/Audio/DSP/CInputInfo.h"
#include "Tavro/Audio/DSP/COutputInfo.h"
#include "Tavro/Audio/DSP/IProcessInfo.h"
#include "Tavro/CoreUtilities/TDynamicCollection.h"

#include <cstdint>

namespace Tavro::Audio::DSP {

// The process information of a filter: owned input and output descriptions.
//
// A filter with a fixed layout keeps one process-wide instance, a function-local static
// built on the first GetProcessInfo (the flanger: 1 "In", 1 "Out"); the stereo build owns one
// per instance with doubled counts. Not changed after construction, so read from any thread.
class CProcessInfo : public virtual IProcessInfo
{
public:
    using CInputInfos = CoreUtilities::TDynamicCollection<CInputInfo, IInputInfo>;
    using COutputInfos = CoreUtilities::TDynamicCollection<COutputInfo, IOutputInfo>;

    // inputCount "In" and outputCount "Out" descriptions (negative counts count as 0); when
    // an array is given, description i takes the name and comment of its element i, so the
    // array must hold at least that many elements. Allocates.
    CProcessInfo(int32_t inputCount, int32_t outputCount, const CInputInfo* inputs = nullptr,
                 const COutputInfo* outputs = nullptr);
    // Both collections element by element. Allocates.
    CProcessInfo(const CProcessInfo& other);
    CProcessInfo& operator=(const CProcessInfo&) = delete;

    // ---- description

    const Containers::TIConstVector<IInputInfo>& GetInputInfos() const override { return m_inputInfos; }
    const Containers::TIConstVector<IOutputInfo>& GetOutputInfos() const override { return m_outputInfos; }

    // Destroys the output descriptions, then the input descriptions.
    ~CProcessInfo() override = default;

private:
    CInputInfos m_inputInfos;
    COutputInfos m_outputInfos;
};

} // namespace Tavro::Audio::DSP
