#pragma once

namespace Tavro::Containers {
class INamedAttributes;
}

namespace Tavro::SkinEngine {

// The element sink: skin files are read into one, and recorded templates, REPEAT bodies and
// collection bodies are replayed into one, element start by element start and element end by
// element end, as though the elements stood in a file at that point.
//
// A false result means the element was in error; the sink has logged why. Callers that replay
// (the template engine) ignore the results and leave the accounting to the sink.
// One thread at a time: the thread that parses the skin.
class IParserElementHandler
{
public:
    // An element opens. The sink may change the attributes in place; they are the caller's
    // and live only for the call.
    virtual bool StartElement(const char* name, Tavro::Containers::INamedAttributes& attributes) = 0;
    // The innermost open element closes.
    virtual bool EndElement(const char* name) = 0;

    virtual ~IParserElementHandler() {}
};

} // namespace Tavro::SkinEngine
