#pragma once

#include "Tavro/Containers/CNamedAttributes.h"
#include "Tavro/SkinEngine/Language/CParsedTemplateNodeInstance.h"
#include "Tavro/SkinEngine/Language/IParsedTemplateInstance.h"

namespace Tavro::SkinEngine {

class CTemplateRootNode;

// One instantiation of a template: the body's cursor together with the parameter set of the
// replay (the template's defaults overridden and extended by the instantiating element's
// attributes). No start or end is replayed for the template element itself.
class CParsedTemplateRootNodeInstance : public CParsedTemplateNodeInstance, public virtual IParsedTemplateInstance
{
public:
    CParsedTemplateRootNodeInstance(IParserElementHandler& handler, CTemplateRootNode& root,
                                    const Tavro::Containers::IConstNamedAttributes& attributes);
    ~CParsedTemplateRootNodeInstance() override;

    // Replays the body's children with the parameter set until the inner-content marker or the
    // end; true when the whole body has been replayed.
    bool Resume() override;

private:
    Tavro::Containers::CNamedAttributes m_parameters;
};

} // namespace Tavro::SkinEngine
