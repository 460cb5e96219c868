/*
 * Keeps a surface description whose own changed event is what readers listen to. The name and
 * comment setters fire it directly. Axis changes reach it through m_axisChanged, which is
 * registered on the three axes.
 */
#include "Tavro/DataModel/Objects/CSurfaceInfo.h"

#include "Tavro/DataModel/Objects/TextCopy.h"

namespace Tavro::DataModel::Objects {

CSurfaceInfo::CSurfaceInfo(const char* name, const char* comment)
    : m_name(CopyText(name)),
      m_comment(CopyText(comment)),
      m_axisChanged(this, &CSurfaceInfo::OnAxisChanged)
{
    // Registering on the stored axes also catches changes made through the writable references.
    m_xInfo.GetChangedEvent().AddListener(&m_axisChanged);
    m_yInfo.GetChangedEvent().AddListener(&m_axisChanged);
    m_zInfo.GetChangedEvent().AddListener(&m_axisChanged);
}

CSurfaceInfo::~CSurfaceInfo()
{
    // The listener is destroyed before the axes, since members are destroyed in reverse order, so
    // it must be detached first.
    m_xInfo.GetChangedEvent().DetachListener(&m_axisChanged);
    m_yInfo.GetChangedEvent().DetachListener(&m_axisChanged);
    m_zInfo.GetChangedEvent().DetachListener(&m_axisChanged);
    delete[] m_name;
    delete[] m_comment;
}

Core::IEventProvider& CSurfaceInfo::GetChangedEvent() const
{
    return m_changedEvent;
}

void CSurfaceInfo::SetXInfo(const IConstParamInfo& info)
{
    // There is no Notify here because the axis fires its event and OnAxisChanged relays it.
    m_xInfo.CopyFrom(info);
}

void CSurfaceInfo::SetYInfo(const IConstParamInfo& info)
{
    m_yInfo.CopyFrom(info);
}

void CSurfaceInfo::SetZInfo(const IConstParamInfo& info)
{
    m_zInfo.CopyFrom(info);
}

void CSurfaceInfo::SetName(const char* name)
{
    ReplaceText(m_name, name);
    m_changedEvent.Notify();
}

void CSurfaceInfo::SetComment(const char* comment)
{
    ReplaceText(m_comment, comment);
    m_changedEvent.Notify();
}

void CSurfaceInfo::OnAxisChanged()
{
    m_changedEvent.Notify();
}

} // namespace Tavro::DataModel::Objects
