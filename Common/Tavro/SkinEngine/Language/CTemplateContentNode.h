#pragma once

#include "Tavro/SkinEngine/Language/CTemplateNode.h"

namespace Tavro::SkinEngine {

// The recorded inner-content marker (TEMPLATE_INNER_CONTENT) of a template body: where a
// replay stops so that the instantiating element's own children land there. Stored and
// serialised like any node; what was recorded under it is never replayed.
class CTemplateContentNode : public CTemplateNode
{
public:
    CTemplateContentNode(const char* name, const Tavro::Containers::IConstNamedAttributes& attributes);
    ~CTemplateContentNode() override;

    // A new content cursor, never null; replays nothing.
    CParsedTemplateNodeInstance* CreateInstance(const Tavro::Containers::IConstNamedAttributes& dictionary,
                                                IParserElementHandler& handler) override;
};

} // namespace Tavro::SkinEngine
