#pragma once

#include "Tavro/Math/IFunction.h"

namespace Tavro::Audio::Plugin {

// Owns one function (or none) and deletes it when destroyed or replaced. Not synchronised:
// its owner guards it.
class CFunctionContainer
{
public:
    CFunctionContainer() = default;
    CFunctionContainer(const CFunctionContainer&) = delete;
    CFunctionContainer& operator=(const CFunctionContainer&) = delete;
    virtual ~CFunctionContainer() { delete m_function; }

    const Math::IFunction* GetFunction() const { return m_function; }

    // Takes ownership of `function` (null allowed) and returns the previous function, which
    // the caller now owns.
    Math::IFunction* Exchange(Math::IFunction* function)
    {
        Math::IFunction* previous = m_function;
        m_function = function;
        return previous;
    }

    // Takes ownership of `function` (null allowed) and deletes the previous one.
    void Set(Math::IFunction* function) { delete Exchange(function); }

private:
    Math::IFunction* m_function = nullptr;
};

} // namespace Tavro::Audio::Plugin
