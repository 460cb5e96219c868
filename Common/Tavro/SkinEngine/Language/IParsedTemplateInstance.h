#pragma once

namespace Tavro::SkinEngine {

// An instantiation of a recorded template that stopped at its inner-content marker: the
// elements that enclose the marker have been started, the rest of the body waits. The owner
// dispatches the instantiating element's own children meanwhile, then calls Resume once, at
// that element's end, and deletes the instance. Deleting it without resuming replays nothing
// more.
class IParsedTemplateInstance
{
public:
    // Replays the rest of the body into the element sink given at instantiation. True when
    // everything has been replayed (false only when a second marker stopped it again).
    virtual bool Resume() = 0;

    virtual ~IParsedTemplateInstance() {}
};

} // namespace Tavro::SkinEngine
