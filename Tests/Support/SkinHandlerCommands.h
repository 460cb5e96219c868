#pragma once

// Skin parser element handlers that run a function: a start handler receiving the element's
// attributes and an end handler, both returning the handler's result.

#include <functional>
#include <utility>

#include "Tavro/Containers/IConstNamedAttributes.h"
#include "Tavro/Core/TIArgReturnCommand.h"
#include "Tavro/Core/TIReturnCommand.h"

namespace Tavro {
namespace Tests {

class CCallStartHandler : public Core::TIArgReturnCommand<bool, const Containers::IConstNamedAttributes&>
{
public:
    explicit CCallStartHandler(std::function<bool(const Containers::IConstNamedAttributes&)> call)
        : m_call(std::move(call))
    {
    }
    bool Execute(const Containers::IConstNamedAttributes& attributes) override { return m_call(attributes); }

private:
    std::function<bool(const Containers::IConstNamedAttributes&)> m_call;
};

class CCallEndHandler : public Core::TIReturnCommand<bool>
{
public:
    explicit CCallEndHandler(std::function<bool()> call) : m_call(std::move(call)) {}
    bool Execute() override { return m_call(); }

private:
    std::function<bool()> m_call;
};

} // namespace Tests
} // namespace Tavro
