// The attribute readers of CSkinUIElementsHandler: style, text format, pen and drawing styles,
// the common widget attributes with their exposed properties, cursors, images, and the value
// and viewer-configuration exposures.
#include "Tavro/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/IMessageLog.h"
#include "Tavro/DataModel/Controls/CParamControl.h"
#include "Tavro/DataModel/Controls/IParamViewer.h"
#include "Tavro/DataModel/Controls/IParamViewerConfig.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/Templates/TCaptureValueWrapper.h"
#include "Tavro/DataModel/Templates/TConstCaptureValueWrapper.h"
#include "Tavro/GUI/CResourcesManager.h"
#include "Tavro/GUI/ILightWidget.h"
#include "Tavro/GUI/IWidget.h"
#include "Tavro/GUI/CCursor.h"
#include "Tavro/Graphics/CGraphicResourcesManager.h"
#include "Tavro/Graphics/CRGBColor.h"
#include "Tavro/Graphics/CTextDrawer.h"
#include "Tavro/Graphics/CTextFormat.h"
#include "Tavro/Graphics/IFontDescription.h"
#include "Tavro/Graphics/ISharedBitmap.h"
#include "Tavro/Graphics/ISharedImage.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Model/DescribeProperty.h"
#include "Tavro/SkinEngine/Model/ISkinModelExposure.h"
#include "Tavro/SkinEngine/Model/SkinAttributes.h"
#include "Tavro/SkinEngine/UI/ISkinUI.h"
#include "Tavro/SkinEngine/UI/SkinElementProperties.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace Tavro::SkinEngine {

using Containers::IConstNamedAttributes;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using SkinElementProperties::kBooleanType;
using SkinElementProperties::kIntegerType;
using SkinElementProperties::kNumberType;
using SkinElementProperties::ReadNumber;

namespace {

// Reads skin attributes into fonts, text drawers, widgets, cursors, images and viewer
// configurations, and publishes selected properties to the target skin model. Publishing follows
// one pattern: GetPropertyExposure builds "<id>.<property>" and asks the exposure for flags; zero
// skips the property, otherwise a capture wrapper around the object's getter, setter and events is
// described through Describe and added to the model. PushStyle derives font and text colour from
// the current ones, so nested elements inherit them and override only what they set. Image loading
// resolves the main file plus optional mask and mouse-mask variants.
constexpr int kWarning = 1;
// Font sizes beyond this many pixels are taken as this many.
constexpr int64_t kMaxFontPixels = 1000;
// Integers are read saturated here, far beyond any size, so that sums and products stay exact.
constexpr int64_t kMaxReadInteger = INT64_C(1) << 40;

// Searches the whole text, so a sign or '%' anywhere in an attribute counts, not only at its
// start.
bool Contains(const char* text, char c)
{
    return std::strchr(text, c) != nullptr;
}

// The attribute's leading integer as 64 bits (saturated); false when absent or without digits.
bool ReadInteger(const IConstNamedAttributes& attributes, const char* name, int64_t& value)
{
    const char* text = attributes.GetAttribute(name);
    if (text == nullptr)
        return false;
    char* end = nullptr;
    // strtoll skips leading spaces and takes a sign, so "+4" reads 4 and "-3" reads -3; trailing
    // text such as "%" is ignored here and checked separately by the callers.
    const long long read = std::strtoll(text, &end, 10);
    if (end == text)
        return false;
    // For example "5000000000000" reads as 2^40 = 1099511627776, so a later height times a
    // percentage stays within 64 bits.
    value = std::clamp<int64_t>(read, -kMaxReadInteger, kMaxReadInteger);
    return true;
}

// Clamping to ±1000 before the cast keeps the int conversion in range; negative values pass
// through, and callers floor them where they need to.
int ClampFontPixels(int64_t pixels)
{
    return static_cast<int>(std::clamp(pixels, -kMaxFontPixels, kMaxFontPixels));
}

// Fills a temporary description and copies it into the wrapper's own info, then returns the same
// wrapper so the call can feed straight into an Add call.
template <class TWrapper>
TWrapper* Describe(TWrapper* wrapper, const char* name, float minValue, float maxValue, const char* labels,
                   float defaultValue, int type)
{
    CParamInfo info;
    DescribeProperty(info, name, minValue, maxValue, labels, defaultValue, type);
    wrapper->GetWritableInfo().CopyFrom(info);
    return wrapper;
}

void MakeParts(CSkinParser::TNameParts& result, std::initializer_list<const char*> parts)
{
    // The count is set before filling, so every index written lies within it.
    result.SetCount(static_cast<int32_t>(parts.size()));
    int32_t i = 0;
    for (const char* part : parts)
        result[i++] = part;
}

using TObjectFloatWrapper =
    DataModel::TCaptureValueWrapper<GUI::IObject, IConstParamInfo, CParamInfo, float, float, Core::CEventProvider>;
using TObjectBoolWrapper =
    DataModel::TCaptureValueWrapper<GUI::IObject, IConstParamInfo, CParamInfo, bool, bool, Core::CEventProvider>;
using TMouseOverWrapper =
    DataModel::TConstCaptureValueWrapper<GUI::IWidgetBase, IConstParamInfo, CParamInfo, bool, Core::CEventProvider>;
using TControlWrapper = DataModel::TCaptureValueWrapper<DataModel::Controls::CParamControl, IConstParamInfo, CParamInfo,
                                                        float, float, Core::CEventProvider>;
using TViewerWrapper = DataModel::TConstCaptureValueWrapper<DataModel::Controls::IParamViewer, IConstParamInfo,
                                                            CParamInfo, float, Core::CEventProvider>;
using TConfigFloatWrapper = DataModel::TCaptureValueWrapper<DataModel::Controls::IParamViewerConfig, IConstParamInfo,
                                                            CParamInfo, float, float, Core::CEventProvider>;
using TConfigIntWrapper = DataModel::TCaptureValueWrapper<DataModel::Controls::IParamViewerConfig, IConstParamInfo,
                                                          CParamInfo, int, int, Core::CEventProvider>;

} // namespace

// ---- style ------------------------------------------------------------------------------------

void CSkinUIElementsHandler::PushStyle(const IConstNamedAttributes& attributes)
{
    // The element's font starts as a copy of the current one, so attributes it lacks keep the
    // enclosing values.
    Graphics::CSharedFont font(GetCurrentFont());
    ReadFontAttributes(font, attributes);
    m_fonts.push_back(font);
    const Graphics::CRGBColor color = ReadColor(attributes, "text_color", ToRGBColor(GetCurrentTextColor()));
    // Packed as 0xRRGGBB, the layout ToRGBColor unpacks: (0x12, 0x34, 0x56) is stored as 0x123456.
    m_textColors.push_back(color.R << 16 | color.G << 8 | color.B);
}

Graphics::CRGBColor CSkinUIElementsHandler::ReadColor(const IConstNamedAttributes& attributes, const char* name,
                                                      const Graphics::CRGBColor& defaultColor)
{
    const char* text = attributes.GetAttribute(name);
    // As CNamedAttributes reads colours: with a '#' somewhere, the text from its second
    // character on as a hexadecimal number.
    if (text == nullptr || !Contains(text, '#'))
        return defaultColor;
    // Reading starts after the first character wherever the '#' is, and strtoul stops at the first
    // non-hex character; the mask keeps 24 bits, so "#1ff8000" gives 0xff8000 and an overflowing
    // value, returned as ULONG_MAX, gives white.
    return ToRGBColor(static_cast<int>(std::strtoul(text + 1, nullptr, 16) & 0xFFFFFF));
}

Graphics::CRGBColor CSkinUIElementsHandler::ToRGBColor(int color)
{
    // The low 24 bits are read as red, green and blue, high byte first; higher bits are ignored.
    const auto rgb = static_cast<uint32_t>(color);
    return Graphics::CRGBColor(uint8_t(rgb >> 16 & 255), uint8_t(rgb >> 8 & 255), uint8_t(rgb & 255));
}

void CSkinUIElementsHandler::ReadFontAttributes(Graphics::IFontDescription& font,
                                                const IConstNamedAttributes& attributes)
{
    if (const char* face = attributes.GetAttribute("font_face"))
        font.SetFaceName(face);
    int64_t n = 0;
    // A plain size sets the height and resets the width to 0; a sign anywhere makes it relative to
    // the current height, floored at 0; a '%' scales both. With height 12 and width 0, "+3" gives
    // height 15, "-20" gives 0 and "150%" gives 18, each with width 0.
    if (ReadInteger(attributes, "font_size", n))
    {
        const char* text = attributes.GetAttribute("font_size");
        int64_t height = n;
        int64_t width = 0;
        if (Contains(text, '+') || Contains(text, '-'))
        {
            height = std::max<int64_t>(font.GetHeight() + n, 0);
        }
        else if (Contains(text, '%'))
        {
            height = font.GetHeight() * n / 100;
            width = font.GetWidth() * n / 100;
        }
        // The height is clamped to ±1000 and then floored at 0; the width is only clamped.
        font.SetHeight(std::max(ClampFontPixels(height), 0));
        font.SetWidth(ClampFontPixels(width));
    }
    const struct
    {
        const char* name;
        int (Graphics::IFontDescription::*get)() const;
        void (Graphics::IFontDescription::*set)(int);
    } dimensions[] = {
        {"font_height", &Graphics::IFontDescription::GetHeight, &Graphics::IFontDescription::SetHeight},
        {"font_width", &Graphics::IFontDescription::GetWidth, &Graphics::IFontDescription::SetWidth},
    };
    // Read after font_size, so these override it. '%' is applied before the sign check, so with a
    // current height of 20, "50%" gives 10, "+50%" gives 30 and "-50%" gives 10; results are only
    // clamped to ±1000.
    for (const auto& dimension : dimensions)
    {
        if (!ReadInteger(attributes, dimension.name, n))
            continue;
        const char* text = attributes.GetAttribute(dimension.name);
        const int64_t current = (font.*dimension.get)();
        if (Contains(text, '%'))
            n = current * n / 100;
        if (Contains(text, '+') || Contains(text, '-'))
            n = current + n;
        (font.*dimension.set)(ClampFontPixels(n));
    }
    // Other values leave the inherited weight; the same holds for the decoration and style below.
    if (SkinAttributes::IsAttributeEqual(attributes, "font_weight", "bold"))
        font.SetWeight(700);
    else if (SkinAttributes::IsAttributeEqual(attributes, "font_weight", "normal"))
        font.SetWeight(400);
    if (SkinAttributes::IsAttributeEqual(attributes, "text_decoration", "underline"))
        font.SetUnderline(true);
    else if (SkinAttributes::IsAttributeEqual(attributes, "text_decoration", "none"))
        font.SetUnderline(false);
    if (SkinAttributes::IsAttributeEqual(attributes, "font_style", "italic"))
        font.SetItalic(true);
    else if (SkinAttributes::IsAttributeEqual(attributes, "font_style", "normal"))
        font.SetItalic(false);
    const struct
    {
        const char* name;
        int quality;
    } qualities[] = {{"default", 0}, {"anti_alias", 1}, {"cleartype", 2}, {"no_anti_alias", 3}};
    // Every row is checked, but at most one name can match the attribute.
    for (const auto& quality : qualities)
    {
        if (SkinAttributes::IsAttributeEqual(attributes, "font_quality", quality.name))
            font.SetQuality(quality.quality);
    }
    // The escapement is set only when present, so an inherited one is kept otherwise.
    if (attributes.GetAttribute("font_escapement") != nullptr)
        font.SetEscapement(ReadNumber(attributes, "font_escapement", 0.0f));
}

// Font and colour come from the top of the style stacks, which hold this element's own only if
// PushStyle ran for it. Text is single-line unless multiline is "true", alignment defaults to
// centre, and the result is always true.
bool CSkinUIElementsHandler::ReadTextFormat(Graphics::CTextDrawer& drawer, const IConstNamedAttributes& attributes)
{
    drawer.SetFont(GetCurrentFont());
    drawer.SetTextColor(ToRGBColor(GetCurrentTextColor()));
    drawer.SetTransparent(true);
    Graphics::CTextFormat format;
    format.flags = 0;
    if (!SkinAttributes::IsAttributeEqual(attributes, "multiline", "true"))
        format.flags |= Graphics::CTextFormat::eSingleLine;
    if (SkinAttributes::IsAttributeEqual(attributes, "word_break", "true"))
        format.flags |= Graphics::CTextFormat::eWordBreak;
    format.horizontalAlignment =
        SkinAttributes::IsAttributeEqual(attributes, "text_h_align", "left")    ? Core::Align::eHAlignLeft
        : SkinAttributes::IsAttributeEqual(attributes, "text_h_align", "right") ? Core::Align::eHAlignRight
                                                                                : Core::Align::eHAlignCenter;
    format.verticalAlignment =
        SkinAttributes::IsAttributeEqual(attributes, "text_v_align", "top")      ? Core::Align::eVAlignTop
        : SkinAttributes::IsAttributeEqual(attributes, "text_v_align", "bottom") ? Core::Align::eVAlignBottom
                                                                                 : Core::Align::eVAlignCenter;
    drawer.SetTextFormat(format);
    return true;
}

// Returns 1 to 4 for the names in table order and 0 for anything else, absent included.
int CSkinUIElementsHandler::ReadPenStyle(const IConstNamedAttributes& attributes, const char* name)
{
    const char* styles[] = {"dash", "dot", "dash_dot", "dash_dot_dot"};
    for (int i = 0; i < 4; ++i)
    {
        if (SkinAttributes::IsAttributeEqual(attributes, name, styles[i]))
            return i + 1;
    }
    return 0;
}

// Looks up the prefix plus "draw_style": "points" gives 0, "wireframe" 1, and anything else,
// absent included, 2.
int CSkinUIElementsHandler::ReadDrawStyle(const IConstNamedAttributes& attributes, const char* prefix)
{
    Core::CCharString name(prefix);
    name.Append("draw_style");
    if (SkinAttributes::IsAttributeEqual(attributes, name.GetString(), "points"))
        return 0;
    if (SkinAttributes::IsAttributeEqual(attributes, name.GetString(), "wireframe"))
        return 1;
    return 2;
}

// ---- common widget attributes -----------------------------------------------------------------

int CSkinUIElementsHandler::GetPropertyExposure(const IConstNamedAttributes& attributes, const char* property,
                                                Core::CCharString& name) const
{
    // Without a non-empty id nothing is exposed and name is left as it was; otherwise name is
    // overwritten, e.g. id "knob" and "value" give "knob.value", and its flags are returned.
    const char* id = attributes.GetAttribute("id");
    if (id == nullptr || *id == '\0')
        return 0;
    name = id;
    name.Append(".");
    name.Append(property);
    return m_modelFactory.GetExposure().GetParamExposure(name.GetString());
}

bool CSkinUIElementsHandler::ReadWidgetAttributes(GUI::IWidget& widget, const IConstNamedAttributes& attributes)
{
    ReadPresentationAttributes(widget, attributes);
    // The offscreen type defaults to 2; "card" gives 1 and "none" 0. An anti_flicker or buffered
    // attribute that is present but not "true" forces 0, even after "card".
    int offscreenType = 2;
    if (SkinAttributes::IsAttributeEqual(attributes, "offscreen_type", "card"))
        offscreenType = 1;
    else if (SkinAttributes::IsAttributeEqual(attributes, "offscreen_type", "none"))
        offscreenType = 0;
    for (const char* name : {"anti_flicker", "buffered"})
    {
        if (attributes.GetAttribute(name) != nullptr && !SkinAttributes::IsAttributeEqual(attributes, name, "true"))
            offscreenType = 0;
    }
    widget.SetOffscreenType(offscreenType);
    // Immediate refresh is only ever switched on here, never off.
    if (m_skinUI->GetRefreshPriority() > 1)
        widget.SetImmediateRefresh(true);
    // The widget is passed both as the object and as the widget base.
    return ReadCommonWidgetAttributes(widget, widget, attributes);
}

bool CSkinUIElementsHandler::ReadWidgetAttributes(GUI::ILightWidget& widget, const IConstNamedAttributes& attributes)
{
    // Light widgets skip the offscreen settings; their buffering is read in
    // ReadCommonWidgetAttributes.
    ReadPresentationAttributes(widget, attributes);
    return ReadCommonWidgetAttributes(widget, widget, attributes);
}

void CSkinUIElementsHandler::ReadPresentationAttributes(GUI::IWidgetBase& widget,
                                                        const IConstNamedAttributes& attributes)
{
    // The handler keeps ownership of the cursor and deletes it right after SetCursor.
    if (GUI::CCursor* cursor = ReadCursor(attributes))
    {
        widget.SetCursor(cursor);
        delete cursor;
    }
    // Visibility and auto-focus change only when their attribute is present; any value but "false"
    // turns them on.
    if (attributes.GetAttribute("visible") != nullptr)
        widget.Show(!SkinAttributes::IsAttributeEqual(attributes, "visible", "false"));
    if (attributes.GetAttribute("auto_focus") != nullptr)
        widget.SetAutoFocus(!SkinAttributes::IsAttributeEqual(attributes, "auto_focus", "false"));
}

bool CSkinUIElementsHandler::ReadCommonWidgetAttributes(GUI::IObject& object, GUI::IWidgetBase& widget,
                                                        const IConstNamedAttributes& attributes)
{
    m_modelFactory.CreateEnableParam(&object, attributes, nullptr);
    const char* opacityText = attributes.GetAttribute("opacity");
    if (opacityText != nullptr && *opacityText != '\0')
    {
        // With a '%', the number read is divided by 100, so 50 becomes 0.5; without it the number
        // is used as is. Either way it is clamped to 0 to 1.
        const float opacity = Contains(opacityText, '%') ? ReadNumber(attributes, "opacity", 100.0f) * 0.01f
                                                         : ReadNumber(attributes, "opacity", 1.0f);
        object.SetOpacity(std::clamp(opacity, 0.0f, 1.0f));
    }
    if (auto* light = dynamic_cast<GUI::ILightWidget*>(&widget))
    {
        // When both attributes are present, buffered wins over anti_flicker.
        const char* switchName = attributes.GetAttribute("buffered") != nullptr ? "buffered" : "anti_flicker";
        if (attributes.GetAttribute(switchName) != nullptr)
            light->SetBuffered(SkinAttributes::IsAttributeEqual(attributes, switchName, "true"));
    }

    ISkinModel& model = m_modelFactory.GetTargetModel();
    Core::CCharString name;
    // Each exposure returns false at its first failure, so the properties after a failed one are
    // not published. Mouse-over is read-only, so it goes through the const wrapper and
    // AddConstParamDisconnectable.
    if (const int flags = GetPropertyExposure(attributes, "mouse_over", name))
    {
        auto* wrapper = Describe(new TMouseOverWrapper(&widget, &GUI::IWidgetBase::IsMouseOver,
                                                       &widget.GetMouseOverChangedEvent(), nullptr, nullptr),
                                 name.GetString(), 0.0f, 1.0f, nullptr, 0.0f, kBooleanType);
        if (!model.AddConstParamDisconnectable(name.GetString(), wrapper, flags, 1))
            return false;
    }
    if (const int flags = GetPropertyExposure(attributes, "focus", name))
    {
        auto* wrapper =
            Describe(new TObjectBoolWrapper(&object, &GUI::IObject::HasFocus, &GUI::IObject::SetFocus, nullptr, nullptr,
                                            &object.GetFocusChangedEvent(), nullptr, nullptr),
                     name.GetString(), 0.0f, 1.0f, nullptr, 0.0f, kBooleanType);
        if (!model.AddParamDisconnectable(name.GetString(), wrapper, flags, 1))
            return false;
    }
    // The described default is the opacity left after the attribute above was applied.
    if (const int flags = GetPropertyExposure(attributes, "opacity", name))
    {
        auto* wrapper =
            Describe(new TObjectFloatWrapper(&object, &GUI::IObject::GetOpacity, &GUI::IObject::SetOpacity, nullptr,
                                             nullptr, &object.GetOpacityChangedEvent(), nullptr, nullptr),
                     name.GetString(), 0.0f, 1.0f, nullptr, object.GetOpacity(), kNumberType);
        if (!model.AddParamDisconnectable(name.GetString(), wrapper, flags, 1))
            return false;
    }
    return true;
}

// ---- cursors and images -----------------------------------------------------------------------

GUI::CCursor* CSkinUIElementsHandler::ReadCursor(const IConstNamedAttributes& attributes)
{
    // The returned cursor, if any, belongs to the caller; null means the widget keeps its default
    // cursor.
    const char* raw = attributes.GetAttribute("cursor");
    if (raw == nullptr || *raw == '\0')
        return nullptr;
    // A name's index is the cursor kind passed to CreateCursor, so the order of this table is
    // significant.
    static const char* const kNames[] = {"normal", "hand",    "cross",  "wait",         "up",
                                         "size",   "size_h",  "size_v", "size_up_left", "size_up_right",
                                         "no",     "working", "Ibeam",  "open_hand"};
    // The prefix may appear anywhere in the text; the name after it must match a table entry
    // exactly, case included.
    if (const char* system = std::strstr(raw, "system::"))
    {
        const char* name = system + std::strlen("system::");
        for (int kind = 0; kind < static_cast<int>(std::size(kNames)); ++kind)
        {
            if (std::strcmp(name, kNames[kind]) == 0)
                return GUI::CResourcesManager::CreateCursor(kind);
        }
        Core::CCharString text("'");
        text.Append(name);
        text.Append("': unknown system cursor. Using default cursor instead.");
        Log(kWarning, text.GetString());
        return nullptr;
    }
    // Any other text is resolved as a file path; the warning names the resolved path when there is
    // one, otherwise the raw attribute.
    std::unique_ptr<char[]> path(m_parser->GetFilePathAttributeWithSuffix(attributes, "cursor", "", ""));
    GUI::CCursor* cursor = path ? GUI::CResourcesManager::CreateCursorByName(path.get()) : nullptr;
    if (cursor == nullptr)
    {
        Core::CCharString text("'");
        text.Append(path ? path.get() : raw);
        text.Append("': could not load cursor. Using default cursor instead.");
        Log(kWarning, text.GetString());
    }
    return cursor;
}

bool CSkinUIElementsHandler::LoadImageAttribute(const IConstNamedAttributes& attributes,
                                                const CSkinParser::TNameParts& parts,
                                                std::unique_ptr<Graphics::ISharedImage>& image,
                                                std::unique_ptr<Graphics::ISharedBitmap>& mouseMask)
{
    // The variants are looked up from the same parts with these suffixes added.
    CSkinParser::TNameParts maskSuffix;
    MakeParts(maskSuffix, {"_mask"});
    CSkinParser::TNameParts mouseSuffix;
    MakeParts(mouseSuffix, {"_mouse", "_mask"});
    std::unique_ptr<char[]> path(m_parser->GetFilePathAttribute(attributes, parts));
    std::unique_ptr<char[]> maskPath(m_parser->GetVariantFilePathAttribute(attributes, parts, maskSuffix));
    // The mask counts only when its file exists; the image is then composed with it, and the
    // return value says whether it was used.
    const bool withMask = maskPath && m_parser->FileExists(maskPath.get());
    Graphics::CGraphicResourcesManager& pictures = m_resources->GetPictureCache();
    // Any earlier image and mask are released; each ends up null when its file is missing.
    image.reset(path ? pictures.GetComposedResource(path.get(), withMask ? maskPath.get() : nullptr) : nullptr);
    std::unique_ptr<char[]> mousePath(m_parser->GetVariantFilePathAttribute(attributes, parts, mouseSuffix));
    mouseMask.reset(mousePath && m_parser->FileExists(mousePath.get()) ? pictures.GetMaskBitmap(mousePath.get())
                                                                       : nullptr);
    return withMask;
}

bool CSkinUIElementsHandler::LoadImage(const IConstNamedAttributes& attributes, const char* name,
                                       std::unique_ptr<Graphics::ISharedImage>& image,
                                       std::unique_ptr<Graphics::ISharedBitmap>& mouseMask)
{
    CSkinParser::TNameParts parts;
    MakeParts(parts, {name});
    return LoadImageAttribute(attributes, parts, image, mouseMask);
}

std::unique_ptr<Graphics::ISharedImage>
CSkinUIElementsHandler::LoadStateImage(const IConstNamedAttributes& attributes, const char* name, const char* suffix,
                                       std::unique_ptr<Graphics::ISharedBitmap>& mouseMask, bool& withMask)
{
    std::unique_ptr<Graphics::ISharedImage> image;
    CSkinParser::TNameParts parts;
    // The state suffix is a second name part, so its variants follow the same rules as in
    // LoadImage.
    MakeParts(parts, {name, suffix});
    withMask = LoadImageAttribute(attributes, parts, image, mouseMask);
    return image;
}

// ---- value exposures and viewer configuration -------------------------------------------------

bool CSkinUIElementsHandler::ExposeControlValue(DataModel::Controls::CParamControl& control,
                                                const IConstNamedAttributes& attributes, const char* prefix)
{
    // The property name carries the prefix, e.g. "x_value"; with no exposure the method returns
    // true so callers do not fail.
    Core::CCharString property(prefix);
    property.Append("value");
    Core::CCharString name;
    const int flags = GetPropertyExposure(attributes, property.GetString(), name);
    if (flags == 0)
        return true;
    // A number over 0 to 1, as the viewer value: as an integer the value would snap a widget
    // bound to it to its two ends.
    auto* wrapper =
        Describe(new TControlWrapper(&control, &DataModel::Controls::CParamControl::GetNormalizedValue,
                                     &DataModel::Controls::CParamControl::SetNormalizedValue,
                                     &DataModel::Controls::CParamControl::BeginCapture,
                                     &DataModel::Controls::CParamControl::EndCapture, &control.GetValueChangedEvent(),
                                     &control.GetCaptureBeginEvent(), &control.GetCaptureEndEvent()),
                 name.GetString(), 0.0f, 1.0f, nullptr, control.GetNormalizedValue(), kNumberType);
    // The described default is the control's normalized value at the time of exposure.
    return m_modelFactory.GetTargetModel().AddParamDisconnectable(name.GetString(), wrapper, flags, 1);
}

bool CSkinUIElementsHandler::ExposeViewerValue(DataModel::Controls::IParamViewer& viewer,
                                               const IConstNamedAttributes& attributes)
{
    // The configuration is read unprefixed, and its result is kept even when the value is not
    // exposed; the value itself is published read-only.
    bool result = ReadViewerConfigAttributes(viewer, attributes, nullptr);
    Core::CCharString name;
    const int flags = GetPropertyExposure(attributes, "value", name);
    if (flags == 0)
        return result;
    auto* wrapper = Describe(new TViewerWrapper(&viewer, &DataModel::Controls::IParamViewer::GetNormalizedValue,
                                                &viewer.GetValueChangedEvent(), &viewer.GetCaptureBeginEvent(),
                                                &viewer.GetCaptureEndEvent()),
                             name.GetString(), 0.0f, 1.0f, nullptr, viewer.GetNormalizedValue(), kNumberType);
    if (!m_modelFactory.GetTargetModel().AddConstParamDisconnectable(name.GetString(), wrapper, flags, 1))
        result = false;
    return result;
}

bool CSkinUIElementsHandler::ReadParamControlAttributes(DataModel::Controls::CParamControl& control,
                                                        const IConstNamedAttributes& attributes, const char* prefix)
{
    // All three steps run even if an earlier one fails; the control becomes a capture source
    // regardless, and fine_ratio defaults to 10.
    const bool config = ReadViewerConfigAttributes(control, attributes, prefix);
    Core::CCharString name(prefix);
    name.Append("fine_ratio");
    control.SetFineRatio(CSkinModelFactory::ReadIntAttribute(attributes, name.GetString(), 10));
    const bool exposed = ExposeControlValue(control, attributes, prefix);
    m_skinUI->AddCaptureSource(&control);
    return config && exposed;
}

Core::CCharString CSkinUIElementsHandler::Prefixed(const char* prefix, const char* suffix)
{
    Core::CCharString text(prefix);
    text.Append(suffix);
    return text;
}

bool CSkinUIElementsHandler::ExposeBooleanParam(
    DataModel::TICaptureObjectWrapper<float, DataModel::Objects::IConstParamInfo>* wrapper, CParamInfo& description,
    const char* name, int flags, const char* labels, bool current)
{
    // The description goes into the caller's info with the current state as its default, 1 or 0;
    // the wrapper is then added under name.
    CParamInfo info;
    DescribeProperty(info, name, 0.0f, 1.0f, labels, current ? 1.0f : 0.0f, kBooleanType);
    description.CopyFrom(info);
    return m_modelFactory.GetTargetModel().AddParamDisconnectable(name, wrapper, flags, 1);
}

bool CSkinUIElementsHandler::ReadViewerConfigAttributes(DataModel::Controls::IParamViewerConfig& config,
                                                        const IConstNamedAttributes& attributes, const char* prefix)
{
    // Each attribute name is the prefix plus a fixed part, so prefix "x_" reads "x_zoom" and
    // "x_scale".
    const Core::CCharString p(prefix);
    const auto attribute = [&p](const char* name) {
        Core::CCharString text(p);
        text.Append(name);
        return text;
    };
    // -1 stands for an absent count, so the configuration keeps its own; an explicit -1 is treated
    // the same.
    const int count = CSkinModelFactory::ReadIntAttribute(attributes, attribute("positions_count").GetString(), -1);
    if (count != -1)
        config.SetPositionsCount(count);
    config.SetResponseCurve(SkinAttributes::ReadResponseCurve(attributes, attribute("response_curve").GetString()));
    // The result starts from creating the reverse parameter; the readings below do not affect it.
    bool result = m_modelFactory.CreateReverseParam(&config, attributes, p.GetString());
    config.SetZoom(ReadNumber(attributes, attribute("zoom").GetString(), 1.0f));
    config.SetOffset(ReadNumber(attributes, attribute("offset").GetString(), 0.0f));
    // Absolute positions stay on unless zoom_positions is "false"; log scale needs scale to be
    // exactly "log".
    config.SetAbsolutePositions(
        !SkinAttributes::IsAttributeEqual(attributes, attribute("zoom_positions").GetString(), "false"));
    config.SetLogScale(SkinAttributes::IsAttributeEqual(attributes, attribute("scale").GetString(), "log"));

    const char* id = attributes.GetAttribute("id");
    // Reading needs no id, but every exposure below does.
    if (id == nullptr || *id == '\0')
        return result;
    ISkinModel& model = m_modelFactory.GetTargetModel();
    using DataModel::Controls::IParamViewerConfig;
    Core::CCharString name;
    // Exposed names join the id and the prefixed attribute, so id "g" and prefix "x_" give
    // "g.x_zoom". Each failure is folded into the result without skipping the later exposures.
    if (const int flags = GetPropertyExposure(attributes, attribute("positions_count").GetString(), name))
    {
        auto* wrapper = Describe(
            new TConfigIntWrapper(&config, &IParamViewerConfig::GetPositionsCount,
                                  &IParamViewerConfig::SetPositionsCount, nullptr, nullptr, nullptr, nullptr, nullptr),
            name.GetString(), 0.0f, 1.0f, nullptr, static_cast<float>(config.GetPositionsCount()), kIntegerType);
        result = model.AddParamDisconnectable(name.GetString(), wrapper, flags, 1) && result;
    }
    // The zoom is described over 1 to max_zoom, which defaults to 10, and the offset over 0 to 1.
    const float maxZoom = ReadNumber(attributes, attribute("max_zoom").GetString(), 10.0f);
    if (const int flags = GetPropertyExposure(attributes, attribute("zoom").GetString(), name))
    {
        auto* wrapper =
            Describe(new TConfigFloatWrapper(&config, &IParamViewerConfig::GetZoom, &IParamViewerConfig::SetZoom,
                                             nullptr, nullptr, &config.GetZoomChangedEvent(), nullptr, nullptr),
                     name.GetString(), 1.0f, maxZoom, nullptr, config.GetZoom(), kNumberType);
        result = model.AddParamDisconnectable(name.GetString(), wrapper, flags, 1) && result;
    }
    if (const int flags = GetPropertyExposure(attributes, attribute("offset").GetString(), name))
    {
        auto* wrapper =
            Describe(new TConfigFloatWrapper(&config, &IParamViewerConfig::GetOffset, &IParamViewerConfig::SetOffset,
                                             nullptr, nullptr, &config.GetOffsetChangedEvent(), nullptr, nullptr),
                     name.GetString(), 0.0f, 1.0f, nullptr, config.GetOffset(), kNumberType);
        result = model.AddParamDisconnectable(name.GetString(), wrapper, flags, 1) && result;
    }
    return result;
}

} // namespace Tavro::SkinEngine
