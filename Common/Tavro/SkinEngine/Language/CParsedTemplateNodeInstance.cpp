/*
 * Replays a recorded template node into a parser element handler. Replay starts the element once,
 * then ReplayChildren walks the children by index, keeping a stopped child's cursor in
 * m_pendingChild. EndElement follows only when no child is pending. The chain of pending cursors
 * thus marks where a suspended replay resumes.
 */
#include "Tavro/SkinEngine/Language/CParsedTemplateNodeInstance.h"

#include "Tavro/Containers/CNamedAttributes.h"
#include "Tavro/SkinEngine/Language/CTemplateNode.h"
#include "Tavro/SkinEngine/Language/ForEachAttribute.h"
#include "Tavro/SkinEngine/Language/IParserElementHandler.h"

namespace Tavro::SkinEngine {

using Tavro::Containers::CNamedAttributes;
using Tavro::Containers::IConstNamedAttributes;
using Tavro::Core::CCharString;

CParsedTemplateNodeInstance::CParsedTemplateNodeInstance(IParserElementHandler& handler, CTemplateNode& node)
    : m_handler(handler),
      m_node(node)
{
}

CParsedTemplateNodeInstance::~CParsedTemplateNodeInstance() = default;

bool CParsedTemplateNodeInstance::Replay(const IConstNamedAttributes& dictionary)
{
    // A cursor that stops always leaves a child pending, so only the first call finds none.
    if (!m_pendingChild)
    {
        // A fresh set on each start, so the recorded node's attributes are never altered.
        CNamedAttributes attributes;
        ForEachAttribute(m_node.GetAttributes(), [&](const char* name, const char* value) {
            CCharString text(value);
            // With dictionary img=big, the value "$img$.png" becomes "big.png".
            CNamedAttributes::SubstituteVariables(dictionary, text, '$');
            attributes.SetAttribute(name, text.GetString());
        });
        m_handler.StartElement(m_node.GetName(), attributes);
    }
    // A stop leaves the element open; EndElement waits for a later call that completes the
    // children.
    if (!ReplayChildren(dictionary))
        return false;
    m_handler.EndElement(m_node.GetName());
    return true;
}

bool CParsedTemplateNodeInstance::ReplayChildren(const IConstNamedAttributes& dictionary)
{
    // The pending child is resumed first; if it stops again it stays pending and no further child
    // is created.
    if (m_pendingChild && m_pendingChild->Replay(dictionary))
        m_pendingChild.reset();
    while (m_nextChild < m_node.GetChildCount())
    {
        if (m_pendingChild)
            return false;
        // A null result leaves nothing pending, and the loop moves on to the next child.
        m_pendingChild.reset(m_node.GetChild(m_nextChild).CreateInstance(dictionary, m_handler));
        ++m_nextChild;
    }
    return !m_pendingChild;
}

} // namespace Tavro::SkinEngine
