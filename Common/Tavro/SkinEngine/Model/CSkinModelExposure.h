#pragma once

#include <set>
#include <unordered_set>

#include "Tavro/Core/CCharString.h"
#include "Tavro/SkinEngine/Model/ISkinModelExposure.h"

namespace Tavro::SkinEngine {

// The exposure filter of a skin model: a hash set of exact ids and an ordered set of
// patterns. Nothing is ever removed. One thread; no lock.
class CSkinModelExposure : public ISkinModelExposure
{
public:
    CSkinModelExposure();
    CSkinModelExposure(const CSkinModelExposure&) = delete;
    CSkinModelExposure& operator=(const CSkinModelExposure&) = delete;
    ~CSkinModelExposure() override = default;

    void Expose(const char* text) override;
    int GetParamExposure(const char* id) const override;
    int GetExposure(const char* id) const override;
    int GetCurveExposure(const char* id) const override;
    int GetSurfaceExposure(const char* id) const override;
    bool IsExposed(const char* id) const override;

private:
    // Whether id followed by suffix is exposed.
    bool IsPartExposed(const char* id, const char* suffix) const;

    std::unordered_set<Core::CCharString, Core::CCharStringHash, Core::CCharStringEquals> m_ids;
    std::set<Core::CCharString> m_patterns;
};

} // namespace Tavro::SkinEngine
