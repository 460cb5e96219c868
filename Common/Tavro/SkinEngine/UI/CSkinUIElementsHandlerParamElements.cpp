// The parameter elements of CSkinUIElementsHandler: knobs, buttons and parameter texts, each
// built in the order every parameter element follows: the style pushed, the widget made on the
// model's placeholder parameter (so that it is bound to something before the link phase and
// after the skin is disconnected), its binding by "param_id" queued for the link phase, the
// control or viewer attributes, the element's own attributes and images, then the widget
// inserted at its natural size.
#include "Tavro/SkinEngine/UI/CSkinUIElementsHandler.h"
#include "Tavro/SkinEngine/UI/SkinElementProperties.h"

#include "Tavro/Core/TArgReturnCommand.h"
#include "Tavro/Core/TReturnCommand.h"
#include "Tavro/DataModel/GUIWidgets/CGUIImageActionButton.h"
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamButton.h"
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamDropDownList.h"
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamLinearMeter.h"
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamMeter.h"
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamToggleSwitch.h"
#include "Tavro/DataModel/GUIWidgets/CGUIInvisibleActionButton.h"
#include "Tavro/DataModel/GUIWidgets/CGUIInvisibleParamButton.h"
#include "Tavro/DataModel/GUIWidgets/CGUIInvisibleParamDropDownList.h"
#include "Tavro/DataModel/GUIWidgets/CGUIInvisibleParamToggleSwitch.h"
#include "Tavro/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Tavro/DataModel/GUIWidgets/CGUIParamTextWidget.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Tavro/DataModel/GUIWidgets/CPushableImageWidgetGraphics.h"
#include "Tavro/DataModel/GUIWidgets/CSkinLinearParamSlider.h"
#include "Tavro/GUI/OSX/CTextEditBoxBase.h"
#include "Tavro/Graphics/CTextDrawer.h"
#include "Tavro/Graphics/CTextFormat.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Model/SkinAttributes.h"
#include "Tavro/SkinEngine/UI/ISkinUI.h"

#include <algorithm>

namespace Tavro::SkinEngine {

using Containers::IConstNamedAttributes;
using SkinAttributes::IsAttributeEqual;
namespace GUIWidgets = DataModel::GUIWidgets;

namespace {

using TStartCommand = Core::TArgReturnCommand<CSkinUIElementsHandler, bool, const IConstNamedAttributes&>;
using TEndCommand = Core::TReturnCommand<CSkinUIElementsHandler, bool>;


// Keeps the widget's own pixel range unless the skin gives a positive one.
template <class TWidget>
void ReadPixelRange(TWidget& widget, const IConstNamedAttributes& attributes)
{
    // An absent attribute reads as -1, and zero or below is ignored too, so a "pixel_range" of 0
    // keeps the widget's own range.
    const int pixels = CSkinModelFactory::ReadIntAttribute(attributes, "pixel_range", -1);
    if (pixels > 0)
        widget.SetPixelRange(pixels);
}

// "images_count" (2 by default; the drawer takes a count below 1 as 1) and "image_orientation"
// ("horizontal": frames side by side) of a film-strip drawer.
template <class TGraphics>
void ReadStripAttributes(TGraphics& graphics, const IConstNamedAttributes& attributes)
{
    graphics.SetImagesCount(CSkinModelFactory::ReadIntAttribute(attributes, "images_count", 2));
    // Any other orientation value, or none, leaves the drawer's own orientation.
    if (IsAttributeEqual(attributes, "image_orientation", "horizontal"))
        graphics.SetImageOrientation(0);
}

// The first stateCount state images of "image" into the widget's drawer (a film strip: its size
// one frame; a pushable image: the size of its images), and the widget inserted at that size.
template <class TGraphics>
bool InsertStripWidget(CSkinUIElementsHandler& handler, GUI::ILightWidget* widget, TGraphics& graphics,
                       const IConstNamedAttributes& attributes, int stateCount, bool mouseSensitiveByDefault)
{
    // Images are set first, then UpdateSize runs, so that GetSize below reports the size derived
    // from those images.
    handler.SetStateImages(graphics, attributes, "image", stateCount);
    graphics.UpdateSize();
    return handler.InsertWidget(widget, attributes, mouseSensitiveByDefault, graphics.GetSize(), false, false, true);
}

// The bar and thumb of a slider or linear meter: margins, the first stateCount state images
// of the track ("image"), of its selected part ("image_selected") and of the thumb
// ("thumb_image"), then the drawer's size: the one that holds bar and thumb at every value,
// with "width" and "height" taking the place of either dimension when given.
template <class TGraphics>
void ReadLinearDrawerAttributes(CSkinUIElementsHandler& handler, TGraphics& graphics,
                                const IConstNamedAttributes& attributes, int stateCount)
{
    // Margins pass through ClampSide, so a negative "margin_before" becomes 0.
    GUIWidgets::CMultiBitmapLinearDrawer& bar = graphics.GetBarDrawer();
    bar.SetMarginBefore(
        CSkinUIElementsHandler::ClampSide(CSkinModelFactory::ReadIntAttribute(attributes, "margin_before", 0)));
    bar.SetMarginAfter(
        CSkinUIElementsHandler::ClampSide(CSkinModelFactory::ReadIntAttribute(attributes, "margin_after", 0)));
    // The track, its selected part and the thumb each take the same number of state images from
    // their own attribute.
    handler.SetStateImages(bar.GetNormalImages(), attributes, "image", stateCount);
    handler.SetStateImages(bar.GetSelectedImages(), attributes, "image_selected", stateCount);
    handler.SetStateImages(graphics.GetThumbDrawer().GetCatalog(), attributes, "thumb_image", stateCount);
    // Both the bar and the thumb sizes are brought up to date from the images just set, before
    // ComputeNaturalSize combines them.
    bar.UpdateSize();
    graphics.GetThumbDrawer().FitSizeToImages();
    Core::C2DSize size = graphics.ComputeNaturalSize();
    // ReadDimension returns -1 when the dimension was not given.
    const int width = SkinElementProperties::ReadDimension(attributes, "width");
    const int height = SkinElementProperties::ReadDimension(attributes, "height");
    // Example: a width of 150 and no height gives (150, natural height), and that size becomes the
    // drawer's.
    if (width != -1)
        size.cx = width;
    if (height != -1)
        size.cy = height;
    graphics.SetSize(size);
}

} // namespace

// Limits a pixel count to 0..kMaxPixels. For example, -1 becomes 0, and anything above kMaxPixels
// becomes kMaxPixels.
int CSkinUIElementsHandler::ClampSide(int pixels)
{
    return std::clamp(pixels, 0, SkinElementProperties::kMaxPixels);
}

// Fifteen parameter, action and text element names with their start handlers. Like the pad table,
// it is built once on the first call.
const std::vector<CSkinUIElementsHandler::SElementHandler>& CSkinUIElementsHandler::GetParamElements()
{
    static const std::vector<SElementHandler> elements = {
        {"IMAGE_PARAM_KNOB", &CSkinUIElementsHandler::OnImageParamKnob},
        {"IMAGE_PARAM_SLIDER", &CSkinUIElementsHandler::OnImageParamSlider},
        {"IMAGE_PARAM_METER", &CSkinUIElementsHandler::OnImageParamMeter},
        {"IMAGE_PARAM_LINEAR_METER", &CSkinUIElementsHandler::OnImageParamLinearMeter},
        {"IMAGE_PARAM_BUTTON", &CSkinUIElementsHandler::OnImageParamButton},
        {"INVISIBLE_PARAM_BUTTON", &CSkinUIElementsHandler::OnInvisibleParamButton},
        {"IMAGE_PARAM_TOGGLE_SWITCH", &CSkinUIElementsHandler::OnImageParamToggleSwitch},
        {"INVISIBLE_PARAM_TOGGLE_SWITCH", &CSkinUIElementsHandler::OnInvisibleParamToggleSwitch},
        {"IMAGE_PARAM_MENU_BUTTON", &CSkinUIElementsHandler::OnImageParamMenuButton},
        {"INVISIBLE_PARAM_MENU_BUTTON", &CSkinUIElementsHandler::OnInvisibleParamMenuButton},
        {"IMAGE_ACTION_BUTTON", &CSkinUIElementsHandler::OnImageActionButton},
        {"INVISIBLE_ACTION_BUTTON", &CSkinUIElementsHandler::OnInvisibleActionButton},
        {"PARAM_TEXT", &CSkinUIElementsHandler::OnParamText},
        {"PARAM_TEXT_CONTROL", &CSkinUIElementsHandler::OnParamTextControl},
        {"PARAM_TEXT_EDIT_BOX", &CSkinUIElementsHandler::OnParamTextEditBox},
    };
    return elements;
}

// For each row, the parser gets a start command that calls row.open with the element's attributes
// and an end command that calls CloseWidget. Every listed element therefore closes the same way.
void CSkinUIElementsHandler::RegisterWidgetElements(const std::vector<SElementHandler>& elements)
{
    for (const SElementHandler& row : elements)
    {
        m_parser->SetStartElementHandler(row.element, new TStartCommand(this, row.open));
        m_parser->SetEndElementHandler(row.element, new TEndCommand(this, &CSkinUIElementsHandler::CloseWidget));
    }
}

// ---- shared steps -----------------------------------------------------------------------------

bool CSkinUIElementsHandler::InsertTextWidget(GUI::ILightWidget* widget, Graphics::CTextDrawer& drawer,
                                              const IConstNamedAttributes& attributes, bool mouseSensitiveByDefault)
{
    // Either dimension may be absent. What is missing is measured from the text in the drawer's
    // current format.
    const int width = SkinElementProperties::ReadDimension(attributes, "width");
    const int height = SkinElementProperties::ReadDimension(attributes, "height");
    Core::C2DSize measured;
    if (width == -1)
    {
        // Without a width the text has no line to break: it is one line as long as it needs.
        Graphics::CTextFormat format = drawer.GetTextFormat();
        // The cleared word-break flag is written back to the drawer, so it stays for the widget's
        // lifetime and not only for this measurement.
        format.flags &= ~Graphics::CTextFormat::eWordBreak;
        drawer.SetTextFormat(format);
        measured = drawer.ComputeTextSize(0, nullptr);
    }
    else
    {
        // A width of 0 would measure without a limit: at least one pixel.
        measured = drawer.ComputeTextSize(std::max(width, 1), nullptr);
    }
    // Example: no width, a height of 20 and a text measuring 57 by 14 give a natural size of 57 by
    // 20.
    const Core::C2DSize natural(width != -1 ? width : measured.cx, height != -1 ? height : measured.cy);
    // The given dimensions are the widget's; the others follow the text from now on.
    widget->GetGraphics()->SetSize(natural);
    // Auto-size is on only for a dimension the skin did not give. In the example above, the width
    // follows the text and the height stays at 20.
    drawer.SetAutoSize(width == -1, height == -1);
    // The last argument is true only when a width was given.
    return InsertWidget(widget, attributes, mouseSensitiveByDefault, natural, false, false, width != -1);
}

bool CSkinUIElementsHandler::ReadTextEditBoxAttributes(GUI::Widgets::CTextEditBoxBase& box,
                                                       const IConstNamedAttributes& attributes)
{
    // Text colour and font come from the current style rather than straight from this element's
    // attributes.
    box.SetTextColor(ToRGBColor(GetCurrentTextColor()));
    box.SetBackgroundColor(ReadColor(attributes, "background_color", box.GetBackgroundColor()));
    // The edit colour falls back through "background_edit_color", then "background_color", then
    // the box's current third colour. With only "background_color" given, both backgrounds take
    // it.
    const Graphics::CRGBColor editColor = ReadColor(attributes, "background_color", box.GetThirdColor());
    box.SetThirdColor(ReadColor(attributes, "background_edit_color", editColor));
    // Edges are shown unless "show_edges" is exactly "false". Live update needs "change_on_type"
    // to be exactly "true".
    box.SetBordered(!IsAttributeEqual(attributes, "show_edges", "false"));
    box.SetFont(GetCurrentFont());
    box.SetLiveUpdate(IsAttributeEqual(attributes, "change_on_type", "true"));
    const bool attributesRead = ReadWidgetAttributes(static_cast<GUI::IWidget&>(box), attributes);
    // The defaults are 100 by 20, and both sides are clamped by ClampSide.
    const Core::C2DSize size(ClampSide(CSkinModelFactory::ReadIntAttribute(attributes, "width", 100)),
                             ClampSide(CSkinModelFactory::ReadIntAttribute(attributes, "height", 20)));
    const bool inserted = InsertSystemWidget(&box, attributes, size, false, false, true);
    // Both steps run before their results are combined, so the box is inserted even when its
    // widget attributes fail.
    return attributesRead && inserted;
}

// ---- knob and button --------------------------------------------------------------------------

bool CSkinUIElementsHandler::OnImageParamKnob(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    auto* knob = new GUIWidgets::CGUIImageParamKnob(m_skinUI->GetModel()->GetUnknownParam());
    // The empty prefix makes the binding read plain "param_id".
    ConnectParam(knob->GetControl(), attributes, "");
    GUIWidgets::CParamKnobGraphics& graphics = knob->GetKnobGraphics();
    ReadStripAttributes(graphics, attributes);
    const bool control = ReadParamControlAttributes(knob->GetControl(), attributes, "");
    // Read after the control attributes; only a positive "pixel_range" replaces the knob's own.
    ReadPixelRange(*knob, attributes);
    knob->SetHorizontal(IsAttributeEqual(attributes, "orientation", "horizontal"));
    // Five state images, and the knob is mouse-sensitive by default.
    const bool inserted = InsertStripWidget(*this, knob, graphics, attributes, 5, true);
    return control && inserted;
}

bool CSkinUIElementsHandler::OnImageParamSlider(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    auto* slider = new GUIWidgets::CSkinLinearParamSlider(m_skinUI->GetModel()->GetUnknownParam());
    ConnectParam(slider->GetControl(), attributes, "");
    // Always set: without the attribute the slider moves continuously.
    slider->GetControl().SetPositionsCount(CSkinModelFactory::ReadIntAttribute(attributes, "positions_count", -1));
    slider->SetHorizontal(IsAttributeEqual(attributes, "orientation", "horizontal"));
    const bool control = ReadParamControlAttributes(slider->GetControl(), attributes, "");
    GUIWidgets::CSkinParamLinearSliderGraphics& graphics = slider->GetSliderGraphics();
    // Each centre coordinate is -1 when its attribute is absent.
    graphics.SetBarCenter(Core::C2DPoint(CSkinModelFactory::ReadIntAttribute(attributes, "h_center", -1),
                                         CSkinModelFactory::ReadIntAttribute(attributes, "v_center", -1)));
    graphics.SetThumbCenter(Core::C2DPoint(CSkinModelFactory::ReadIntAttribute(attributes, "thumb_h_center", -1),
                                           CSkinModelFactory::ReadIntAttribute(attributes, "thumb_v_center", -1)));
    // Four state images each for the bar, the selected bar and the thumb. This step also sets the
    // drawer's size, which the insertion below uses.
    ReadLinearDrawerAttributes(*this, graphics, attributes, 4);
    ReadPixelRange(*slider, attributes);
    const bool inserted = InsertWidget(slider, attributes, true, graphics.GetSize(), false, false, true);
    return control && inserted;
}

bool CSkinUIElementsHandler::OnImageParamButton(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    auto* button = new GUIWidgets::CGUIImageParamButton(m_skinUI->GetModel()->GetUnknownParam());
    ConnectParam(button->GetControl(), attributes, "");
    GUIWidgets::CParamKnobGraphics& graphics = button->GetKnobGraphics();
    ReadStripAttributes(graphics, attributes);
    // Looping is on unless "loop" is exactly "false".
    button->SetLoop(!IsAttributeEqual(attributes, "loop", "false"));
    const bool control = ReadParamControlAttributes(button->GetControl(), attributes, "");
    const bool inserted = InsertStripWidget(*this, button, graphics, attributes, 5, true);
    return control && inserted;
}

bool CSkinUIElementsHandler::InsertInvisibleWidget(GUI::ILightWidget* widget, const IConstNamedAttributes& attributes)
{
    const int width = CSkinModelFactory::ReadIntAttribute(attributes, "width", -1);
    // Example: an absent width gives a size of 0, and the width follows the layout. A width of
    // "-5" gives a fixed 0, and 40 gives a fixed 40.
    const int height = CSkinModelFactory::ReadIntAttribute(attributes, "height", -1);
    // A dimension not given (or -1) follows the layout; a negative one is a fixed 0.
    return InsertWidget(widget, attributes, true, Core::C2DSize(ClampSide(width), ClampSide(height)), width == -1,
                        height == -1, true);
}

bool CSkinUIElementsHandler::OnInvisibleParamButton(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    auto* button = new GUIWidgets::CGUIInvisibleParamButton(m_skinUI->GetModel()->GetUnknownParam());
    ConnectParam(button->GetControl(), attributes, "");
    button->SetLoop(!IsAttributeEqual(attributes, "loop", "false"));
    const bool control = ReadParamControlAttributes(button->GetControl(), attributes, "");
    const bool inserted = InsertInvisibleWidget(button, attributes);
    return control && inserted;
}

// ---- switches, menus and action buttons -------------------------------------------------------

bool CSkinUIElementsHandler::OnImageParamToggleSwitch(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    auto* toggle = new GUIWidgets::CGUIImageParamToggleSwitch(m_skinUI->GetModel()->GetUnknownParam());
    // Here the control attributes are read before the binding is queued. Both toggles and both
    // menu buttons use this order.
    const bool control = ReadParamControlAttributes(toggle->GetControl(), attributes, "");
    ConnectParam(toggle->GetControl(), attributes, "");
    const bool inserted = InsertStripWidget(*this, toggle, toggle->GetImageGraphics(), attributes, 5, true);
    return control && inserted;
}

bool CSkinUIElementsHandler::OnInvisibleParamToggleSwitch(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    auto* toggle = new GUIWidgets::CGUIInvisibleParamToggleSwitch(m_skinUI->GetModel()->GetUnknownParam());
    const bool control = ReadParamControlAttributes(toggle->GetControl(), attributes, "");
    ConnectParam(toggle->GetControl(), attributes, "");
    const bool inserted = InsertInvisibleWidget(toggle, attributes);
    return control && inserted;
}

bool CSkinUIElementsHandler::OnImageParamMenuButton(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    auto* menu = new GUIWidgets::CGUIImageParamDropDownList(m_skinUI->GetModel()->GetUnknownParam());
    const bool control = ReadParamControlAttributes(menu->GetControl(), attributes, "");
    // The item text shows the parameter's value through this formatter. All three results are
    // taken before they are combined.
    const bool valueFormat = m_modelFactory.ReadValueFormat(menu->GetItemText().GetFormatter(), attributes);
    ConnectParam(menu->GetControl(), attributes, "");
    const bool inserted = InsertStripWidget(*this, menu, menu->GetImageGraphics(), attributes, 5, true);
    return control && valueFormat && inserted;
}

bool CSkinUIElementsHandler::OnInvisibleParamMenuButton(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    auto* menu = new GUIWidgets::CGUIInvisibleParamDropDownList(m_skinUI->GetModel()->GetUnknownParam());
    const bool control = ReadParamControlAttributes(menu->GetControl(), attributes, "");
    const bool valueFormat = m_modelFactory.ReadValueFormat(menu->GetItemText().GetFormatter(), attributes);
    ConnectParam(menu->GetControl(), attributes, "");
    const bool inserted = InsertInvisibleWidget(menu, attributes);
    return control && valueFormat && inserted;
}

bool CSkinUIElementsHandler::OnImageActionButton(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    // Action buttons start on the model's placeholder action and are bound through their action
    // holder. Only the insertion decides the result.
    auto* button = new GUIWidgets::CGUIImageActionButton(m_skinUI->GetModel()->GetUnknownAction());
    ConnectAction(button->GetActionHolder(), attributes);
    return InsertStripWidget(*this, button, button->GetImageGraphics(), attributes, 5, true);
}

bool CSkinUIElementsHandler::OnInvisibleActionButton(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    auto* button = new GUIWidgets::CGUIInvisibleActionButton(m_skinUI->GetModel()->GetUnknownAction());
    ConnectAction(button->GetActionHolder(), attributes);
    return InsertInvisibleWidget(button, attributes);
}

// ---- meters -----------------------------------------------------------------------------------

bool CSkinUIElementsHandler::OnImageParamMeter(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    auto* meter = new GUIWidgets::CGUIImageParamMeter(m_skinUI->GetModel()->GetUnknownParam());
    // A meter only shows its parameter, so it gets a read-only binding and a viewer instead of a
    // control.
    ConnectConstParam(meter->GetViewer(), attributes);
    GUIWidgets::CGUIImageParamMeterGraphics& graphics = meter->GetMeterGraphics();
    ReadStripAttributes(graphics, attributes);
    const bool viewer = ExposeViewerValue(meter->GetViewer(), attributes);
    // Two state images; mouse sensitivity is off by default.
    const bool inserted = InsertStripWidget(*this, meter, graphics, attributes, 2, false);
    return viewer && inserted;
}

bool CSkinUIElementsHandler::OnImageParamLinearMeter(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    auto* meter = new GUIWidgets::CGUIImageParamLinearMeter(m_skinUI->GetModel()->GetUnknownParam());
    ConnectConstParam(meter->GetViewer(), attributes);
    GUIWidgets::CGUIImageParamLinearMeterGraphics& graphics = meter->GetMeterGraphics();
    // Set before ReadLinearDrawerAttributes computes the drawer's size.
    graphics.GetBarDrawer().SetHorizontal(IsAttributeEqual(attributes, "orientation", "horizontal"));
    const bool viewer = ExposeViewerValue(meter->GetViewer(), attributes);
    ReadLinearDrawerAttributes(*this, graphics, attributes, 2);
    // Inserted at the size that ReadLinearDrawerAttributes gave the drawer, with mouse sensitivity
    // off by default.
    const bool inserted = InsertWidget(meter, attributes, false, graphics.GetSize(), false, false, true);
    return viewer && inserted;
}

// ---- parameter texts --------------------------------------------------------------------------

bool CSkinUIElementsHandler::OnParamText(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    auto* text = new GUIWidgets::CGUIParamTextWidget(m_skinUI->GetModel()->GetUnknownParam());
    ConnectConstParam(text->GetTextViewer(), attributes);
    const bool format = ReadTextFormat(text->GetTextDrawer(), attributes);
    const bool valueFormat = m_modelFactory.ReadValueFormat(text->GetTextViewer().GetFormatter(), attributes);
    // Sized by InsertTextWidget from its text, with mouse sensitivity off by default.
    const bool inserted = InsertTextWidget(text, text->GetTextDrawer(), attributes, false);
    return format && valueFormat && inserted;
}

bool CSkinUIElementsHandler::OnParamTextControl(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    auto* text = new GUIWidgets::CGUIParamTextControl(m_skinUI->GetModel()->GetUnknownParam(), true);
    // The control is bound first and the viewer second, both from the same "param_id".
    ConnectParam(text->GetControl(), attributes, "");
    // The shown text follows the same parameter (the missing id was warned about once above).
    if (attributes.GetAttribute("param_id") != nullptr)
        ConnectConstParam(text->GetTextViewer(), attributes);
    GUIWidgets::CTextControlGraphics& graphics = text->GetTextGraphics();
    Graphics::CTextDrawer& drawer = graphics.GetTextDrawer();
    const bool format = ReadTextFormat(drawer, attributes);
    const bool valueFormat = m_modelFactory.ReadValueFormat(text->GetTextViewer().GetFormatter(), attributes);

    // Each state's colour defaults to the one before it in the cascade normal -> hover ->
    // focus -> pushed; disabled defaults to normal.
    const Graphics::CRGBColor normal = ToRGBColor(GetCurrentTextColor());
    const Graphics::CRGBColor hover = ReadColor(attributes, "text_color_hover", normal);
    const Graphics::CRGBColor focus = ReadColor(attributes, "text_color_focus", hover);
    // Example: with only "text_color_hover" given, focus and pushed take the hover colour, while
    // disabled and normal take the style's text colour.
    const struct
    {
        int state;
        Graphics::CRGBColor color;
    } colors[] = {
        {1, normal}, {0, ReadColor(attributes, "text_color_disabled", normal)}, {3, hover},
        {2, focus},  {4, ReadColor(attributes, "text_color_pushed", focus)},
    };
    for (const auto& c : colors)
        graphics.SetStateTextColor(c.state, c.color);
    ReadPixelRange(*text, attributes);
    text->SetHorizontal(IsAttributeEqual(attributes, "orientation", "horizontal"));
    const bool control = ReadParamControlAttributes(text->GetControl(), attributes, "");
    // Unlike PARAM_TEXT, this text is mouse-sensitive by default.
    const bool inserted = InsertTextWidget(text, drawer, attributes, true);
    return format && valueFormat && control && inserted;
}

bool CSkinUIElementsHandler::OnParamTextEditBox(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    auto* box = new GUIWidgets::CGUISysParamTextEditBox(m_skinUI->GetModel()->GetUnknownParam());
    // The box binds its text control, not a separate viewer, and its formatter is read from the
    // same attributes.
    ConnectParam(box->GetTextControl(), attributes, "");
    const bool valueFormat = m_modelFactory.ReadValueFormat(box->GetTextControl().GetFormatter(), attributes);
    // Reads the box's colours and flags, then sizes and inserts it. The capture source is added
    // only after that.
    const bool boxAttributes = ReadTextEditBoxAttributes(*box, attributes);
    // The text control is registered with the skin UI as a capture source.
    m_skinUI->AddCaptureSource(&box->GetTextControl());
    // Both results are taken before this line, so registration happens whatever they are.
    return valueFormat && boxAttributes;
}

} // namespace Tavro::SkinEngine
