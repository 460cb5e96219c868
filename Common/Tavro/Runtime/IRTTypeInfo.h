#pragma once

namespace Tavro::Runtime {

// The run-time description of a type: its name and its GUID (static texts).
class IRTTypeInfo
{
public:
    virtual const char* GetName() const = 0;
    virtual const char* GetId() const = 0;

    virtual ~IRTTypeInfo() {}
};

} // namespace Tavro::Runtime
