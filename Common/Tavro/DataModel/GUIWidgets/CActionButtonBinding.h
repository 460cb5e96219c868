#pragma once

#include "Tavro/Core/TCommand.h"
#include "Tavro/Core/TConnectablePointer.h"

namespace Tavro::Core {
class IEnable;
} // namespace Tavro::Core

namespace Tavro::DataModel::Objects {
class IConstAction;
} // namespace Tavro::DataModel::Objects

namespace Tavro::DataModel::GUIWidgets {

// Keeps an action button's enabled flag on the action its holder binds: the widget listens to
// the held action's enabled-changed event and, when the holder is connected to another action,
// leaves the old action and takes the new one's flag at once. A holder connected to no action
// (null) leaves the widget disabled.
//
// The last member of its button: FollowAction and FollowHolder are the button's last
// construction steps (after ConnectToGraphics), and the destructor (after the button's own)
// stops listening to the holder first, then to the action. Holder and widget are not owned and
// must outlive this object. Main thread; no lock.
class CActionButtonBinding
{
public:
    using CActionHolder = Core::TConnectablePointer<Objects::IConstAction>;

    CActionButtonBinding(CActionHolder& holder, Core::IEnable& widget);
    ~CActionButtonBinding();

    CActionButtonBinding(const CActionButtonBinding&) = delete;
    CActionButtonBinding& operator=(const CActionButtonBinding&) = delete;

    // Listens to the held action's enabled flag and gives it to the widget.
    void FollowAction();
    // Listens to the holder's changes.
    void FollowHolder();

private:
    void OnActionConnected();
    void OnActionDisconnecting();
    void OnActionEnabledChanged();

    CActionHolder& m_holder;
    Core::IEnable& m_widget;
    Core::TCommand<CActionButtonBinding> m_connectedCommand;
    Core::TCommand<CActionButtonBinding> m_disconnectingCommand;
    Core::TCommand<CActionButtonBinding> m_enabledChangedCommand;
};

} // namespace Tavro::DataModel::GUIWidgets
