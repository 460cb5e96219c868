/*
 * Stores, replays and reads or writes one recorded element tree. Each node owns its children
 * through unique pointers, so deleting the root frees the whole tree. A replay runs through a
 * CParsedTemplateNodeInstance cursor, which CreateInstance keeps only when the replay stopped
 * early. A read walks the stream recursively: each child is read through a CChildReader that
 * carries the depth one level further down, so DeSerializeAt can refuse a tree deeper than
 * kMaxDepth before reading any more of it.
 */
#include "Tavro/SkinEngine/Language/CTemplateNode.h"

#include "Tavro/Serialization/CNamedAttributesDeSerializer.h"
#include "Tavro/Serialization/CNamedAttributesSerializer.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"
#include "Tavro/Serialization/IntToText.h"
#include "Tavro/Serialization/StoredCount.h"
#include "Tavro/SkinEngine/Language/CParsedTemplateNodeInstance.h"

namespace Tavro::SkinEngine {

using Tavro::Core::CCharString;
using Tavro::Serialization::IReadDataStream;
using Tavro::Serialization::IWriteDataStream;

// Reads one child one level further down, so that the depth travels through ReadObject.
class CTemplateNode::CChildReader : public Tavro::Serialization::IDeSerialize
{
public:
    CChildReader(CTemplateNode& node, int depth) : m_node(node), m_depth(depth) {}
    bool DeSerialize(const IReadDataStream& stream) override { return m_node.DeSerializeAt(stream, m_depth); }

private:
    CTemplateNode& m_node;
    int m_depth;
};

CTemplateNode::CTemplateNode() = default;

CTemplateNode::CTemplateNode(const char* name, const Tavro::Containers::IConstNamedAttributes& attributes)
    : m_name(name),
      m_attributes(attributes)
{
}

CTemplateNode::~CTemplateNode() = default;

void CTemplateNode::AddChild(CTemplateNode* child)
{
    m_children.emplace_back(child);
}

CParsedTemplateNodeInstance* CTemplateNode::CreateInstance(const Tavro::Containers::IConstNamedAttributes& dictionary,
                                                           IParserElementHandler& handler)
{
    auto cursor = std::make_unique<CParsedTemplateNodeInstance>(handler, *this);
    // A true result means the whole tree was replayed, and the unique_ptr frees the cursor.
    // Otherwise the cursor, stopped at an inner-content marker, is released to the caller.
    if (cursor->Replay(dictionary))
        return nullptr;
    return cursor.release();
}

bool CTemplateNode::Serialize(IWriteDataStream& stream) const
{
    const bool nameWritten = stream.WriteString("name", m_name.GetString());
    const bool attributesWritten =
        stream.WriteObject("attributes", Tavro::Serialization::CNamedAttributesSerializer(&m_attributes));
    const bool countWritten = stream.WriteInt("childrenCount", GetChildCount());
    CCharString key;
    for (int i = 0; i < GetChildCount(); ++i)
    {
        Tavro::Serialization::MakeIndexedName("child", i, key);
        // The results of the child writes are ignored; the children are written under "child<i>"
        // keys, in the order they were added.
        stream.WriteObject(key.GetString(), GetChild(i));
    }
    return nameWritten && attributesWritten && countWritten;
}

bool CTemplateNode::DeSerialize(const IReadDataStream& stream)
{
    return DeSerializeAt(stream, 0);
}

bool CTemplateNode::DeSerializeAt(const IReadDataStream& stream, int depth)
{
    // This is checked before anything is read. The start node is at depth 0, so a node 256 levels
    // down is still read, while one 257 levels down fails; that drops it from its parent and makes
    // the parent's result false.
    if (depth > kMaxDepth)
        return false;

    char* name = nullptr;
    if (!stream.ReadString("name", name))
        return false;
    m_name.Adopt(name);

    Tavro::Serialization::CNamedAttributesDeSerializer attributes(&m_attributes);
    int count = 0;
    if (!stream.ReadObject("attributes", attributes) || !stream.ReadInt("childrenCount", count) ||
        Tavro::Serialization::IsStoredCountTooLarge(count))
        return false;

    bool result = true;
    CCharString key;
    for (int i = 0; i < count; ++i)
    {
        Tavro::Serialization::MakeIndexedName("child", i, key);
        auto child = std::make_unique<CTemplateNode>();
        CChildReader reader(*child, depth + 1);
        // A child that fails does not stop the loop, so its later siblings are still read.
        if (stream.ReadObject(key.GetString(), reader))
            m_children.push_back(std::move(child));
        else
            result = false;
    }
    return result;
}

} // namespace Tavro::SkinEngine
