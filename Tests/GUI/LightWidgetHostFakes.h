// What the tests of the light-widget host record with: a named light widget with a flat-colour
// drawer whose input controls (the recorder of NativeWidgetFakes.h, named) write every call
// they receive into one log ("A LeftButtonDown 5,5 L": the widget's name, the operation, the
// position in the widget's coordinates and the buttons reported down; "A Leave" for a leave
// without position). The host lives in a recording view, so that input passing the light
// widgets shows as "behind mouseDown:" and the like.
#pragma once

#include "LightWidgetFakes.h"
#include "NativeWidgetFakes.h"

#include "Tavro/GUI/CLightWidget.h"

#include <string>

namespace GUITest {

// A light widget of one flat colour at a position, whose input controls record (see above).
class CRecordingLightWidget : public Tavro::GUI::CLightWidget
{
public:
    CRecordingLightWidget(const std::string& name, const Tavro::Core::C2DRectangle& rectangle,
                          const Tavro::Graphics::CRGBColor& color = Tavro::Graphics::CRGBColor(128, 128, 128))
        : targets(name),
          drawer(Tavro::Core::C2DSize(rectangle.cx, rectangle.cy), color)
    {
        SetPosition(Tavro::Core::C2DPoint(rectangle.x, rectangle.y));
        ConnectToGraphics();
    }
    ~CRecordingLightWidget() override { DisconnectFromGraphics(); }

    Tavro::Graphics::I2DGraphics* GetGraphics() override { return &drawer; }
    Tavro::GUI::IMouseTarget* GetMouseTarget() override { return &targets; }
    Tavro::GUI::IKeyboardTarget* GetKeyboardTarget() override { return &targets; }

    CInputRecorder targets;
    Tavro::Test::CFlatDrawer drawer;
};

} // namespace GUITest
