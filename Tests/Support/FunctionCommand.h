#pragma once

// A command that runs a function, for tests that hand work to another thread or loop.

#include <atomic>
#include <functional>
#include <utility>

#include "Tavro/Core/ICommand.h"

namespace Tavro {
namespace Testing {

// A command running a function; optionally reports its own destruction.
class CFunctionCommand : public Core::ICommand
{
public:
    explicit CFunctionCommand(std::function<void()> body, std::atomic<int>* destroyed = nullptr)
        : m_body(std::move(body)),
          m_destroyed(destroyed)
    {
    }
    ~CFunctionCommand() override
    {
        if (m_destroyed != nullptr)
        {
            ++*m_destroyed;
        }
    }
    void Execute() override { m_body(); }

private:
    std::function<void()> m_body;
    std::atomic<int>* m_destroyed;
};

} // namespace Testing
} // namespace Tavro
