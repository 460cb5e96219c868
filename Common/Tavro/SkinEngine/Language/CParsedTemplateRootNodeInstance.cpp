/*
 * Builds the parameter set from the template root's defaults overlaid with the instantiating
 * element's attributes. Resume then replays only the body's children through the inherited
 * ReplayChildren, so each call continues where the inner-content marker stopped.
 */
#include "Tavro/SkinEngine/Language/CParsedTemplateRootNodeInstance.h"

#include "Tavro/SkinEngine/Language/CTemplateRootNode.h"
#include "Tavro/SkinEngine/Language/ForEachAttribute.h"

namespace Tavro::SkinEngine {

CParsedTemplateRootNodeInstance::CParsedTemplateRootNodeInstance(
    IParserElementHandler& handler, CTemplateRootNode& root, const Tavro::Containers::IConstNamedAttributes& attributes)
    : CParsedTemplateNodeInstance(handler, root),
      m_parameters(root.GetAttributes())
{
    // A given attribute overrides a default of the same name: default size=10 and element size=20
    // leave size=20.
    ForEachAttribute(attributes,
                     [this](const char* name, const char* value) { m_parameters.SetAttribute(name, value); });
}

CParsedTemplateRootNodeInstance::~CParsedTemplateRootNodeInstance() = default;

bool CParsedTemplateRootNodeInstance::Resume()
{
    // Every resumption substitutes with the same parameter set.
    return ReplayChildren(m_parameters);
}

} // namespace Tavro::SkinEngine
