#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/SkinEngine/Language/CTemplateRootNode.h"
#include "Tavro/SkinEngine/Language/IParsedTemplatesMap.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Tavro::Core {
class IMessageLog;
}

namespace Tavro::SkinEngine {

// Records runs of skin elements as trees of nodes and keeps the trees by id. The skin parser
// has three: TEMPLATE definitions (element name "TEMPLATE", inner-content name
// "TEMPLATE_INNER_CONTENT"), REPEAT bodies ("REPEAT", no inner content) and the content of a
// COLLECTION or FOREACH element (no names, no log). An empty name matches no element.
//
// One recording: BeginTemplate with the opening element's attributes, then StartElement and
// EndElement for every element of the body in document order, then EndTemplate when the
// opening element closes (the skin parser decides when that is, from GetRecordingStackSize and
// GetDepth).
//
// Messages (kind, level 0), only when a log is set:
//   error   "id attribute missing in template definition."
//   error   "'<id>': template already defined."
//   warning "<inner-content name>: cannot be used multiple times within a TEMPLATE"
//   error   "<name>: element nested deeper than 256 levels in a recorded block, dropped"
// Thread: the one that runs the skin parser.
class CTemplateParser
{
public:
    // Templates by id (case-sensitive). The map owns its templates: Detach hands one over,
    // Clear and the destructor delete them.
    class CTemplatesMap : public virtual IParsedTemplatesMap
    {
    public:
        CTemplatesMap();
        ~CTemplatesMap() override;

        CTemplatesMap(const CTemplatesMap&) = delete;
        CTemplatesMap& operator=(const CTemplatesMap&) = delete;

        // False as soon as one template cannot be written (the rest is not written).
        bool Serialize(Tavro::Serialization::IWriteDataStream& stream) const override;
        CTemplateRootNode* Find(const char* name) override;
        CTemplateRootNode* Detach(const char* name) override;
        // Adds the templates read to those present; an id already present keeps its earlier
        // template. False without "itemsCount", for a negative or absurd count, or at the first
        // template that cannot be read (those read before it stay).
        bool DeSerialize(const Tavro::Serialization::IReadDataStream& stream) override;

        // Takes root; false, and root deleted, when id is null or already present.
        bool Add(const char* id, CTemplateRootNode* root);
        void Clear();
        int GetCount() const { return static_cast<int>(m_templates.size()); }

    private:
        std::unordered_map<Tavro::Core::CCharString, std::unique_ptr<CTemplateRootNode>, Tavro::Core::CCharStringHash,
                           Tavro::Core::CCharStringEquals>
            m_templates;
    };

    // Null names are empty; log may be null and is not owned.
    CTemplateParser(const char* elementName, const char* innerContentName, Tavro::Core::IMessageLog* log);
    // Clear.
    virtual ~CTemplateParser();

    CTemplateParser(const CTemplateParser&) = delete;
    CTemplateParser& operator=(const CTemplateParser&) = delete;

    // ---- recording -----------------------------------------------------------------------
    // Starts recording the template whose id is the attribute "id", the other attributes being
    // its defaults. A missing or already-defined id is refused: with a log the error is logged
    // and the result is false; without one the result is true. A refused body is dropped.
    virtual bool BeginTemplate(const Tavro::Containers::IConstNamedAttributes& attributes);
    // Ends the recording (pops the root); true.
    virtual bool EndTemplate();
    // Records an element that opens inside the body. An element more than CTemplateNode::
    // kMaxDepth levels below the root is dropped with its children, logged and remembered
    // (HasDroppedElements).
    virtual void StartElement(const char* name, const Tavro::Containers::IConstNamedAttributes& attributes);
    // Closes the innermost recorded element. True when name is the element name (the depth of
    // nested elements of that name falls by one).
    virtual bool EndElement(const char* name);
    // Enters a new template and makes it the one being recorded.
    virtual void AddTemplate(const char* id, const Tavro::Containers::IConstNamedAttributes& attributes);

    // Deletes every template; resets the depth, the recording and the flags.
    void Clear();

    // ---- state ---------------------------------------------------------------------------
    CTemplatesMap& GetTemplates() { return m_templates; }
    // Open recorded nodes, the root included: 0 while idle, 1 at the top level of a body.
    int GetRecordingStackSize() const { return static_cast<int>(m_stack.size()); }
    // Elements named like the element name open inside the body.
    int GetDepth() const { return m_depth; }
    // Whether elements were dropped for nesting too deep since the last BeginTemplate or Clear;
    // the owner fails its parse then.
    bool HasDroppedElements() const { return m_droppedElements; }

private:
    CTemplatesMap m_templates;
    Tavro::Core::IMessageLog* m_log;
    std::vector<CTemplateNode*> m_stack;
    Tavro::Core::CCharString m_elementName;
    Tavro::Core::CCharString m_innerContentName;
    bool m_innerContentSeen = false;
    int m_depth = 0;
    // Elements open below a dropped one (the dropped one included).
    int m_droppedOpen = 0;
    bool m_droppedElements = false;
};

} // namespace Tavro::SkinEngine
