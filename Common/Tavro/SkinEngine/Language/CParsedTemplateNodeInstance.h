#pragma once

#include <memory>

namespace Tavro::Containers {
class IConstNamedAttributes;
}

namespace Tavro::SkinEngine {

class CTemplateNode;
class IParserElementHandler;

// The replay cursor over one recorded node: it starts the element, replays the children one by
// one and ends the element. When a child's replay stops at an inner-content marker, the cursor
// keeps that child's cursor pending and stops too; the next Replay continues from there.
// Neither the node nor the handler is owned; both must outlive the cursor.
class CParsedTemplateNodeInstance
{
public:
    CParsedTemplateNodeInstance(IParserElementHandler& handler, CTemplateNode& node);
    // Deletes the pending child's cursor (and so the whole pending chain).
    virtual ~CParsedTemplateNodeInstance();

    CParsedTemplateNodeInstance(const CParsedTemplateNodeInstance&) = delete;
    CParsedTemplateNodeInstance& operator=(const CParsedTemplateNodeInstance&) = delete;

    // The first call starts the element with every attribute value passed through
    // dictionary's "$name$" substitution, names unchanged; every call then replays children
    // until one stops or all are done, and in the latter case ends the element. True when the
    // element has been ended. The handler's results are ignored.
    virtual bool Replay(const Tavro::Containers::IConstNamedAttributes& dictionary);

protected:
    // Completes the pending child, then instantiates the following children until one stops.
    // True when no child is pending any more.
    bool ReplayChildren(const Tavro::Containers::IConstNamedAttributes& dictionary);

    IParserElementHandler& GetHandler() const { return m_handler; }
    CTemplateNode& GetNode() const { return m_node; }

private:
    IParserElementHandler& m_handler;
    CTemplateNode& m_node;
    int m_nextChild = 0;
    std::unique_ptr<CParsedTemplateNodeInstance> m_pendingChild;
};

} // namespace Tavro::SkinEngine
