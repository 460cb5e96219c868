#pragma once

namespace Tavro {
namespace Core {

// A dirty flag: set by the code that changes the watched data, reset by the code that
// consumed the change.
class IDirty
{
public:
    virtual bool IsDirty() const = 0;
    virtual void ResetDirty() = 0;

    // The same as ResetDirty, under the name the plug-in and layout code use.
    void ClearDirty() { ResetDirty(); }

    virtual ~IDirty() = default;
};

} // namespace Core
} // namespace Tavro
