#pragma once

#include "Tavro/Core/TIReturnCommand.h"
#include "Tavro/SkinEngine/UI/CSkinUIElementsHandler.h"

namespace Tavro::SkinEngine {

// The end-element handler of the graph and 3-D elements: what an element's close pops from the
// handler's stacks. A widget element pops its container and its element state (font, text
// colour, group cell); a 3-D view pops its 3-D container as well; a 3-D object pops only its
// 3-D container. Always succeeds. The handler must outlive the command.
class CElementCloseCommand : public virtual Core::TIReturnCommand<bool>
{
public:
    enum EKind
    {
        eWidget,
        eView3D,
        eObject3D,
    };

    CElementCloseCommand(CSkinUIElementsHandler& handler, EKind kind) : m_handler(handler), m_kind(kind) {}

    bool Execute() override
    {
        if (m_kind != eWidget)
            m_handler.Pop3DContainer();
        if (m_kind != eObject3D)
        {
            m_handler.PopContainer();
            m_handler.PopElementState();
        }
        return true;
    }

private:
    CSkinUIElementsHandler& m_handler;
    EKind m_kind;
};

} // namespace Tavro::SkinEngine
