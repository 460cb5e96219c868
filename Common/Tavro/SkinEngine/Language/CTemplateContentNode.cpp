/*
 * Builds the replay cursor for a template's inner-content marker; the children recorded under the
 * marker are never replayed.
 */
#include "Tavro/SkinEngine/Language/CTemplateContentNode.h"

#include "Tavro/SkinEngine/Language/CParsedTemplateContentNodeInstance.h"

namespace Tavro::SkinEngine {

CTemplateContentNode::CTemplateContentNode(const char* name, const Tavro::Containers::IConstNamedAttributes& attributes)
    : CTemplateNode(name, attributes)
{
}

CTemplateContentNode::~CTemplateContentNode() = default;

// The dictionary is not used and no replay starts here, so nothing below the marker reaches the
// handler.
CParsedTemplateNodeInstance* CTemplateContentNode::CreateInstance(const Tavro::Containers::IConstNamedAttributes&,
                                                                  IParserElementHandler& handler)
{
    return new CParsedTemplateContentNodeInstance(handler, *this);
}

} // namespace Tavro::SkinEngine
