// A minimal native widget over CWidgetBase for the tests of the widget root, the native base
// and the adapter: it makes its view the way a created widget does (a run-time class with
// the owner instance variable, the stored state applied, the thread bound, the observers
// installed) and records what reaches its hooks. The counter and the recorder of an object's
// events are here too; windows, foreign views and the texts the tests compare come from
// Support/GUI/WindowHelpers.h.
#pragma once

#include "Support/GUI/WindowHelpers.h"

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/ICommand.h"
#include "Tavro/Core/TIArgCommand.h"
#include "Tavro/GUI/IEvent.h"
#include "Tavro/GUI/INativeEvent.h"
#include "Tavro/GUI/IObject.h"
#include "Tavro/GUI/OSX/COSXNativeBoolReturnEvent.h"
#include "Tavro/GUI/OSX/COSXNativeNSEvent.h"
#include "Tavro/GUI/OSX/CWidgetBase.h"
#include "Tavro/GUI/OSX/CWindow.h"
#include "Tavro/GUI/OSX/OSXGUIUtils.h"
#include "Tavro/GUI/OSX/RuntimeClasses.h"

#include "Platform/AppKit/NSApplication.h"
#include "Platform/AppKit/NSWindow.h"

#include <functional>
#include <string>
#include <vector>

namespace GUITest {

// Counts the notifications of an event provider while it lives.
class CEventCounter : public Tavro::Core::ICommand
{
public:
    explicit CEventCounter(Tavro::Core::IEventProvider& provider) : m_provider(&provider)
    {
        m_provider->AddListener(this);
    }
    ~CEventCounter() override
    {
        if (m_provider != nullptr)
            m_provider->DetachListener(this);
    }
    CEventCounter(const CEventCounter&) = delete;
    CEventCounter& operator=(const CEventCounter&) = delete;

    void Execute() override { ++count; }
    // The provider went with its object: nothing to detach from.
    void Abandon() { m_provider = nullptr; }

    int count = 0;

private:
    Tavro::Core::IEventProvider* m_provider;
};

// Records the selectors of the events that reach an object's event provider (a dummy event
// has none: "-") while it lives.
class CEventRecorder : public Tavro::Core::TIArgCommand<const Tavro::GUI::IEvent&>
{
public:
    explicit CEventRecorder(Tavro::GUI::IObject& object) : m_object(object)
    {
        m_object.GetEventProvider().AddListener(this);
    }
    ~CEventRecorder() override { m_object.GetEventProvider().DetachListener(this); }
    CEventRecorder(const CEventRecorder&) = delete;
    CEventRecorder& operator=(const CEventRecorder&) = delete;

    void Execute(const Tavro::GUI::IEvent& event) override
    {
        SEL selector = event.GetNativeEvent().GetSelector();
        seen.push_back(selector != nullptr ? sel_getName(selector) : "-");
    }

    std::vector<std::string> seen;

private:
    Tavro::GUI::IObject& m_object;
};

// Counts displayIfNeeded sent to the test views (every test view class has the counter).
inline int& DisplayIfNeededCount()
{
    static int count = 0;
    return count;
}

inline void CountingDisplayIfNeeded(id self, SEL selector)
{
    ++DisplayIfNeededCount();
    const objc_super super = {self, class_getSuperclass(object_getClass(self))};
    SendSuper<void>(&super, selector);
}

// The test widget. CreateIn makes its view in a parent view (kept only by the parent unless
// the test retains it); the stored state applies to it as creation applies it.
class CTestWidget : public Tavro::GUI::CWidgetBase
{
public:
    CTestWidget() = default;

    void ReservedHook() override {}
    void SetOffscreenType(int) override {}

    // superclass: the native class under the view's class (NSView unless given).
    bool CreateIn(id parentView, Class superclass = nullptr)
    {
        using namespace Tavro::GUI;
        if (superclass == nullptr)
            superclass = objc_getClass("NSView");
        Class cls = GetRuntimeClass(superclass, "CWidgetBaseTestView");
        if (cls == nullptr)
            return false;
        const Tavro::Core::C2DPoint position = GetPositionInParent();
        const Tavro::Core::C2DSize size = GetSize();
        id view = class_createInstance(cls, 0);
        view = Send<id, CGRect>(view, S("initWithFrame:"), CGRect{{0, 0}, {double(size.cx), double(size.cy)}});
        OSXGUIUtils::SetViewOwner(view, this);
        Send<void, BOOL>(view, S("setHidden:"), IsVisible() ? NO : YES);
        Send<void, id>(parentView, S("addSubview:"), view);
        Send<void>(view, S("release"));
        if (parentView == nullptr)
            return false;
        SetNativeHandle(view);
        OSXGUIUtils::SetViewPosition(view, position);
        SetOpacity(GetOpacity());
        BindToThread(Send<id>(objc_getClass("NSThread"), S("currentThread")));
        InstallObservers();
        SetLastSize(GetSize());
        return true;
    }

    id View() const { return static_cast<id>(GetNativeHandle()); }

    // What reached the hooks.
    std::vector<std::string> log;
    bool acceptFirstResponder = false;
    // When set, entering (and moving over) the widget sets the mouse-over flag, as a widget
    // with a mouse target does.
    bool trackMouseOver = false;

    using CWidgetBase::GetSuperclass;
    using CWidgetBase::OnFrameChangedNotification;

protected:
    Class CreateRuntimeClass(Class superclass, const char* name) override
    {
        Class cls = CWidgetBase::CreateRuntimeClass(superclass, name);
        if (cls != nullptr)
        {
            class_addIvar(cls, Tavro::GUI::kWidgetBaseMemberName, sizeof(void*), 3, "^{CWidgetBase=}");
            class_addMethod(cls, S("displayIfNeeded"), reinterpret_cast<IMP>(&CountingDisplayIfNeeded), "v@:");
        }
        return cls;
    }
    void OnNativeDestroy(const Tavro::GUI::INativeEvent& event) override
    {
        log.push_back("destroy");
        CWidgetBase::OnNativeDestroy(event);
    }
    void OnFrameChanged() override { log.push_back("frame"); }
    void OnTrackingEvent(const Tavro::GUI::Private::COSXNativeNSEvent& event) override
    {
        const NSUInteger type = Send<NSUInteger>(event.GetNSEvent(), S("type"));
        log.push_back(type == 8 ? "entered" : type == 5 ? "moved" : type == 9 ? "exited" : "other");
        if (trackMouseOver && (type == 8 || type == 5) && !IsMouseOver())
        {
            StoreMouseOver(true);
            NotifyMouseOverChanged();
        }
        else if (trackMouseOver && type == 9 && IsMouseOver())
        {
            StoreMouseOver(false);
            NotifyMouseOverChanged();
        }
    }
    void OnNativeInputEvent(const Tavro::GUI::Private::COSXNativeNSEvent& event) override
    {
        log.push_back(std::string("input ") + sel_getName(event.GetSelector()));
        CWidgetBase::OnNativeInputEvent(event);
    }
    void OnAcceptsFirstResponder(const Tavro::GUI::Private::COSXNativeBoolReturnEvent& event) override
    {
        if (acceptFirstResponder)
            event.SetResult(YES);
        else
            CWidgetBase::OnAcceptsFirstResponder(event);
    }
    void OnEnabledChanged(const Tavro::GUI::Private::COSXNativeBoolEvent&) override { log.push_back("enabled"); }
};

} // namespace GUITest
