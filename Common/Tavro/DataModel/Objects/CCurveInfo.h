#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/Objects/IConstCurveInfo.h"

namespace Tavro::DataModel::Objects {

// The curve description. Its texts are plain copies made with array new: a null text reads
// as null. It follows its two axes: whenever either axis fires its changed event, the
// default curve built from the y axis is dropped (the next GetDefaultCurve rebuilds it) and
// the description fires its own changed event.
//
// The default curve is, in this order of preference: the one given by a copy (a clone of
// the source's default curve), the one built on demand (a constant function of the y
// axis's default value).
//
// Main thread; events fire synchronously on the caller's thread.
class CCurveInfo : public virtual IConstCurveInfo
{
public:
    // Blank axes (type 2, texts "", range 0 to 0, default 0); texts copied, null stays null;
    // no default curve yet.
    explicit CCurveInfo(const char* name = nullptr, const char* comment = nullptr);
    // The other's axes and texts; the given default curve is a clone of the other's
    // GetDefaultCurve (so a default built there is passed on as a given one).
    explicit CCurveInfo(const IConstCurveInfo& other);
    CCurveInfo(const CCurveInfo& other);
    // CopyFrom of the other: fires once.
    CCurveInfo& operator=(const CCurveInfo& other);
    ~CCurveInfo() override;

    // ---- description

    const char* GetName() const override { return m_name; }
    const char* GetComment() const override { return m_comment; }
    Core::IEventProvider& GetChangedEvent() const override;

    const IConstParamInfo& GetXInfo() const override { return m_xInfo; }
    const IConstParamInfo& GetXParamInfo() const override { return m_xInfo; }
    const IConstParamInfo& GetYInfo() const override { return m_yInfo; }
    const IConstParamInfo& GetYParamInfo() const override { return m_yInfo; }
    // The given default curve, else the built one, else a new constant function of the y
    // axis's default value, kept until the next axis change or copy. Two calls without a
    // change in between return the same object. May allocate.
    const Math::IFunction& GetDefaultCurve() const override;

    // ---- changes

    // CopyFrom into that axis; the axis fires, and this description follows (see above).
    void SetXInfo(const IConstParamInfo& info);
    void SetYInfo(const IConstParamInfo& info);
    // The stored axes, for an owner that must attach something to the very description
    // readers see (an enumeration builder): SetXInfo and SetYInfo copy.
    CParamInfo& GetWritableXInfo() { return m_xInfo; }
    CParamInfo& GetWritableYInfo() { return m_yInfo; }
    // Store a copy (null stores null) and fire, on every call. The text may be the stored one.
    void SetName(const char* name);
    void SetComment(const char* comment);
    // Both axes, the comment, the name and a clone of the other's default curve; then one
    // firing of the changed event, although both axes change. Copying from itself is safe.
    void CopyFrom(const IConstCurveInfo& other);

private:
    // Runs on every changed event of either axis.
    void OnAxisChanged();
    void AttachToAxes();
    void DetachFromAxes();

    CParamInfo m_xInfo;
    CParamInfo m_yInfo;
    char* m_name;
    char* m_comment;
    mutable Core::CEventProvider m_changedEvent;
    Core::TCommand<CCurveInfo> m_axisChanged;
    Math::IFunction* m_givenDefaultCurve = nullptr;
    mutable Math::IFunction* m_builtDefaultCurve = nullptr;
};

} // namespace Tavro::DataModel::Objects
