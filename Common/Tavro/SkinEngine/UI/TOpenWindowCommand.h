#pragma once

#include "Tavro/SkinEngine/UI/TOpenWidgetCommand.h"

namespace Tavro::SkinEngine {

// The deferred opening of a skin's tooltip window: creates the window inside its parent (W is
// GUI::IWidget or GUI::ILightWidget) as TOpenWidgetCommand does, without placing it among
// siblings. Owns nothing; window and parent must live until the command runs or is deleted.
// GUI thread.
template <class W>
class TOpenWindowCommand : public virtual Core::ICommand
{
public:
    TOpenWindowCommand(GUI::IChildCreate* window, W* parent) : m_window(window), m_parent(parent) {}
    TOpenWindowCommand(const TOpenWindowCommand&) = delete;
    TOpenWindowCommand& operator=(const TOpenWindowCommand&) = delete;

    void Execute() override { CreateChildIn(*m_window, *m_parent); }

private:
    GUI::IChildCreate* m_window;
    W* m_parent;
};

} // namespace Tavro::SkinEngine
