#pragma once

// Helpers of the skin-language tests: a small reader of element markup that drives a recorder
// or a sink ("<A x=\"1\"><B/></A>": elements and double-quoted attributes only), attribute
// sets from "a=1,b=2", and a one-line dump of a recorded tree.

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tavro/Containers/CNamedAttributes.h"
#include "Tavro/Serialization/ISerialize.h"
#include "Tavro/Serialization/IWriteDataStream.h"
#include "Tavro/SkinEngine/Language/CTemplateNode.h"
#include "Tavro/SkinEngine/Language/CTemplateParser.h"
#include "Tavro/SkinEngine/Language/IParserElementHandler.h"
#include "Support/RecordingElementSink.h"

namespace Tavro {
namespace Tests {

// A nested record written by a function, to build serialised forms by hand (damaged ones too).
class CStreamWriter : public Serialization::ISerialize
{
public:
    using TWrite = std::function<void(Serialization::IWriteDataStream& stream)>;
    explicit CStreamWriter(TWrite write) : m_write(std::move(write)) {}
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        m_write(stream);
        return true;
    }

private:
    TWrite m_write;
};

// Writes an attribute set's form: the int "count" (as given) and the pairs under "0", "1" ...
inline void WriteAttributesForm(Serialization::IWriteDataStream& stream, int count,
                                const std::vector<std::pair<std::string, std::string>>& pairs)
{
    stream.WriteInt("count", count);
    for (size_t i = 0; i < pairs.size(); ++i)
    {
        const std::pair<std::string, std::string> pair = pairs[i];
        stream.WriteObject(std::to_string(i).c_str(), CStreamWriter([pair](Serialization::IWriteDataStream& item) {
                               item.WriteString("name", pair.first.c_str());
                               item.WriteString("value", pair.second.c_str());
                           }));
    }
}

// "a=1,b=2" (no blanks; "a=" is the empty value; "" no attribute).
inline Containers::CNamedAttributes Attributes(const std::string& text)
{
    Containers::CNamedAttributes attributes;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string pair = text.substr(start, end - start);
        const size_t equals = pair.find('=');
        attributes.SetAttribute(pair.substr(0, equals).c_str(),
                                equals == std::string::npos ? "" : pair.substr(equals + 1).c_str());
        start = end + 1;
    }
    return attributes;
}

// One element start or end read from markup.
struct SMarkupEvent
{
    bool start;
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
};

inline std::vector<SMarkupEvent> ReadMarkup(const std::string& markup)
{
    std::vector<SMarkupEvent> events;
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < markup.size() && std::isspace(static_cast<unsigned char>(markup[i])))
            ++i;
    };
    auto readName = [&] {
        const size_t from = i;
        while (i < markup.size() && !std::isspace(static_cast<unsigned char>(markup[i])) && markup[i] != '/' &&
               markup[i] != '>' && markup[i] != '=')
            ++i;
        return markup.substr(from, i - from);
    };
    while (true)
    {
        skipBlanks();
        if (i >= markup.size())
            break;
        if (markup[i] != '<')
        {
            ADD_FAILURE() << "markup: '<' expected at " << i << " in " << markup;
            break;
        }
        ++i;
        if (markup[i] == '/')
        {
            ++i;
            events.push_back({false, readName(), {}});
            skipBlanks();
            ++i; // '>'
            continue;
        }
        SMarkupEvent event{true, readName(), {}};
        while (true)
        {
            skipBlanks();
            if (markup[i] == '/' || markup[i] == '>')
                break;
            std::string name = readName();
            i += 2; // '="'
            const size_t close = markup.find('"', i);
            event.attributes.emplace_back(name, markup.substr(i, close - i));
            i = close + 1;
        }
        const bool empty = markup[i] == '/';
        i += empty ? 2 : 1;
        const std::string name = event.name;
        events.push_back(std::move(event));
        if (empty)
            events.push_back({false, name, {}});
    }
    return events;
}

inline Containers::CNamedAttributes AttributesOf(const SMarkupEvent& event)
{
    Containers::CNamedAttributes attributes;
    for (const auto& pair : event.attributes)
        attributes.SetAttribute(pair.first.c_str(), pair.second.c_str());
    return attributes;
}

// Feeds the elements of markup to a recorder that is recording.
inline void RecordBody(SkinEngine::CTemplateParser& recorder, const std::string& markup)
{
    for (const SMarkupEvent& event : ReadMarkup(markup))
    {
        if (event.start)
            recorder.StartElement(event.name.c_str(), AttributesOf(event));
        else
            recorder.EndElement(event.name.c_str());
    }
}

// Records a whole template: BeginTemplate(definition), the body, EndTemplate. The result of
// BeginTemplate.
inline bool RecordTemplate(SkinEngine::CTemplateParser& recorder, const std::string& definition,
                           const std::string& body)
{
    const bool begun = recorder.BeginTemplate(Attributes(definition));
    RecordBody(recorder, body);
    recorder.EndTemplate();
    return begun;
}

// Feeds the elements of markup to a sink, as a skin parser dispatches a file.
inline void Dispatch(SkinEngine::IParserElementHandler& sink, const std::string& markup)
{
    for (const SMarkupEvent& event : ReadMarkup(markup))
    {
        if (event.start)
        {
            Containers::CNamedAttributes attributes = AttributesOf(event);
            sink.StartElement(event.name.c_str(), attributes);
        }
        else
        {
            sink.EndElement(event.name.c_str());
        }
    }
}

// "NAME{a=1}[CHILD[...]...]": the name, the attributes sorted (as in a sink trace, without the
// "S:") and the children in brackets when there are any.
inline std::string DumpTree(const SkinEngine::CTemplateNode& node)
{
    std::string text = FormatElementStart(node.GetName(), node.GetAttributes()).substr(2);
    if (node.GetChildCount() == 0)
        return text;
    text += '[';
    for (int i = 0; i < node.GetChildCount(); ++i)
        text += (i == 0 ? "" : " ") + DumpTree(node.GetChild(i));
    return text + ']';
}

} // namespace Tests
} // namespace Tavro
