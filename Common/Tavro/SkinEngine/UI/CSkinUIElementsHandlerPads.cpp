// The pad and joystick elements of CSkinUIElementsHandler, which edit two or more parameters
// with one widget, one parameter per axis: XY_PARAM_PAD (the pointer's coordinates),
// XYZ_PARAM_SCRATCH_PAD (relative drags, keys and the wheel), XYZ_IMAGE_PARAM_JOYSTICK (a thumb
// picture) and XY_ZOOM_SELECT_PAD (a zoom rectangle over position, zoom and offset). Each axis
// is bound only when its "<axis>param_id" is present and reads its control attributes with its
// prefix ("x_fine_ratio", "x_zoom", ...) either way.
#include "Tavro/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Tavro/Core/CCharString.h"
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamJoystick.h"
#include "Tavro/DataModel/GUIWidgets/CGUIParamMouseCoordinates.h"
#include "Tavro/DataModel/GUIWidgets/CGUIXYZoomSelector.h"
#include "Tavro/DataModel/GUIWidgets/CParamScratchPad.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/UI/ISkinUI.h"
#include "Tavro/SkinEngine/UI/SkinElementProperties.h"

#include <algorithm>

namespace Tavro::SkinEngine {

using Containers::IConstNamedAttributes;
using DataModel::Controls::CParamControl;
namespace GUIWidgets = DataModel::GUIWidgets;

namespace {

// Level passed to Log for the warning about a pad with no bound axis.
constexpr int kWarning = 1;
// A published pixel range: any non-negative integer.
constexpr SkinElementProperties::SPropertyRange kPixelRangeRange{0.0f, 2147483648.0f, nullptr, 0,
                                                                 SkinElementProperties::kIntegerType};

// True when "<prefix>param_id" exists, whatever its value. For example, prefix "x_" checks
// "x_param_id" and "" checks "param_id". BindPadAxes counts axes with this test, and the scratch
// pad and joystick use it to decide whether z is switched off.
bool HasId(const IConstNamedAttributes& attributes, const char* prefix)
{
    Core::CCharString name(prefix);
    name.Append("param_id");
    return attributes.GetAttribute(name.GetString()) != nullptr;
}

// One pixel range of the scratch pad with its property name suffix.
struct SPixelRange
{
    // Put in front of "pixel_range" to form both the attribute name and the property name, as "z_"
    // gives "z_pixel_range".
    const char* prefix;
    // Applies a pixel range. The same pointer serves the attribute read and the exposed property's
    // setter.
    void (GUIWidgets::CParamScratchPad::*set)(int);
    // Getter handed to the exposed property.
    int (GUIWidgets::CParamScratchPad::*get)() const;
};

} // namespace

// Maps each pad element name to its start handler, in the row shape that RegisterWidgetElements
// walks. The function-local static is built on the first call, and every later call returns the
// same vector.
const std::vector<CSkinUIElementsHandler::SElementHandler>& CSkinUIElementsHandler::GetPadElements()
{
    static const std::vector<SElementHandler> elements = {
        {"XY_PARAM_PAD", &CSkinUIElementsHandler::OnXYParamPad},
        {"XYZ_PARAM_SCRATCH_PAD", &CSkinUIElementsHandler::OnXYZParamScratchPad},
        {"XYZ_IMAGE_PARAM_JOYSTICK", &CSkinUIElementsHandler::OnXYZImageParamJoystick},
        {"XY_ZOOM_SELECT_PAD", &CSkinUIElementsHandler::OnXYZoomSelectPad},
    };
    return elements;
}

// Connects each axis whose "<prefix>param_id" is present, using that prefix, and counts how many
// were bound. Axes without an id are skipped and keep the placeholder parameter the widget was
// built with. When no axis is bound and axesText is given, one warning is logged.
void CSkinUIElementsHandler::BindPadAxes(std::initializer_list<SPadAxis> axes, const IConstNamedAttributes& attributes,
                                         const char* axesText)
{
    int bound = 0;
    for (const SPadAxis& axis : axes)
    {
        if (!HasId(attributes, axis.prefix))
            continue;
        ConnectParam(axis.control, attributes, axis.prefix);
        ++bound;
    }
    // Example: an XY pad with neither "x_param_id" nor "y_param_id" logs "<element name>, not
    // connected to any parameter (x or y)". With only "y_param_id", bound is 1 and nothing is
    // logged.
    if (bound == 0 && axesText != nullptr)
    {
        Core::CCharString warning(m_parser->GetCurrentElementName());
        warning.Append(", not connected to any parameter ");
        warning.Append(axesText);
        Log(kWarning, warning.GetString());
    }
}

// Reads the prefixed control attributes of every axis, bound or not. The result is true only when
// every read succeeds.
bool CSkinUIElementsHandler::ReadPadControlAttributes(std::initializer_list<SPadAxis> axes,
                                                      const IConstNamedAttributes& attributes)
{
    bool result = true;
    // The read is on the left of && so it still runs for each later axis after an earlier one has
    // failed.
    for (const SPadAxis& axis : axes)
        result = ReadParamControlAttributes(axis.control, attributes, axis.prefix) && result;
    return result;
}

bool CSkinUIElementsHandler::InsertPad(GUI::ILightWidget* pad, const IConstNamedAttributes& attributes)
{
    // -1 (or absent) is 0 and follows the layout; any other value is a fixed size.
    const int width = CSkinModelFactory::ReadIntAttribute(attributes, "width", -1);
    const int height = CSkinModelFactory::ReadIntAttribute(attributes, "height", -1);
    // The pad's drawing size gets the same clamped values that InsertInvisibleWidget computes
    // again from the same attributes. An absent or negative side becomes 0, and anything above
    // kMaxPixels becomes kMaxPixels.
    pad->GetGraphics()->SetSize(Core::C2DSize(ClampSide(width), ClampSide(height)));
    return InsertInvisibleWidget(pad, attributes);
}

// All axes start on the model's placeholder parameter, so an axis without an id still has a
// parameter behind it.
bool CSkinUIElementsHandler::OnXYParamPad(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    SkinModelTypes::IParamObject& unknown = m_skinUI->GetModel()->GetUnknownParam();
    auto* pad = new GUIWidgets::CGUIParamMouseCoordinates(unknown, unknown);
    const std::initializer_list<SPadAxis> axes = {{"x_", pad->GetXControl()}, {"y_", pad->GetYControl()}};
    BindPadAxes(axes, attributes, "(x or y)");
    // Both results are taken before they are combined. The pad is therefore inserted even when a
    // control attribute fails, and the caller only sees false.
    const bool controls = ReadPadControlAttributes(axes, attributes);
    const bool inserted = InsertPad(pad, attributes);
    return controls && inserted;
}

bool CSkinUIElementsHandler::OnXYZParamScratchPad(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    SkinModelTypes::IParamObject& unknown = m_skinUI->GetModel()->GetUnknownParam();
    // Three axes share the placeholder until BindPadAxes binds those that have ids.
    auto* pad = new GUIWidgets::CParamScratchPad(unknown, unknown, unknown);
    const std::initializer_list<SPadAxis> axes = {
        {"x_", pad->GetXControl()}, {"y_", pad->GetYControl()}, {"z_", pad->GetZControl()}};
    BindPadAxes(axes, attributes, "(x, y or z)");
    if (!HasId(attributes, "z_"))
    {
        // No z input: neither the wheel, '+'/'-' nor the fine-edit dialog act on z.
        pad->GetZControl().SetEnabled(false);
        pad->SetFineEditEnabled(false);
    }
    // Read for all three axes, so z's prefixed attributes are read even when z was just disabled.
    bool result = ReadPadControlAttributes(axes, attributes);

    using TPad = GUIWidgets::CParamScratchPad;
    // Built once and shared by every scratch pad element, with one row per axis.
    static const SPixelRange kRanges[] = {
        {"x_", &TPad::SetXPixelRange, &TPad::GetXPixelRange},
        {"y_", &TPad::SetYPixelRange, &TPad::GetYPixelRange},
        {"z_", &TPad::SetZPixelRange, &TPad::GetZPixelRange},
    };
    for (const SPixelRange& range : kRanges)
    {
        Core::CCharString property(range.prefix);
        property.Append("pixel_range");
        // An absent attribute gives -1 and leaves the widget's own range. Any other value, zero or
        // negative included, goes to the setter: for example, a "y_pixel_range" of 200 calls
        // SetYPixelRange(200).
        const int pixels = CSkinModelFactory::ReadIntAttribute(attributes, property.GetString(), -1);
        if (pixels != -1)
            (pad->*range.set)(pixels);
        Core::CCharString name;
        // A non-zero exposure for "<axis>pixel_range" publishes the range as a named property of
        // the target model. The property is read and written through the same member pointers and
        // limited to kPixelRangeRange. A failed export turns the result false, but the loop
        // continues with the next axis.
        if (const int flags = GetPropertyExposure(attributes, property.GetString(), name))
            result =
                SkinElementProperties::ExposeValue(m_modelFactory.GetTargetModel(), name.GetString(), flags, *pad,
                                                   range.get, range.set, nullptr, nullptr, nullptr, kPixelRangeRange) &&
                result;
    }
    // Inserted last, after every range is set, whatever the earlier results were.
    const bool inserted = InsertPad(pad, attributes);
    return result && inserted;
}

bool CSkinUIElementsHandler::OnXYZImageParamJoystick(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    SkinModelTypes::IParamObject& unknown = m_skinUI->GetModel()->GetUnknownParam();
    auto* joystick = new GUIWidgets::CGUIImageParamJoystick(unknown, unknown, unknown);
    const std::initializer_list<SPadAxis> axes = {
        {"x_", joystick->GetXControl()}, {"y_", joystick->GetYControl()}, {"z_", joystick->GetZControl()}};
    BindPadAxes(axes, attributes, "(x, y or z)");
    bool result = true;
    // Each bound axis gets an enable parameter read with its own prefix, and a failure there only
    // turns the result false. For example, with only "x_param_id", the y and z controls are
    // disabled.
    for (const SPadAxis& axis : axes)
    {
        // A bound axis reads its own "<axis>enabled"; an unbound one is switched off.
        if (HasId(attributes, axis.prefix))
            result = m_modelFactory.CreateEnableParam(&axis.control, attributes, axis.prefix) && result;
        else
            axis.control.SetEnabled(false);
    }
    // Without z, the fine-edit dialog is off as well; the loop above has already disabled the z
    // control.
    if (!HasId(attributes, "z_"))
        joystick->SetFineEditEnabled(false);
    // The control attributes are read after the enable parameters, for all three axes.
    result = ReadPadControlAttributes(axes, attributes) && result;

    GUIWidgets::CImageJoystickGraphics& graphics = joystick->GetJoystickGraphics();
    // Five state images of the thumb picture, taken from "thumb_image".
    SetStateImages(graphics, attributes, "thumb_image", 5);
    // The cell reads "h_margin" and "v_margin" as its margins too.
    graphics.SetHMargin(CSkinModelFactory::ReadIntAttribute(attributes, "h_margin", graphics.GetHMargin()));
    graphics.SetVMargin(CSkinModelFactory::ReadIntAttribute(attributes, "v_margin", graphics.GetVMargin()));
    const bool inserted = InsertPad(joystick, attributes);
    return result && inserted;
}

bool CSkinUIElementsHandler::OnXYZoomSelectPad(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    SkinModelTypes::IParamObject& unknown = m_skinUI->GetModel()->GetUnknownParam();
    // Six placeholder parameters: position, zoom and offset for x and y, in the order of the axes
    // list below.
    auto* selector = new GUIWidgets::CGUIXYZoomSelector(unknown, unknown, unknown, unknown, unknown, unknown);
    const std::initializer_list<SPadAxis> axes = {{"x_", selector->GetXControl()},
                                                  {"y_", selector->GetYControl()},
                                                  {"x_zoom_", selector->GetXZoomControl()},
                                                  {"y_zoom_", selector->GetYZoomControl()},
                                                  {"x_offset_", selector->GetXOffsetControl()},
                                                  {"y_offset_", selector->GetYOffsetControl()}};
    // A selector without any parameter is not warned about.
    BindPadAxes(axes, attributes, nullptr);
    // The selection rectangle's colour, white when "color" is absent.
    selector->GetSelectorGraphics().GetRectangleGraphics().SetColor(
        ReadColor(attributes, "color", Graphics::CRGBColor(255, 255, 255)));
    // Reads each of the six prefixed sets of control attributes, including those of unbound axes.
    const bool controls = ReadPadControlAttributes(axes, attributes);
    const bool inserted = InsertPad(selector, attributes);
    return controls && inserted;
}

} // namespace Tavro::SkinEngine
