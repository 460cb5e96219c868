// The interfaces' shape: every base is virtual, so one object reached through several faces
// holds each interface once; the widget states keep their values.
#include "Tavro/GUI/CDefaultButtonManager.h"
#include "Tavro/GUI/IButton.h"
#include "Tavro/GUI/ICreatableWidget.h"
#include "Tavro/GUI/ICreatableWindow.h"
#include "Tavro/GUI/IEnableEvent.h"
#include "Tavro/GUI/IKeyEvent.h"
#include "Tavro/GUI/IKeyboardTarget.h"
#include "Tavro/GUI/IMouseEvent.h"
#include "Tavro/GUI/IMouseTarget.h"
#include "Tavro/GUI/IMouseWheelEvent.h"
#include "Tavro/GUI/ISizeEvent.h"
#include "Tavro/GUI/IWidgetEventsTarget.h"
#include "Tavro/GUI/IWindowCreateEvent.h"
#include "Tavro/GUI/INativeEvent.h"
#include "Tavro/GUI/IWindowProc.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace Tavro::GUI;

namespace {

// Each mix reaches a base through two paths; the conversion is unambiguous only when every
// interface on the way derives from it virtually.
struct CWidgetMix : virtual ICreatableWidget,
                    virtual IObject,
                    virtual Tavro::Core::IConstEnable,
                    virtual Tavro::Graphics::IConst2DSize,
                    virtual ISystemObject
{
};
// IObject, ISystemObject and IChildCreate are listed here beside ICreatableWindow, so a conversion
// to any of them finds one shared subobject only if ICreatableWindow's own path to it is virtual
// too.
struct CWindowMix : virtual ICreatableWindow, virtual IObject, virtual ISystemObject, virtual IChildCreate
{
};
struct CButtonMix : virtual IButton, virtual ICreatableWidget, virtual IWidget
{
};
struct CTargetMix : virtual IWidgetEventsTarget, virtual IWidgetBaseEventsTarget
{
};
// IEvent and IPositionEvent are listed beside every event interface, so the two conversions to
// them below fail if any listed event interface holds its own non-virtual copy of either.
struct CEventMix : virtual IMouseEvent,
                   virtual IKeyEvent,
                   virtual IMouseWheelEvent,
                   virtual ISizeEvent,
                   virtual IEnableEvent,
                   virtual IWindowCreateEvent,
                   virtual IPositionEvent,
                   virtual IEvent
{
};

// std::is_convertible_v yields false for an ambiguous base, so each assertion here stops the build
// as soon as some interface in the chain inherits the named base non-virtually.
static_assert(std::is_convertible_v<CWidgetMix*, Tavro::Core::IConstEnable*>);
static_assert(std::is_convertible_v<CWidgetMix*, Tavro::Graphics::IConst2DSize*>);
static_assert(std::is_convertible_v<CWidgetMix*, IObject*>);
static_assert(std::is_convertible_v<CWidgetMix*, ISystemObject*>);
static_assert(std::is_convertible_v<CWindowMix*, IObject*>);
static_assert(std::is_convertible_v<CWindowMix*, ISystemObject*>);
static_assert(std::is_convertible_v<CWindowMix*, IChildCreate*>);
static_assert(std::is_convertible_v<CButtonMix*, IWidget*>);
// Deleting an object derived from CDefaultButtonManager through a CDefaultButtonManager pointer
// runs the derived destructor only when this holds.
static_assert(std::has_virtual_destructor_v<CDefaultButtonManager>);
static_assert(std::is_convertible_v<CTargetMix*, IWidgetBaseEventsTarget*>);
static_assert(std::is_convertible_v<CEventMix*, IEvent*>);
static_assert(std::is_convertible_v<CEventMix*, IPositionEvent*>);
// These interfaces take no part in the mixes; only their destructors are checked, so deleting an
// implementation through any of these interface pointers reaches the implementation's destructor.
static_assert(std::has_virtual_destructor_v<IWindowProc> && std::has_virtual_destructor_v<IMouseTarget> &&
              std::has_virtual_destructor_v<IKeyboardTarget> && std::has_virtual_destructor_v<IChildCreate> &&
              std::has_virtual_destructor_v<INativeEvent>);

// The states are compared as plain integers, so reordering or renumbering the constants fails here
// even though code naming them still compiles.
TEST(Interfaces, WidgetStatesKeepTheirValues)
{
    EXPECT_EQ(0, IWidgetBase::kDisabled);
    EXPECT_EQ(1, IWidgetBase::kNormal);
    EXPECT_EQ(2, IWidgetBase::kFocused);
    EXPECT_EQ(3, IWidgetBase::kMouseOver);
}

} // namespace
