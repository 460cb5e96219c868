#pragma once

#include "Tavro/Core/ICommand.h"
#include "Tavro/GUI/IChildCreate.h"
#include "Tavro/GUI/ILightWidget.h"
#include "Tavro/GUI/IWidget.h"

namespace Tavro::SkinEngine {

// Creates the native peer of child inside parent: in the parent's view for a native parent,
// in the host widget of the light parent's tree at the light parent's place otherwise. The
// creation's answer is not looked at: a child whose creation fails stays without a peer.
inline void CreateChildIn(GUI::IChildCreate& child, GUI::IWidget& parent)
{
    child.CreateInWidget(parent);
}

inline void CreateChildIn(GUI::IChildCreate& child, GUI::ILightWidget& parent)
{
    child.CreateInLightWidget(parent);
}

// The deferred opening of a native widget of a skin (a light-widget adapter or a system
// widget), queued while the skin is parsed and run once the whole widget tree exists, parents
// first: creates the widget's view inside its parent (W is GUI::IWidget or GUI::ILightWidget)
// and, when a previous native sibling was recorded, places the view just above it, so native
// views stack in the order of the skin file. Owns nothing; widget, parent and sibling must
// live until the command runs or is deleted. GUI thread.
template <class W>
class TOpenWidgetCommand : public virtual Core::ICommand
{
public:
    // widget: both the creation face and the widget face of the one object; sibling may be
    // null.
    template <class TWidget>
    TOpenWidgetCommand(TWidget* widget, W* parent, GUI::IWidget* sibling)
        : m_create(widget),
          m_widget(widget),
          m_parent(parent),
          m_sibling(sibling)
    {
    }
    TOpenWidgetCommand(const TOpenWidgetCommand&) = delete;
    TOpenWidgetCommand& operator=(const TOpenWidgetCommand&) = delete;

    void Execute() override
    {
        CreateChildIn(*m_create, *m_parent);
        if (m_sibling != nullptr)
            m_widget->PlaceAbove(*m_sibling);
    }

private:
    GUI::IChildCreate* m_create;
    GUI::IWidget* m_widget;
    W* m_parent;
    GUI::IWidget* m_sibling;
};

} // namespace Tavro::SkinEngine
