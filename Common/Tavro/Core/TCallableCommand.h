#pragma once

#include <utility>

#include "Tavro/Core/ICommand.h"

namespace Tavro::Core {

// Runs a callable as a command, so that a step that must run on another thread (through an
// invoker, usually as owned) stays next to the code that asks for it. Owns nothing else.
template <class F>
class TCallableCommand : public ICommand
{
public:
    explicit TCallableCommand(F function) : m_function(std::move(function)) {}
    void Execute() override { m_function(); }

private:
    F m_function;
};

template <class F>
TCallableCommand<F>* NewCallableCommand(F function)
{
    return new TCallableCommand<F>(std::move(function));
}

} // namespace Tavro::Core
