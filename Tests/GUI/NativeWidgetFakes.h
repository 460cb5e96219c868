// What the tests of CWidget record with: one log of readable lines that the widget's targets,
// its native superclass and a view behind it all write into, in the order things happen (the
// input controls that write it serve the light-widget host's tests too); a widget whose
// targets, drawer and native superclass the test chooses; and flat-colour drawers that count
// their draws.
#pragma once

#include "TestWidget.h"

#include "Tavro/GUI/IEnableEvent.h"
#include "Tavro/GUI/IKeyEvent.h"
#include "Tavro/GUI/IKeyboardTarget.h"
#include "Tavro/GUI/IMouseEvent.h"
#include "Tavro/GUI/IMouseTarget.h"
#include "Tavro/GUI/IMouseWheelEvent.h"
#include "Tavro/GUI/ISizeEvent.h"
#include "Tavro/GUI/IWidgetEventsTarget.h"
#include "Tavro/GUI/IWindowCreateEvent.h"
#include "Tavro/GUI/OSX/CWidget.h"
#include "Tavro/Graphics/C2DGraphicsBase.h"
#include "Tavro/Graphics/CColorDrawer.h"
#include "Tavro/Graphics/IDrawSurface.h"
#include "Tavro/Graphics/ISimple2DRegion.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace GUITest {

// The log every recorder below writes into; tests clear it.
inline std::vector<std::string>& RecordLog()
{
    static std::vector<std::string> log;
    return log;
}

namespace Detail {

// A recording method of the two native view classes below: "super <selector>" for the class
// that widgets use as their native superclass, "behind <selector>" for the plain view that
// lies behind a widget.
template <bool Behind>
void RecordMessage(id, SEL selector, id)
{
    RecordLog().push_back(std::string(Behind ? "behind " : "super ") + sel_getName(selector));
}

// What the native superclass answers to isOpaque.
inline BOOL& SuperclassOpaque()
{
    static BOOL opaque = NO;
    return opaque;
}

inline BOOL SuperclassIsOpaque(id, SEL)
{
    return SuperclassOpaque();
}

inline void SuperclassDrawRect(id, SEL, CGRect)
{
    RecordLog().push_back("super drawRect:");
}

template <bool Behind>
Class RecordingViewClass(const char* name)
{
    Class cls = objc_getClass(name);
    if (cls != nullptr)
        return cls;
    cls = objc_allocateClassPair(objc_getClass("NSView"), name, 0);
    for (const char* selector :
         {"mouseDown:", "mouseUp:", "mouseDragged:", "rightMouseDown:", "rightMouseUp:", "otherMouseDown:",
          "otherMouseUp:", "keyDown:", "keyUp:", "flagsChanged:", "scrollWheel:"})
        class_addMethod(cls, S(selector), reinterpret_cast<IMP>(&RecordMessage<Behind>), "v@:@");
    if (!Behind)
    {
        class_addMethod(cls, S("isOpaque"), reinterpret_cast<IMP>(&SuperclassIsOpaque), "c@:");
        class_addMethod(cls, S("drawRect:"), reinterpret_cast<IMP>(&SuperclassDrawRect),
                        "v@:{CGRect={CGPoint=dd}{CGSize=dd}}");
    }
    objc_registerClassPair(cls);
    return cls;
}

} // namespace Detail

// The native superclass that records what reaches it ("super keyDown:", "super drawRect:" ...)
// and answers isOpaque with SuperclassOpaque().
inline Class RecordingSuperclass()
{
    return Detail::RecordingViewClass<false>("CWidgetTestRecordingView");
}

inline BOOL& SuperclassOpaque()
{
    return Detail::SuperclassOpaque();
}

// A view (native frame) that records the input reaching it ("behind mouseDown:" ...), held
// only by its superview.
inline id AddBehindView(id superview, CGRect frame)
{
    return AddView(superview, frame, Detail::RecordingViewClass<true>("CWidgetTestBehindView"));
}

// The input controls of a recorder, writing every call they receive into RecordLog(), after
// the recorder's name when it has one ("A LeftButtonDown 5,5 L"): "LeftButtonDown 10,20 L"
// (the position, then the buttons reported down: L, R, O or "-"), "Wheel -1", "Leave" for a
// leave without position, "Leave 3,4" for one with, "KeyDown 5", "KeyUp 0", "ModifierKey 5",
// "FocusGained", "FocusLost". WantsKey accepts the key codes in wantedKeys and is not logged;
// `after` is called with the operation's name ("Leave", "LeftButtonUp" ...) once it is logged.
class CInputRecorder : public Tavro::GUI::IMouseTarget, public Tavro::GUI::IKeyboardTarget
{
public:
    explicit CInputRecorder(std::string name = std::string()) : m_name(std::move(name)) {}

    std::set<int> wantedKeys = {0, 5, 6};
    std::function<void(const std::string&)> after;

    // ---- IMouseTarget
    void OnLeftButtonDown(const Tavro::GUI::IMouseEvent& e) override { Mouse("LeftButtonDown", e); }
    void OnLeftButtonUp(const Tavro::GUI::IMouseEvent& e) override { Mouse("LeftButtonUp", e); }
    void OnLeftClick(const Tavro::GUI::IMouseEvent& e) override { Mouse("LeftClick", e); }
    void OnLeftDoubleClick(const Tavro::GUI::IMouseEvent& e) override { Mouse("LeftDoubleClick", e); }
    void OnRightButtonDown(const Tavro::GUI::IMouseEvent& e) override { Mouse("RightButtonDown", e); }
    void OnRightButtonUp(const Tavro::GUI::IMouseEvent& e) override { Mouse("RightButtonUp", e); }
    void OnRightClick(const Tavro::GUI::IMouseEvent& e) override { Mouse("RightClick", e); }
    void OnRightDoubleClick(const Tavro::GUI::IMouseEvent& e) override { Mouse("RightDoubleClick", e); }
    void OnMouseEnter(const Tavro::GUI::IMouseEvent& e) override { Mouse("Enter", e); }
    void OnMouseMove(const Tavro::GUI::IMouseEvent& e) override { Mouse("Move", e); }
    void OnMouseHover(const Tavro::GUI::IMouseEvent& e) override { Mouse("Hover", e); }
    void OnMouseLeave(const Tavro::GUI::IEvent& e) override
    {
        auto* mouse = dynamic_cast<const Tavro::GUI::IMouseEvent*>(&e);
        Record("Leave", mouse != nullptr ? "Leave " + Text(mouse->GetPosition()) : "Leave");
    }
    void OnMouseDrag(const Tavro::GUI::IMouseEvent& e) override { Mouse("Drag", e); }
    void OnMouseWheel(const Tavro::GUI::IMouseWheelEvent& e) override
    {
        Record("Wheel", "Wheel " + std::to_string(e.GetWheelDelta()));
    }

    // ---- IKeyboardTarget
    void OnKeyDown(const Tavro::GUI::IKeyEvent& e) override
    {
        Record("KeyDown", "KeyDown " + std::to_string(e.GetKey()));
    }
    void OnKeyUp(const Tavro::GUI::IKeyEvent& e) override { Record("KeyUp", "KeyUp " + std::to_string(e.GetKey())); }
    void OnModifierKey(const Tavro::GUI::IKeyEvent& e) override
    {
        Record("ModifierKey", "ModifierKey " + std::to_string(e.GetKey()));
    }
    bool WantsKey(const Tavro::GUI::IKeyEvent& e) override { return wantedKeys.count(e.GetKey()) != 0; }
    void OnFocusGained(const Tavro::GUI::IEvent&) override { Record("FocusGained", "FocusGained"); }
    void OnFocusLost(const Tavro::GUI::IEvent&) override { Record("FocusLost", "FocusLost"); }

private:
    void Record(const char* operation, const std::string& line)
    {
        RecordLog().push_back(m_name.empty() ? line : m_name + " " + line);
        if (after)
            after(operation);
    }
    void Mouse(const char* what, const Tavro::GUI::IMouseEvent& e)
    {
        std::string buttons;
        if (e.IsButtonDown(0))
            buttons += "L";
        if (e.IsButtonDown(1))
            buttons += "R";
        if (e.IsButtonDown(2))
            buttons += "O";
        Record(what, std::string(what) + " " + Text(e.GetPosition()) + " " + (buttons.empty() ? "-" : buttons));
    }

    std::string m_name;
};

// The three targets of a widget: the unnamed input controls above, and the events target
// writing "Create 10,20 40x30", "Size 40x30", "Move", "Enable 0", "Close", "Destroy", "Show".
class CRecordingTargets : public CInputRecorder, public Tavro::GUI::IWidgetEventsTarget
{
public:
    bool acceptCreate = true;

    void OnSize(const Tavro::GUI::ISizeEvent& e) override { RecordLog().push_back("Size " + Text(e.GetSize())); }
    void OnMove(const Tavro::GUI::IPositionEvent&) override { RecordLog().push_back("Move"); }
    void OnEnable(const Tavro::GUI::IEnableEvent& e) override
    {
        RecordLog().push_back(std::string("Enable ") + (e.IsEnabled() ? "1" : "0"));
    }
    void OnShow(const Tavro::GUI::IEvent&) override { RecordLog().push_back("Show"); }
    bool OnCreate(const Tavro::GUI::IWindowCreateEvent& e) override
    {
        RecordLog().push_back("Create " + Text(e.GetRect()));
        return acceptCreate;
    }
    void OnDestroy(const Tavro::GUI::IEvent&) override { RecordLog().push_back("Destroy"); }
    bool OnClose(const Tavro::GUI::IEvent&) override
    {
        RecordLog().push_back("Close");
        return true;
    }
};

// A native widget whose view class derives from a chosen native class (NSView unless given),
// with recording targets (or the native ones) and an optional drawer (not owned).
class CRecordingWidget : public Tavro::GUI::CWidget
{
public:
    explicit CRecordingWidget(Class superclass = nullptr)
        : m_superclass(superclass != nullptr ? superclass : objc_getClass("NSView"))
    {
    }

    // Makes the view in a native parent view.
    bool CreateIn(id parentView) { return CreateView(parentView, m_superclass, "CWidgetTest"); }
    id View() const { return static_cast<id>(GetNativeHandle()); }

    Tavro::Graphics::I2DGraphics* GetGraphics() override { return graphics; }
    Tavro::GUI::IWidgetEventsTarget& GetEventsTarget() override
    {
        return nativeTargets ? CWidget::GetEventsTarget() : targets;
    }
    Tavro::GUI::IMouseTarget& GetMouseTarget() override { return nativeTargets ? CWidget::GetMouseTarget() : targets; }
    Tavro::GUI::IKeyboardTarget& GetKeyboardTarget() override
    {
        return nativeTargets ? CWidget::GetKeyboardTarget() : targets;
    }

    CRecordingTargets targets;
    bool nativeTargets = false;
    Tavro::Graphics::I2DGraphics* graphics = nullptr;

protected:
    bool CreateNativeView(Tavro::GUI::IWidget& parent) override
    {
        return CreateView(parent.GetNativeHandle(), m_superclass, "CWidgetTest");
    }

private:
    Class m_superclass;
};

// CColorDrawer counting its draws and the clips it was given.
class CCountingColorDrawer : public Tavro::Graphics::CColorDrawer
{
public:
    explicit CCountingColorDrawer(const Tavro::Graphics::CRGBColor& color) : CColorDrawer(color, true) {}

    void Draw(Tavro::Graphics::IDrawSurface& surface, const Tavro::Graphics::ISimple2DRegion* clip) override
    {
        ++draws;
        clips.push_back(clip != nullptr ? clip->GetBounds() : Tavro::Core::C2DRectangle());
        CColorDrawer::Draw(surface, clip);
    }

    int draws = 0;
    std::vector<Tavro::Core::C2DRectangle> clips;
};

// A transparent drawer that fills its leftmost columns in one colour (part of them; half of
// its width while part is negative), inside the clip's bounds, and is hit there only.
class CLeftPartDrawer : public Tavro::Graphics::C2DGraphicsBase
{
public:
    explicit CLeftPartDrawer(const Tavro::Graphics::CRGBColor& color) : m_color(color) {}

    void Draw(Tavro::Graphics::IDrawSurface& surface, const Tavro::Graphics::ISimple2DRegion* clip) override
    {
        ++draws;
        Tavro::Core::C2DRectangle filled(0, 0, Width(), GetSize().cy);
        if (clip != nullptr)
            filled = clip->GetIntersectionBounds(filled);
        surface.SetBrushColor(m_color);
        surface.FillRectangle(filled);
    }
    bool HitTest(const Tavro::Core::C2DPoint& point) override { return point.x < Width(); }
    bool IsTransparent() override { return true; }

    int part = -1;
    int draws = 0;

private:
    int Width() const { return part < 0 ? GetSize().cx / 2 : part; }

    Tavro::Graphics::CRGBColor m_color;
};

} // namespace GUITest
