/*
 * The cursor's stop happens when it is created; resuming it only reports completion, so the parent
 * drops it and goes on with the following children.
 */
#include "Tavro/SkinEngine/Language/CParsedTemplateContentNodeInstance.h"

namespace Tavro::SkinEngine {

CParsedTemplateContentNodeInstance::CParsedTemplateContentNodeInstance(IParserElementHandler& handler,
                                                                       CTemplateNode& node)
    : CParsedTemplateNodeInstance(handler, node)
{
}

CParsedTemplateContentNodeInstance::~CParsedTemplateContentNodeInstance() = default;

bool CParsedTemplateContentNodeInstance::Replay(const Tavro::Containers::IConstNamedAttributes&)
{
    // Nothing is left to emit on resume, so the parent is never held here twice.
    return true;
}

} // namespace Tavro::SkinEngine
