#include "Tavro/DataModel/Objects/CMultipleCaptureStringLink.h"

namespace Tavro::DataModel::Objects {

CMultipleCaptureStringLink::CMultipleCaptureStringLink() : m_separator("")
{
}

CMultipleCaptureStringLink::~CMultipleCaptureStringLink() = default;

void CMultipleCaptureStringLink::SetSeparator(const char* separator)
{
    if (m_separator.Equals(separator))
        return;
    m_separator.Assign(separator != nullptr ? separator : "");
    if (IsEnabled() && !m_modifyOnly)
        Update(nullptr);
}

void CMultipleCaptureStringLink::Update(CSource* /*changed*/)
{
    // A local text: a setting recomputes without the updating guard, so writing a target
    // that is also a source may run a nested update while this text is still being handed
    // out.
    Core::CCharString text("");
    const CItems& sources = GetSources();
    for (size_t i = 0; i < sources.size(); ++i)
    {
        if (i > 0)
            text.Append(m_separator);
        text.Append(sources[i].m_source->GetValue());
        // Nothing past the limit is kept: the sources after it are not read.
        if (m_limit.Cap(text))
            break;
    }
    const std::vector<CTarget*>& targets = GetTargets();
    for (size_t i = 0; i < targets.size(); ++i)
        targets[i]->SetValue(text.GetString());
}

} // namespace Tavro::DataModel::Objects
