/*
 * Builds trees of recorded skin elements and keeps them by id. BeginTemplate creates a root node
 * and pushes it on m_stack. Each StartElement then hangs a new node under the top of that stack
 * and pushes it, and each EndElement pops one, so the stack always mirrors the open elements of
 * the body. While the stack is empty (idle, or after a refused BeginTemplate), element calls only
 * track m_depth. The finished roots stay owned by CTemplatesMap until Clear, destruction or
 * Detach.
 */
#include "Tavro/SkinEngine/Language/CTemplateParser.h"

#include "Tavro/Core/IMessageLog.h"
#include "Tavro/Serialization/TSerializableNamedPointer.h"
#include "Tavro/SkinEngine/Language/CTemplateContentNode.h"
#include "Tavro/SkinEngine/Language/NamedItems.h"

namespace Tavro::SkinEngine {

using Tavro::Containers::IConstNamedAttributes;
using Tavro::Core::CCharString;
using Tavro::Core::IMessageLog;
using TNamedTemplate = Tavro::Serialization::TSerializableNamedPointer<CTemplateRootNode>;

namespace {

// The length test keeps an empty configured name from matching anything, including an empty
// element name.
bool IsNamed(const CCharString& elementName, const char* name)
{
    return elementName.GetLength() > 0 && elementName.Equals(name);
}

} // namespace

// ---- templates map -------------------------------------------------------------------------

CTemplateParser::CTemplatesMap::CTemplatesMap() = default;

CTemplateParser::CTemplatesMap::~CTemplatesMap() = default;

bool CTemplateParser::CTemplatesMap::Add(const char* id, CTemplateRootNode* root)
{
    // Ownership is taken before any check, so root is deleted on every failing path: a null id
    // here, or a duplicate id when emplace discards the new pair.
    std::unique_ptr<CTemplateRootNode> owned(root);
    if (id == nullptr)
        return false;
    return m_templates.emplace(CCharString(id), std::move(owned)).second;
}

void CTemplateParser::CTemplatesMap::Clear()
{
    m_templates.clear();
}

CTemplateRootNode* CTemplateParser::CTemplatesMap::Find(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const auto found = m_templates.find(CCharString(name));
    return found == m_templates.end() ? nullptr : found->second.get();
}

CTemplateRootNode* CTemplateParser::CTemplatesMap::Detach(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const auto found = m_templates.find(CCharString(name));
    if (found == m_templates.end())
        return nullptr;
    // Releasing before erase hands the tree to the caller; erasing first would delete it through
    // the unique_ptr.
    CTemplateRootNode* root = found->second.release();
    m_templates.erase(found);
    return root;
}

bool CTemplateParser::CTemplatesMap::Serialize(Tavro::Serialization::IWriteDataStream& stream) const
{
    // The named pointer pairs the id with the tree under the key item<i>; entries come out in the
    // hash map's order, not in the order they were added.
    return WriteNamedItems(stream, m_templates, [&stream](const char* key, const auto& entry) {
        return stream.WriteObject(key, TNamedTemplate(entry.first.GetString(), entry.second.get()));
    });
}

bool CTemplateParser::CTemplatesMap::DeSerialize(const Tavro::Serialization::IReadDataStream& stream)
{
    return ReadNamedItems(stream, [this, &stream](const char* key) {
        // The empty root receives the tree as it is read. If the read fails, the unique_ptr
        // deletes it, and no partial template enters the map.
        auto root = std::make_unique<CTemplateRootNode>();
        TNamedTemplate item(nullptr, root.get());
        if (!stream.ReadObject(key, item))
            return false;
        // An id already present keeps its template; Add then deletes the one read.
        Add(item.GetName(), root.release());
        return true;
    });
}

// ---- recorder ------------------------------------------------------------------------------

CTemplateParser::CTemplateParser(const char* elementName, const char* innerContentName, IMessageLog* log)
    : m_log(log),
      m_elementName(elementName),
      m_innerContentName(innerContentName)
{
}

CTemplateParser::~CTemplateParser()
{
    Clear();
}

bool CTemplateParser::BeginTemplate(const IConstNamedAttributes& attributes)
{
    // The drop state restarts with each recording, so HasDroppedElements reports only on this
    // template.
    m_droppedElements = false;
    m_droppedOpen = 0;
    const char* id = attributes.GetAttribute("id");
    if (id == nullptr)
    {
        if (m_log == nullptr)
            return true;
        m_log->Log(IMessageLog::eError, "id attribute missing in template definition.", 0);
        return false;
    }
    // A refused id leaves m_stack empty, so StartElement ignores the whole body until EndTemplate.
    if (m_templates.Find(id) != nullptr)
    {
        if (m_log == nullptr)
            return true;
        CCharString text("'");
        text.Append(id);
        text.Append("': template already defined.");
        m_log->Log(IMessageLog::eError, text.GetString(), 0);
        return false;
    }
    AddTemplate(id, attributes);
    return true;
}

bool CTemplateParser::EndTemplate()
{
    if (!m_stack.empty())
        m_stack.pop_back();
    // Resetting here lets the next template use its inner-content marker once again.
    m_innerContentSeen = false;
    m_droppedOpen = 0;
    return true;
}

void CTemplateParser::AddTemplate(const char* id, const IConstNamedAttributes& attributes)
{
    auto* root = new CTemplateRootNode(id, attributes);
    if (m_templates.Add(id, root))
        m_stack.push_back(root);
}

void CTemplateParser::StartElement(const char* name, const IConstNamedAttributes& attributes)
{
    // Counted before the idle check and before any drop, so m_depth follows nested elements of
    // that name even where nothing is recorded; EndElement always undoes it.
    if (IsNamed(m_elementName, name))
        ++m_depth;
    if (m_stack.empty())
        return;

    // The stack holds the root and the open elements: an element opening now lies
    // m_stack.size() levels below the root. Deeper trees would make every later walk over
    // them (replay, writing, deleting) recurse without bound.
    if (m_droppedOpen > 0 || static_cast<int>(m_stack.size()) > CTemplateNode::kMaxDepth)
    {
        // With kMaxDepth 256, a stack of 257 (the root plus 256 open elements) drops the next
        // element. Its descendants raise m_droppedOpen too, so the message is logged once per
        // dropped subtree, and EndElement counts them back down without touching m_stack.
        if (m_droppedOpen++ == 0)
        {
            m_droppedElements = true;
            if (m_log != nullptr)
            {
                CCharString text;
                text.Format("%s: element nested deeper than %d levels in a recorded block, dropped", name,
                            CTemplateNode::kMaxDepth);
                m_log->Log(IMessageLog::eError, text.GetString(), 0);
            }
        }
        return;
    }

    CTemplateNode* node = nullptr;
    // The marker counts only at m_depth 0, so one inside a nested element of the element name is
    // left to that inner element. With a log, a repeated marker gets a warning and is recorded as
    // a plain node.
    if (IsNamed(m_innerContentName, name) && m_depth == 0)
    {
        if (m_innerContentSeen && m_log != nullptr)
        {
            CCharString text(m_innerContentName);
            text.Append(": cannot be used multiple times within a TEMPLATE");
            m_log->Log(IMessageLog::eWarning, text.GetString(), 0);
            node = new CTemplateNode(name, attributes);
        }
        else
        {
            node = new CTemplateContentNode(name, attributes);
            m_innerContentSeen = true;
        }
    }
    else
    {
        node = new CTemplateNode(name, attributes);
    }
    // The top of the stack is the innermost open node (or the root), which takes ownership of the
    // new child.
    m_stack.back()->AddChild(node);
    m_stack.push_back(node);
}

bool CTemplateParser::EndElement(const char* name)
{
    // A closing dropped element must not pop a recorded node, or the stack would fall out of step
    // with the open elements.
    if (m_droppedOpen > 0)
        --m_droppedOpen;
    else if (!m_stack.empty())
        m_stack.pop_back();
    if (!IsNamed(m_elementName, name))
        return false;
    --m_depth;
    return true;
}

void CTemplateParser::Clear()
{
    m_stack.clear();
    m_templates.Clear();
    m_depth = 0;
    m_innerContentSeen = false;
    m_droppedOpen = 0;
    m_droppedElements = false;
}

} // namespace Tavro::SkinEngine
