// Parameters described in one call and the text of native strings, for the tests of the skin
// widgets.
#pragma once

#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"

#include "Support/GUI/WindowHelpers.h"
#include "Tavro/GUI/CGraphicsLightWidget.h"
#include "Tavro/GUI/IMouseEvent.h"
#include "Tavro/GUI/OSX/CDummyEvent.h"
#include "Tavro/Graphics/CColorDrawer.h"
#include "Tavro/Graphics/CRGBColor.h"

#include <memory>
#include <string>
#include <vector>

namespace GUIWidgetsTest {

// The description's type codes.
constexpr int kBoolType = 0;
constexpr int kIntType = 1;
constexpr int kFloatType = 2;

// Type, range (the default at the minimum), unit and name.
inline void Describe(Tavro::DataModel::Objects::CCaptureParam& param, int type, float minValue, float maxValue,
                     const char* unit = "", const char* name = "")
{
    auto& info = param.GetParamInfo();
    info.SetType(type);
    info.SetName(name);
    info.SetUnit(unit);
    info.SetMinValue(minValue);
    info.SetMaxValue(maxValue);
    info.SetDefaultValue(minValue);
}

// A new float parameter 0..1 at value, kept in params (the fixture's pool).
inline Tavro::DataModel::Objects::CCaptureParam&
AddUnitParam(std::vector<std::unique_ptr<Tavro::DataModel::Objects::CCaptureParam>>& params, float value)
{
    params.push_back(std::make_unique<Tavro::DataModel::Objects::CCaptureParam>());
    Describe(*params.back(), kFloatType, 0.0f, 1.0f);
    params.back()->SetValue(value);
    return *params.back();
}

// An NSString's text as UTF-8 ("" for nil).
inline std::string Utf8(id string)
{
    const char* text = string != nullptr ? Send<const char*>(string, GUITest::S("UTF8String")) : nullptr;
    return text != nullptr ? text : "";
}

// An opaque white root of a widget tree, of a size.
inline std::unique_ptr<Tavro::GUI::LightWidgets::CGraphicsLightWidget> WhiteRoot(Tavro::Core::C2DSize size)
{
    auto* white = new Tavro::Graphics::CColorDrawer(Tavro::Graphics::CRGBColor(255, 255, 255), false);
    white->SetSize(size);
    return std::make_unique<Tavro::GUI::LightWidgets::CGraphicsLightWidget>(white, 1);
}

// A mouse event handed to a mouse target directly, at a position, with or without the left
// button held, no modifier.
class CTestMouseEvent : public Tavro::GUI::IMouseEvent
{
public:
    explicit CTestMouseEvent(Tavro::Core::C2DPoint position, bool buttonDown = false)
        : m_position(position),
          m_buttonDown(buttonDown)
    {
    }
    const Tavro::GUI::INativeEvent& GetNativeEvent() const override { return m_native; }
    Tavro::Core::C2DPoint GetPosition() const override { return m_position; }
    bool IsModifierKeyDown(int) const override { return false; }
    bool IsButtonDown(int button) const override { return m_buttonDown && button == 0; }
    bool IsAnyButtonDown() const override { return m_buttonDown; }

private:
    Tavro::Core::C2DPoint m_position;
    bool m_buttonDown;
    Tavro::GUI::Private::CDummyEvent m_native;
};

} // namespace GUIWidgetsTest
