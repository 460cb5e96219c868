#pragma once

#include "Tavro/Containers/CNamedAttributes.h"
#include "Tavro/Core/CCharString.h"
#include "Tavro/Serialization/ISerializable.h"

#include <memory>
#include <vector>

namespace Tavro::SkinEngine {

class CParsedTemplateNodeInstance;
class IParserElementHandler;

// One recorded element of a template, REPEAT body or collection body: its name, a copy of its
// attributes as they reached the recorder (nothing substituted), and its children in document
// order, which it owns.
//
// Serialised form: the string "name", the object "attributes" (the int "count" and one
// named-value item per attribute), the int "childrenCount", then one object "child<i>" per
// child in this same form. A content node reads back as an ordinary node.
//
// Trees are bounded: no node lies more than kMaxDepth levels below the node a recording or a
// read starts from. Thread: the one that runs the skin parser.
class CTemplateNode : public virtual Tavro::Serialization::ISerializable
{
public:
    static constexpr int kMaxDepth = 256;

    // Empty name, no attributes, no children: the target of a read.
    CTemplateNode();
    CTemplateNode(const char* name, const Tavro::Containers::IConstNamedAttributes& attributes);
    // Deletes the children.
    ~CTemplateNode() override;

    CTemplateNode(const CTemplateNode&) = delete;
    CTemplateNode& operator=(const CTemplateNode&) = delete;

    // ---- persistence ---------------------------------------------------------------------
    // True when "name", "attributes" and "childrenCount" were written; what the children's
    // writes return does not enter the result.
    bool Serialize(Tavro::Serialization::IWriteDataStream& stream) const override;
    // Reads "name", "attributes" and "childrenCount" (false when one is missing, or for a
    // negative or absurd count), then appends every child read as a new ordinary node; a child
    // that fails is dropped and makes the result false. A tree deeper than kMaxDepth fails
    // without being followed further down.
    bool DeSerialize(const Tavro::Serialization::IReadDataStream& stream) override;

    // ---- replay --------------------------------------------------------------------------
    // Replays this element and its children into handler with dictionary's parameters
    // substituted in the attribute values. Null when complete; otherwise the replay stopped at
    // an inner-content marker and the caller owns the returned cursor.
    virtual CParsedTemplateNodeInstance* CreateInstance(const Tavro::Containers::IConstNamedAttributes& dictionary,
                                                        IParserElementHandler& handler);

    // ---- tree ----------------------------------------------------------------------------
    const char* GetName() const { return m_name.GetString(); }
    const Tavro::Containers::CNamedAttributes& GetAttributes() const { return m_attributes; }
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    // 0 <= index < GetChildCount().
    CTemplateNode& GetChild(int index) const { return *m_children[static_cast<size_t>(index)]; }
    // Takes ownership of child (not null).
    void AddChild(CTemplateNode* child);

protected:
    Tavro::Containers::CNamedAttributes& GetWritableAttributes() { return m_attributes; }

private:
    class CChildReader;

    // depth: the levels between this node and the node the read started from.
    bool DeSerializeAt(const Tavro::Serialization::IReadDataStream& stream, int depth);

    Tavro::Core::CCharString m_name;
    Tavro::Containers::CNamedAttributes m_attributes;
    std::vector<std::unique_ptr<CTemplateNode>> m_children;
};

} // namespace Tavro::SkinEngine
