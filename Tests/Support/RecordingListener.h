#pragma once

// Listeners that record how often and in which order an event source called them, for the
// tests of every observable object. Each listener may also run an action on every call
// (detach itself, notify again, change the observed object ...).

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Tavro/Core/ICommand.h"
#include "Tavro/Core/TIArgCommand.h"

namespace Tavro {
namespace Tests {

// The order of calls across several listeners: each call appends the listener's name.
class CEventLog
{
public:
    void Add(const std::string& name) { m_entries.push_back(name); }
    void Clear() { m_entries.clear(); }
    const std::vector<std::string>& GetEntries() const { return m_entries; }

    // The names joined with blanks: "A B C".
    std::string Joined() const
    {
        std::string text;
        for (const std::string& entry : m_entries)
        {
            if (!text.empty())
            {
                text += ' ';
            }
            text += entry;
        }
        return text;
    }

private:
    std::vector<std::string> m_entries;
};

// A plain command that counts its calls, logs its name and then runs its action.
class CRecordingListener : public Core::ICommand
{
public:
    explicit CRecordingListener(std::string name = "L", CEventLog* log = nullptr) : m_name(std::move(name)), m_log(log)
    {
    }

    void Execute() override
    {
        ++m_count;
        if (m_log != nullptr)
        {
            m_log->Add(m_name);
        }
        if (m_action)
        {
            m_action();
        }
    }

    void SetAction(std::function<void()> action) { m_action = std::move(action); }
    int32_t GetCount() const { return m_count; }
    void ResetCount() { m_count = 0; }
    const std::string& GetName() const { return m_name; }

private:
    std::string m_name;
    CEventLog* m_log;
    std::function<void()> m_action;
    int32_t m_count = 0;
};

// An argument command that keeps every argument it received (as a copy of V) and logs its
// name, then runs its action with the argument.
template <class A, class V = A>
class TRecordingArgListener : public Core::TIArgCommand<A>
{
public:
    explicit TRecordingArgListener(std::string name = "L", CEventLog* log = nullptr)
        : m_name(std::move(name)),
          m_log(log)
    {
    }

    void Execute(A argument) override
    {
        m_arguments.push_back(argument);
        if (m_log != nullptr)
        {
            m_log->Add(m_name);
        }
        if (m_action)
        {
            m_action(argument);
        }
    }

    void SetAction(std::function<void(A)> action) { m_action = std::move(action); }
    int32_t GetCount() const { return static_cast<int32_t>(m_arguments.size()); }
    const std::vector<V>& GetArguments() const { return m_arguments; }

private:
    std::string m_name;
    CEventLog* m_log;
    std::function<void(A)> m_action;
    std::vector<V> m_arguments;
};

} // namespace Tests
} // namespace Tavro
