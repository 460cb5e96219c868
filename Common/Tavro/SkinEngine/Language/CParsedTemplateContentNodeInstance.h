#pragma once

#include "Tavro/SkinEngine/Language/CParsedTemplateNodeInstance.h"

namespace Tavro::SkinEngine {

// The cursor of an inner-content marker: created pending, so that the replay around it stops
// there; resuming it completes it at once. The marker's own attributes and children are never
// replayed.
class CParsedTemplateContentNodeInstance : public CParsedTemplateNodeInstance
{
public:
    CParsedTemplateContentNodeInstance(IParserElementHandler& handler, CTemplateNode& node);
    ~CParsedTemplateContentNodeInstance() override;

    // True at once; replays nothing.
    bool Replay(const Tavro::Containers::IConstNamedAttributes& dictionary) override;
};

} // namespace Tavro::SkinEngine
