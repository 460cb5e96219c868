#pragma once

// An element sink that writes what reaches it as a trace: "S:NAME{a=1,b=2}" for a start
// (attributes sorted by name; "S:NAME" without attributes) and "E:NAME" for an end. The same
// trace can be fed by start and end handler commands, one pair per element name, for a skin
// parser's handler registration.

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Tavro/Containers/IConstNamedAttributes.h"
#include "Tavro/Containers/INamedAttributes.h"
#include "Tavro/Core/TIArgReturnCommand.h"
#include "Tavro/Core/TIReturnCommand.h"
#include "Tavro/SkinEngine/Language/IParserElementHandler.h"

namespace Tavro {
namespace Tests {

// "S:NAME{a=1,b=2}" for an element start.
inline std::string FormatElementStart(const char* name, const Containers::IConstNamedAttributes& attributes)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    Containers::TIConstValueIterator<const char*>* names = attributes.CreateNamesIterator();
    Containers::TIConstValueIterator<const char*>* values = attributes.CreateValuesIterator();
    for (names->First(), values->First(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
        pairs.emplace_back(names->GetValue(), values->GetValue());
    delete names;
    delete values;
    std::sort(pairs.begin(), pairs.end());

    std::string text = std::string("S:") + name;
    if (pairs.empty())
        return text;
    text += '{';
    for (size_t i = 0; i < pairs.size(); ++i)
        text += (i == 0 ? "" : ",") + pairs[i].first + "=" + pairs[i].second;
    return text + '}';
}

class CRecordingElementSink : public SkinEngine::IParserElementHandler
{
public:
    using TStartHandler = Core::TIArgReturnCommand<bool, const Containers::IConstNamedAttributes&>;
    using TEndHandler = Core::TIReturnCommand<bool>;
    // Runs after an element start has been recorded (to replay, record or register more).
    using TStartAction = std::function<void(const char* name, Containers::INamedAttributes& attributes)>;

    bool StartElement(const char* name, Containers::INamedAttributes& attributes) override
    {
        m_trace.push_back(FormatElementStart(name, attributes));
        if (m_startAction)
            m_startAction(name, attributes);
        return ResultFor(name);
    }

    bool EndElement(const char* name) override
    {
        m_trace.push_back(std::string("E:") + name);
        return ResultFor(name);
    }

    // Handler commands recording into this sink's trace under name; the caller owns them.
    TStartHandler* NewStartHandler(const char* name) { return new CStartHandler(*this, name); }
    TEndHandler* NewEndHandler(const char* name) { return new CEndHandler(*this, name); }

    // Starts and ends of name return false from now on (they are still recorded).
    void FailElement(const std::string& name) { m_failing[name] = true; }
    void SetStartAction(TStartAction action) { m_startAction = std::move(action); }

    const std::vector<std::string>& GetTrace() const { return m_trace; }
    // The trace entries joined with blanks.
    std::string Joined() const
    {
        std::string text;
        for (const std::string& entry : m_trace)
            text += (text.empty() ? "" : " ") + entry;
        return text;
    }
    void Clear() { m_trace.clear(); }

private:
    class CStartHandler : public TStartHandler
    {
    public:
        CStartHandler(CRecordingElementSink& sink, std::string name) : m_sink(sink), m_name(std::move(name)) {}
        bool Execute(const Containers::IConstNamedAttributes& attributes) override
        {
            m_sink.m_trace.push_back(FormatElementStart(m_name.c_str(), attributes));
            return m_sink.ResultFor(m_name.c_str());
        }

    private:
        CRecordingElementSink& m_sink;
        std::string m_name;
    };

    class CEndHandler : public TEndHandler
    {
    public:
        CEndHandler(CRecordingElementSink& sink, std::string name) : m_sink(sink), m_name(std::move(name)) {}
        bool Execute() override
        {
            m_sink.m_trace.push_back("E:" + m_name);
            return m_sink.ResultFor(m_name.c_str());
        }

    private:
        CRecordingElementSink& m_sink;
        std::string m_name;
    };

    bool ResultFor(const char* name) const { return m_failing.count(name) == 0; }

    std::vector<std::string> m_trace;
    std::map<std::string, bool> m_failing;
    TStartAction m_startAction;
};

} // namespace Tests
} // namespace Tavro
