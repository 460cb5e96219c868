#pragma once

namespace Tavro::SkinEngine {

// The ids a skin declares it uses, exact or as "*" patterns, and the exposure flags derived
// from them: 1 the object itself, 2 its description objects (".info"; ".x_info", ".y_info";
// ".z_info"), 4 ".default", 8 ".min", 16 ".max" (parameters only). Declarations only grow.
class ISkinModelExposure
{
public:
    // Declares an id, or a pattern when text holds "*"; null declares the empty id.
    virtual void Expose(const char* text) = 0;
    virtual int GetParamExposure(const char* id) const = 0;
    // 1 when id is exposed, else 0 (strings, actions and other objects without parts).
    virtual int GetExposure(const char* id) const = 0;
    virtual int GetCurveExposure(const char* id) const = 0;
    virtual int GetSurfaceExposure(const char* id) const = 0;
    // Declared exactly, or matching a pattern over the whole id ("*" matches any run,
    // case-sensitive, no other wildcard).
    virtual bool IsExposed(const char* id) const = 0;
    virtual ~ISkinModelExposure() = default;
};

} // namespace Tavro::SkinEngine
