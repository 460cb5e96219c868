// What the tests of the light-widget host record with: a named light widget with a flat-colour
// drawer whose input controls write every call they receive into one log ("A LeftButtonDown
// 5,5 L": the widget's name, the operation, the position in the widget's coordinates and the
// buttons reported down; "A Leave" for a leave without position), and a window holding a
// recording view in which the host lives, so that input passing the light widgets shows as
// "behind mouseDown:" and the like.
#pragma once

#include "LightWidgetFakes.h"
#include "NativeWidgetFakes.h"

#include "Tavro/GUI/CLightWidget.h"
#include "Tavro/GUI/IKeyEvent.h"
#include "Tavro/GUI/IKeyboardTarget.h"
#include "Tavro/GUI/IMouseEvent.h"
#include "Tavro/GUI/IMouseTarget.h"
#include "Tavro/GUI/IMouseWheelEvent.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace GUITest {

// The input controls of a recording light widget: every call goes into RecordLog(), prefixed
// with the widget's name. WantsKey accepts the key codes in wantedKeys (not logged).
class CNamedRecordingTargets : public Tavro::GUI::IMouseTarget, public Tavro::GUI::IKeyboardTarget
{
public:
    explicit CNamedRecordingTargets(std::string name) : m_name(std::move(name)) {}

    std::set<int> wantedKeys = {0, 5, 6};
    // Called with the operation's name ("Leave", "LeftButtonUp" ...) after it was logged.
    std::function<void(const std::string&)> after;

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
        Log(mouse != nullptr ? "Leave " + Text(mouse->GetPosition()) : "Leave");
        After("Leave");
    }
    void OnMouseDrag(const Tavro::GUI::IMouseEvent& e) override { Mouse("Drag", e); }
    void OnMouseWheel(const Tavro::GUI::IMouseWheelEvent& e) override
    {
        Log("Wheel " + std::to_string(e.GetWheelDelta()));
        After("Wheel");
    }

    void OnKeyDown(const Tavro::GUI::IKeyEvent& e) override { Log("KeyDown " + std::to_string(e.GetKey())); }
    void OnKeyUp(const Tavro::GUI::IKeyEvent& e) override { Log("KeyUp " + std::to_string(e.GetKey())); }
    void OnModifierKey(const Tavro::GUI::IKeyEvent& e) override { Log("ModifierKey " + std::to_string(e.GetKey())); }
    bool WantsKey(const Tavro::GUI::IKeyEvent& e) override { return wantedKeys.count(e.GetKey()) != 0; }
    void OnFocusGained(const Tavro::GUI::IEvent&) override
    {
        Log("FocusGained");
        After("FocusGained");
    }
    void OnFocusLost(const Tavro::GUI::IEvent&) override
    {
        Log("FocusLost");
        After("FocusLost");
    }

private:
    void Log(const std::string& what) { RecordLog().push_back(m_name + " " + what); }
    void After(const std::string& what)
    {
        if (after)
            after(what);
    }
    void Mouse(const char* what, const Tavro::GUI::IMouseEvent& e)
    {
        std::string buttons;
        if (e.IsButtonDown(0))
            buttons += "L";
        if (e.IsButtonDown(1))
            buttons += "R";
        Log(std::string(what) + " " + Text(e.GetPosition()) + " " + (buttons.empty() ? "-" : buttons));
        After(what);
    }

    std::string m_name;
};

// A light widget of one flat colour at a position, whose input controls record (see above).
class CRecordingLightWidget : public Tavro::GUI::CLightWidget
{
public:
    CRecordingLightWidget(const std::string& name, const Tavro::Core::C2DRectangle& rectangle,
                          const Tavro::Graphics::CRGBColor& color = Tavro::Graphics::CRGBColor(128, 128, 128))
        : targets(name), drawer(Tavro::Core::C2DSize(rectangle.cx, rectangle.cy), color)
    {
        SetPosition(Tavro::Core::C2DPoint(rectangle.x, rectangle.y));
        ConnectToGraphics();
    }
    ~CRecordingLightWidget() override { DisconnectFromGraphics(); }

    Tavro::Graphics::I2DGraphics* GetGraphics() override { return &drawer; }
    Tavro::GUI::IMouseTarget* GetMouseTarget() override { return &targets; }
    Tavro::GUI::IKeyboardTarget* GetKeyboardTarget() override { return &targets; }

    CNamedRecordingTargets targets;
    Tavro::Test::CFlatDrawer drawer;
};

} // namespace GUITest
