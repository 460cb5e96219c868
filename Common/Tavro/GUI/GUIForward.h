#pragma once

// The toolkit's types that other interfaces name before their own headers exist: pointers and
// references to them need no more than this.
namespace Tavro::GUI {

class IObject;
class IWidgetBase;
class IWidget;
class ISystemObject;
class IWindowProc;
class IChildCreate;
class ICreatableWidget;
class IMouseTarget;
class IKeyboardTarget;
class IWidgetBaseEventsTarget;
class IWidgetEventsTarget;

class IEvent;
class INativeEvent;
class IPositionEvent;
class IMouseEvent;
class IMouseWheelEvent;
class IKeyEvent;
class ISizeEvent;
class IEnableEvent;
class IWindowCreateEvent;

class ILightWidget;
class IWindow;
class ICreatableWindow;
class ICursor;
class IMenu;
class IButton;

class CWidgetBase;

} // namespace Tavro::GUI
