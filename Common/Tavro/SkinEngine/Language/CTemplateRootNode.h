#pragma once

#include "Tavro/SkinEngine/Language/CParsedTemplateRootNodeInstance.h"
#include "Tavro/SkinEngine/Language/CTemplateNode.h"
#include "Tavro/SkinEngine/Language/IParsedTemplate.h"

namespace Tavro::SkinEngine {

// The root of one recorded template: its name is the template id, its attributes (the
// defining element's, without "id") are the defaults of the template's parameters, its
// children are the body. The root itself is never replayed as an element.
class CTemplateRootNode : public CTemplateNode, public virtual IParsedTemplate
{
public:
    // No id, no defaults, no body: the target of a read.
    CTemplateRootNode();
    CTemplateRootNode(const char* id, const Tavro::Containers::IConstNamedAttributes& attributes);
    ~CTemplateRootNode() override;

    // Replays the body with the parameters: the defaults, each overridden or extended by an
    // attribute of the same name in attributes. Counts as an active instantiation until it
    // returns. Null when the body has been replayed whole; otherwise the instance stopped at
    // the inner-content marker, and the caller owns it (IParsedTemplate).
    CParsedTemplateRootNodeInstance* CreateInstance(const Tavro::Containers::IConstNamedAttributes& attributes,
                                                    IParserElementHandler& handler) override;
    int GetActiveInstantiations() const override;

private:
    int m_activeInstantiations = 0;
};

} // namespace Tavro::SkinEngine
