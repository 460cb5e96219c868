/*
 * Roots of recorded templates. Construction strips "id" from the defining attributes, so the
 * remaining attributes serve as parameter defaults. CreateInstance replays the body through a
 * CParsedTemplateRootNodeInstance and counts each replay while it runs.
 */
#include "Tavro/SkinEngine/Language/CTemplateRootNode.h"

#include "Tavro/SkinEngine/Language/CParsedTemplateRootNodeInstance.h"

namespace Tavro::SkinEngine {

CTemplateRootNode::CTemplateRootNode() = default;

CTemplateRootNode::CTemplateRootNode(const char* id, const Tavro::Containers::IConstNamedAttributes& attributes)
    : CTemplateNode(id, attributes)
{
    // The id is the node's name. Keeping it as an attribute would also make it a parameter
    // default.
    GetWritableAttributes().RemoveAttribute("id");
}

CTemplateRootNode::~CTemplateRootNode() = default;

CParsedTemplateRootNodeInstance*
CTemplateRootNode::CreateInstance(const Tavro::Containers::IConstNamedAttributes& attributes,
                                  IParserElementHandler& handler)
{
    auto instance = std::make_unique<CParsedTemplateRootNodeInstance>(handler, *this, attributes);
    // The count is raised only around Resume, so a self-instantiating body sees how deeply replays
    // of this template are nested.
    ++m_activeInstantiations;
    const bool complete = instance->Resume();
    --m_activeInstantiations;
    // A completed replay needs no instance; the unique_ptr deletes it here.
    if (complete)
        return nullptr;
    return instance.release();
}

int CTemplateRootNode::GetActiveInstantiations() const
{
    return m_activeInstantiations;
}

} // namespace Tavro::SkinEngine
