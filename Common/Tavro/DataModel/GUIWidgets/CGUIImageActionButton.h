#pragma once

#include "Tavro/Core/TConnectablePointer.h"
#include "Tavro/DataModel/GUIWidgets/CActionButtonBinding.h"
#include "Tavro/DataModel/GUIWidgets/CActionButtonUserControl.h"
#include "Tavro/DataModel/GUIWidgets/CPushableImageWidgetGraphics.h"
#include "Tavro/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Tavro/GUI/CLightWidget.h"

namespace Tavro::DataModel::Objects {
class IConstAction;
} // namespace Tavro::DataModel::Objects

namespace Tavro::DataModel::GUIWidgets {

// A button that runs a model action when clicked, or when Return is pressed and released while
// it has the focus (CActionButtonUserControl), with one picture per look (disabled, normal,
// focus, hover, pushed) that its skin loads into GetImageGraphics. The widget is enabled
// exactly while the bound action is.
//
// The action is held in a connectable holder, so that the skin can rebind the button at any
// time (GetActionHolder().Connect); rebinding while the button is pushed keeps it pushed, and
// the release runs the newly bound action. The action is not owned and must outlive the
// binding: the skin connects the holder back to its placeholder before the action goes.
//
// An action runs inside the button's own mouse or key handler, and the button is used after
// the action returns: an action must never delete the button that runs it (removing it from its
// parent is safe); an action that tears the skin down (reload, close) posts that work.
//
// Main thread; no lock.
class CGUIImageActionButton : public GUI::CLightWidget
{
public:
    using CActionHolder = Core::TConnectablePointer<Objects::IConstAction>;

    explicit CGUIImageActionButton(Objects::IConstAction& action);
    ~CGUIImageActionButton() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_userControl; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_userControl; }

    CActionHolder& GetActionHolder() { return m_action; }
    CPushableWidgetState& GetLook() { return m_look; }
    CPushableImageWidgetGraphics& GetImageGraphics() { return m_graphics; }
    CActionButtonUserControl& GetUserControl() { return m_userControl; }

private:
    CActionHolder m_action;
    CPushableWidgetState m_look;
    CPushableImageWidgetGraphics m_graphics;
    CActionButtonUserControl m_userControl;
    CActionButtonBinding m_binding;
};

} // namespace Tavro::DataModel::GUIWidgets
