/*
 * Keeps a curve description whose two axis parameter infos both notify one shared command. That
 * command drops the lazily built constant default curve and fires the description's own changed
 * event. Texts are owned copies made by CopyText and swapped by ReplaceText. CopyFrom unregisters
 * the command while it copies the axes, so one copy gives one notification. The constructors
 * register it once every member exists.
 */
#include "Tavro/DataModel/Objects/CCurveInfo.h"

#include "Tavro/DataModel/Objects/TextCopy.h"
#include "Tavro/Math/CConstantFunction.h"

namespace Tavro::DataModel::Objects {

CCurveInfo::CCurveInfo(const char* name, const char* comment)
    : m_name(CopyText(name)),
      m_comment(CopyText(comment)),
      m_axisChanged(this, &CCurveInfo::OnAxisChanged)
{
    // Registered only after all members are built, since an axis event runs OnAxisChanged on this
    // object.
    AttachToAxes();
}

CCurveInfo::CCurveInfo(const IConstCurveInfo& other)
    : m_xInfo(other.GetXInfo()),
      m_yInfo(other.GetYInfo()),
      m_name(CopyText(other.GetName())),
      m_comment(CopyText(other.GetComment())),
      m_axisChanged(this, &CCurveInfo::OnAxisChanged),
      m_givenDefaultCurve(other.GetDefaultCurve().Clone())
{
    AttachToAxes();
}

// The cast picks the interface constructor rather than this one, so a copy goes through the same
// axis, text, curve and registration steps.
CCurveInfo::CCurveInfo(const CCurveInfo& other) : CCurveInfo(static_cast<const IConstCurveInfo&>(other))
{
}

CCurveInfo& CCurveInfo::operator=(const CCurveInfo& other)
{
    CopyFrom(other);
    return *this;
}

CCurveInfo::~CCurveInfo()
{
    delete m_builtDefaultCurve;
    delete m_givenDefaultCurve;
    DetachFromAxes();
    delete[] m_name;
    delete[] m_comment;
}

Core::IEventProvider& CCurveInfo::GetChangedEvent() const
{
    return m_changedEvent;
}

const Math::IFunction& CCurveInfo::GetDefaultCurve() const
{
    if (m_givenDefaultCurve != nullptr)
        return *m_givenDefaultCurve;
    // Example: with no given curve and a y default of 0.5, the first call builds a constant 0.5
    // function, and later calls return that object until it is deleted.
    if (m_builtDefaultCurve == nullptr)
        m_builtDefaultCurve = new Math::CConstantFunction(m_yInfo.GetDefaultValue());
    return *m_builtDefaultCurve;
}

void CCurveInfo::SetXInfo(const IConstParamInfo& info)
{
    // No Notify here: the axis fires, and OnAxisChanged notifies for the description.
    m_xInfo.CopyFrom(info);
}

void CCurveInfo::SetYInfo(const IConstParamInfo& info)
{
    m_yInfo.CopyFrom(info);
}

void CCurveInfo::SetName(const char* name)
{
    ReplaceText(m_name, name);
    m_changedEvent.Notify();
}

void CCurveInfo::SetComment(const char* comment)
{
    ReplaceText(m_comment, comment);
    m_changedEvent.Notify();
}

void CCurveInfo::CopyFrom(const IConstCurveInfo& other)
{
    // The axes fire while they are copied; this description announces the whole copy once.
    DetachFromAxes();
    m_xInfo.CopyFrom(other.GetXInfo());
    m_yInfo.CopyFrom(other.GetYInfo());
    ReplaceText(m_comment, other.GetComment());
    ReplaceText(m_name, other.GetName());

    // Clone before releasing: the other's default curve may be one of ours (a self-copy).
    Math::IFunction* defaultCurve = other.GetDefaultCurve().Clone();
    delete m_builtDefaultCurve;
    // Nulled so that the next GetDefaultCurve builds from the new y axis instead of returning a
    // deleted object.
    m_builtDefaultCurve = nullptr;
    delete m_givenDefaultCurve;
    m_givenDefaultCurve = defaultCurve;

    // Registered again before the notification, so axis changes that listeners make in response
    // are still followed.
    AttachToAxes();
    m_changedEvent.Notify();
}

void CCurveInfo::OnAxisChanged()
{
    // A given default curve is the copy source's choice and survives axis changes.
    delete m_builtDefaultCurve;
    m_builtDefaultCurve = nullptr;
    m_changedEvent.Notify();
}

void CCurveInfo::AttachToAxes()
{
    // Removed first, so the command is never registered twice on one axis.
    DetachFromAxes();
    m_xInfo.GetChangedEvent().AddListener(&m_axisChanged);
    m_yInfo.GetChangedEvent().AddListener(&m_axisChanged);
}

void CCurveInfo::DetachFromAxes()
{
    m_xInfo.GetChangedEvent().DetachListener(&m_axisChanged);
    m_yInfo.GetChangedEvent().DetachListener(&m_axisChanged);
}

} // namespace Tavro::DataModel::Objects
