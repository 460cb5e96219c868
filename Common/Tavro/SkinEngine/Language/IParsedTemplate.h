#pragma once

namespace Tavro::Containers {
class IConstNamedAttributes;
}

namespace Tavro::SkinEngine {

class IParserElementHandler;
class IParsedTemplateInstance;

// A recorded block of skin elements that can be replayed any number of times into an element
// sink, with "$name$" references in attribute values replaced by the parameters of the replay.
// Thread: the one that runs the skin parser.
class IParsedTemplate
{
public:
    // Replays the body into handler with the template's defaults overridden and extended by
    // attributes. Null when the whole body has been replayed; otherwise the instantiation
    // stopped at the inner-content marker, and the caller owns the instance, resumes it at
    // most once and deletes it. The template must outlive the instance.
    virtual IParsedTemplateInstance* CreateInstance(const Tavro::Containers::IConstNamedAttributes& attributes,
                                                    IParserElementHandler& handler) = 0;
    // The number of CreateInstance calls on this template that have not yet returned: the
    // depth of nested replays of a template that instantiates itself.
    virtual int GetActiveInstantiations() const = 0;

    virtual ~IParsedTemplate() {}
};

} // namespace Tavro::SkinEngine
