#pragma once

#include <cstdint>

namespace Tavro {
namespace Core {

// The period of a timed object, in milliseconds.
class IRefreshTime
{
public:
    // The interface id under which dynamic objects offer this face.
    static constexpr const char* GUID = "{27D125AE-F5BF-49a3-BFC1-50C5E94910B9}";

    virtual void SetRefreshTime(int32_t periodMs) = 0;
    virtual int32_t GetRefreshTime() const = 0;

    virtual ~IRefreshTime() = default;
};

} // namespace Core
} // namespace Tavro
