#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/Objects/IConstSurfaceInfo.h"

namespace Tavro::DataModel::Objects {

// The surface description. Its texts are plain copies made with array new: a null text
// reads as null. Whenever one of its three axes fires its changed event, the description
// fires its own. There is no copy from another surface description and no default surface.
//
// Main thread; events fire synchronously on the caller's thread.
class CSurfaceInfo : public virtual IConstSurfaceInfo
{
public:
    // Three blank axes (type 2, texts "", range 0 to 0, default 0); texts copied, null
    // stays null.
    explicit CSurfaceInfo(const char* name = nullptr, const char* comment = nullptr);
    CSurfaceInfo(const CSurfaceInfo&) = delete;
    CSurfaceInfo& operator=(const CSurfaceInfo&) = delete;
    ~CSurfaceInfo() override;

    // ---- description

    const char* GetName() const override { return m_name; }
    const char* GetComment() const override { return m_comment; }
    Core::IEventProvider& GetChangedEvent() const override;

    const IConstParamInfo& GetXInfo() const override { return m_xInfo; }
    const IConstParamInfo& GetXParamInfo() const override { return m_xInfo; }
    const IConstParamInfo& GetYInfo() const override { return m_yInfo; }
    const IConstParamInfo& GetYParamInfo() const override { return m_yInfo; }
    const IConstParamInfo& GetZInfo() const override { return m_zInfo; }
    const IConstParamInfo& GetZParamInfo() const override { return m_zInfo; }

    // ---- changes

    // CopyFrom into that axis; the axis fires, and so does this description, once.
    void SetXInfo(const IConstParamInfo& info);
    void SetYInfo(const IConstParamInfo& info);
    void SetZInfo(const IConstParamInfo& info);
    // The stored axes, for an owner that must attach something to the very description
    // readers see (an enumeration builder): the setters above copy.
    CParamInfo& GetWritableXInfo() { return m_xInfo; }
    CParamInfo& GetWritableYInfo() { return m_yInfo; }
    CParamInfo& GetWritableZInfo() { return m_zInfo; }
    // Store a copy (null stores null) and fire, on every call. The text may be the stored one.
    void SetName(const char* name);
    void SetComment(const char* comment);

private:
    // Runs on every changed event of any axis.
    void OnAxisChanged();

    CParamInfo m_xInfo;
    CParamInfo m_yInfo;
    CParamInfo m_zInfo;
    char* m_name;
    char* m_comment;
    mutable Core::CEventProvider m_changedEvent;
    Core::TCommand<CSurfaceInfo> m_axisChanged;
};

} // namespace Tavro::DataModel::Objects
