/*
 * Builds a skin window from a skin file in two passes over the same file. Parse first runs
 * PreParse, which registers only the handler's model elements so the model objects exist. It then
 * resets the parser, registers the SKIN handlers and every element handler, and parses again. In
 * that pass OnSkin hands the SKIN attributes to the window, builds the background and the root
 * layout cell, and pushes the root state and container. OnSkinEnd pops them and builds the
 * widgets. m_preParsed links the two passes, and m_lightRoot tells OnSkinEnd how much OnSkin
 * pushed.
 */
#include "Tavro/SkinEngine/UI/CSkinUIFactory.h"

#include "Tavro/Core/IMessageLog.h"
#include "Tavro/Core/TArgReturnCommand.h"
#include "Tavro/Core/TReturnCommand.h"
#include "Tavro/GUI/CGraphicsLightWidget.h"
#include "Tavro/Graphics/CColorDrawer.h"
#include "Tavro/GUI/CWidgetLayoutCell.h"
#include "Tavro/GUI/IWidget.h"
#include "Tavro/SkinEngine/Language/CSkinParser.h"
#include "Tavro/SkinEngine/UI/ISkinUI.h"
#include "Tavro/SkinEngine/UI/ISkinWindow.h"

#include "Tavro/DataModel/Objects/CEnumToText.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/Objects/CParamValueToText.h"
#include "Tavro/DataModel/Templates/TCaptureValueWrapper.h"
#include "Tavro/DataModel/Templates/TConstCaptureValueWrapper.h"
#include "Tavro/Graphics/CImageGraphics.h"
#include "Tavro/Graphics/ISharedBitmap.h"
#include "Tavro/Graphics/ISharedImage.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Model/ISkinModelExposure.h"
#include "Tavro/SkinEngine/Model/SkinAttributes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace Tavro::SkinEngine {

using Containers::IConstNamedAttributes;

namespace {

// Message kinds passed to Log.
constexpr int kError = 0;
constexpr int kInformation = 2;
// Handed to the window as the language version this factory supports, next to the version the skin
// declares.
constexpr const char* kSupportedLanguageVersion = "1.7";
// The root is never asked for more than this many pixels a side, whatever the skin says.
constexpr int kMaxWindowSide = 16384;

using TOpacityWrapper =
    DataModel::TCaptureValueWrapper<ISkinWindow, DataModel::Objects::IConstParamInfo, DataModel::Objects::CParamInfo,
                                    float, float, Core::CEventProvider>;
using TLoadedWrapper = DataModel::TConstCaptureValueWrapper<ISkinWindow, DataModel::Objects::IConstParamInfo,
                                                            DataModel::Objects::CParamInfo, bool, Core::CEventProvider>;

// "normal" 1, "high" 2, anything else 0.
int ReadRefreshPriority(const char* text)
{
    // Matching is exact and case-sensitive, so "Normal" gives 0.
    if (std::strcmp(text, "normal") == 0)
        return 1;
    if (std::strcmp(text, "high") == 0)
        return 2;
    return 0;
}

// A number, or a percentage with "%"; unreadable numbers give 1 (100 %); clamped to [0, 1].
float ReadOpacity(const char* text)
{
    // A "%" anywhere marks a percentage. "50%" gives 50, then 0.5; "0.5" gives 0.5; "150%" gives
    // 1.5, clamped to 1.
    const bool percent = std::strchr(text, '%') != nullptr;
    char* end = nullptr;
    double value = std::strtod(text, &end);
    // When nothing can be read, or the value is infinite or NaN, the fallback is full opacity:
    // "abc" gives 1 and "abc%" gives 100, then 1.
    if (end == text || !std::isfinite(value))
        value = percent ? 100.0 : 1.0;
    if (percent)
        value *= 0.01;
    return static_cast<float>(std::clamp(value, 0.0, 1.0));
}

} // namespace

// Without a background image, a colour drawer (black by default) is returned, resizable is true
// and size is left untouched. With an image, the draw mode set for "repeat" is replaced when
// "stretch" is also true. size takes the image's size only when not repeating. resizable is true
// only when repeating, so a stretched, untiled image fixes the window to the image's size.
std::unique_ptr<Graphics::I2DGraphics> CSkinUIFactory::MakeBackground(const IConstNamedAttributes& attributes,
                                                                      Core::C2DSize& size, bool& resizable)
{
    std::unique_ptr<Graphics::ISharedImage> image;
    std::unique_ptr<Graphics::ISharedBitmap> mouseMask;
    m_handler.LoadImage(attributes, "background_image", image, mouseMask);
    if (image == nullptr)
    {
        resizable = true;
        return std::make_unique<Graphics::CColorDrawer>(
            CSkinUIElementsHandler::ReadColor(attributes, "background_color", Graphics::CRGBColor(0, 0, 0)), true);
    }
    const bool repeat = SkinAttributes::IsAttributeEqual(attributes, "repeat", "true");
    auto graphics = std::make_unique<Graphics::CImageGraphics>();
    graphics->SetImage(*image, mouseMask.get());
    if (repeat)
        graphics->SetDrawMode(1);
    if (SkinAttributes::IsAttributeEqual(attributes, "stretch", "true"))
        graphics->SetDrawMode(2);
    if (!repeat)
        size = image->GetSize();
    resizable = repeat;
    return graphics;
}

// A parameter is registered only when the exposure reports non-zero flags for its name.
// "window.opacity" reads and writes the window's opacity over 0..1, with the SKIN value as
// default; 0.5 shows as "0.50". "window.loaded" is read-only and follows the window's loaded
// event.
bool CSkinUIFactory::RegisterWindowParams(float opacity)
{
    ISkinModelExposure& exposure = m_handler.GetModelFactory().GetExposure();
    ISkinModel& model = m_handler.GetModelFactory().GetTargetModel();
    bool result = true;
    if (const int flags = exposure.GetParamExposure("window.opacity"))
    {
        auto* wrapper = new TOpacityWrapper(m_window, &ISkinWindow::GetOpacity, &ISkinWindow::SetOpacity, nullptr,
                                            nullptr, nullptr, nullptr, nullptr);
        DataModel::Objects::CParamInfo info;
        info.SetName("Window Opacity");
        info.SetType(2);
        info.SetMinValue(0.0f);
        info.SetMaxValue(1.0f);
        info.SetDefaultValue(opacity);
        info.SetValueToText(new DataModel::Objects::CParamValueToText("%.2f", false, "{value}"), true);
        wrapper->GetWritableInfo().CopyFrom(info);
        // The add comes before "&& result", so the second parameter is still added after the first
        // one fails.
        result = model.AddParamDisconnectable("window.opacity", wrapper, flags, 1) && result;
    }
    if (const int flags = exposure.GetParamExposure("window.loaded"))
    {
        auto* wrapper =
            new TLoadedWrapper(m_window, &ISkinWindow::IsLoaded, &m_window->GetLoadedEvent(), nullptr, nullptr);
        DataModel::Objects::CParamInfo info;
        info.SetName("Window Loaded");
        info.SetType(0);
        info.SetMinValue(0.0f);
        info.SetMaxValue(1.0f);
        info.SetDefaultValue(0.0f);
        info.SetValueToText(new DataModel::Objects::CEnumToText("Not loaded;Loaded", 0), true);
        wrapper->GetWritableInfo().CopyFrom(info);
        result = model.AddConstParamDisconnectable("window.loaded", wrapper, flags, 1) && result;
    }
    return result;
}

// m_handler works on the window's skin UI. The SKIN handlers and element handlers are registered
// at construction, after the handler state is reset.
CSkinUIFactory::CSkinUIFactory(Core::IMessageLog* log, CSkinParser* parser, ISkinWindow* window,
                               GUI::CResourcesManager* resources)
    : m_log(log),
      m_parser(parser),
      m_window(window),
      m_handler(log, parser, window->GetSkinUI(), resources, nullptr)
{
    ResetHandlerState();
    RegisterSkinElement();
}

CSkinUIFactory::~CSkinUIFactory()
{
    ResetHandlerState();
}

// Without a log, messages are dropped.
void CSkinUIFactory::Log(int kind, const char* text)
{
    if (m_log != nullptr)
        m_log->Log(kind, text, 0);
}

void CSkinUIFactory::ResetHandlerState()
{
    m_handler.ResetState();
}

void CSkinUIFactory::RegisterSkinElement()
{
    m_parser->SetStartElementHandler(
        "SKIN",
        new Core::TArgReturnCommand<CSkinUIFactory, bool, const IConstNamedAttributes&>(this, &CSkinUIFactory::OnSkin));
    m_parser->SetEndElementHandler("SKIN",
                                   new Core::TReturnCommand<CSkinUIFactory, bool>(this, &CSkinUIFactory::OnSkinEnd));
    // SKIN's own handlers come first, then every element the handler knows.
    m_handler.RegisterElements();
}

bool CSkinUIFactory::PreParse(const char* path)
{
    // Set before parsing so the flag is raised during the pass. The parse result then replaces it.
    m_preParsed = true;
    m_parser->ResetElementHandlers();
    m_parser->SetRootElementName("SKIN");
    Log(kInformation, "Pre-Parsing the model...");
    m_handler.RegisterModelElements();
    m_preParsed = m_parser->ParseFile(path);
    return m_preParsed;
}

bool CSkinUIFactory::Parse(const char* path)
{
    // The pre-parse is skipped when it has already been done.
    if (m_preParsed || PreParse(path))
    {
        Log(kInformation, "Parsing the skin...");
        // The model-only handlers of the pre-parse are cleared before the full set is registered.
        m_parser->ResetElementHandlers();
        m_parser->SetRootElementName("SKIN");
        RegisterSkinElement();
        if (m_parser->ParseFile(path))
        {
            // Cleared on success and on failure, so the next Parse pre-parses again.
            m_preParsed = false;
            return true;
        }
    }
    Log(kError, "Fatal error: skin parsing failed");
    m_preParsed = false;
    return false;
}

// The root of the skin, in this order: the model objects of SKIN, its style, the descriptive
// settings handed to the window, the background (image, tiled or stretched, else a flat
// colour) with the size rules, the root cell of the window, in light mode a root light widget
// painting the background in its own adapter, then the window's opacity and the
// "window.opacity" and "window.loaded" parameters when the skin refers to them.
bool CSkinUIFactory::OnSkin(const IConstNamedAttributes& attributes)
{
    // Model objects come first. Each later step is written as "step && result", so every step runs
    // and any failure makes the whole result false.
    bool result = m_handler.CreateModelObjects(attributes);
    m_handler.PushStyle(attributes);

    m_window->SetShowInfo(SkinAttributes::IsAttributeEqual(attributes, "show_info", "true"));
    // Warnings are shown unless "false" is given; info is shown only when "true" is given.
    m_window->SetShowWarnings(!SkinAttributes::IsAttributeEqual(attributes, "show_warnings", "false"));
    m_window->SetName(attributes.GetAttribute("name"));
    m_window->SetAuthor(attributes.GetAttribute("author"));
    m_window->SetComment(attributes.GetAttribute("comment"));
    m_window->SetSupportedLanguageVersion(kSupportedLanguageVersion);
    m_window->SetLanguageVersion(attributes.GetAttribute("language_version"));
    // Without "refresh_priority", the window keeps its own priority.
    if (const char* priority = attributes.GetAttribute("refresh_priority"))
        m_window->SetRefreshPriority(ReadRefreshPriority(priority));

    Core::C2DSize size(0, 0);
    bool resizable = true;
    std::unique_ptr<Graphics::I2DGraphics> background = MakeBackground(attributes, size, resizable);
    GUI::IWidget& window = m_window->GetWindowWidget();
    const int width = CSkinModelFactory::ReadIntAttribute(attributes, "width", -1);
    const int height = CSkinModelFactory::ReadIntAttribute(attributes, "height", -1);
    // An explicit side overrides the background's size, and a missing side comes from the window's
    // current size. width=300 with a 200x150 window gives 300x150.
    if (width != -1 || height != -1)
    {
        const Core::C2DSize current = window.GetSize();
        size = Core::C2DSize(width != -1 ? width : current.cx, height != -1 ? height : current.cy);
    }
    // Each side is clamped: -5 becomes 0 and 20000 becomes 16384.
    size = Core::C2DSize(std::clamp(size.cx, 0, kMaxWindowSide), std::clamp(size.cy, 0, kMaxWindowSide));
    // A side follows the layout only when it was not given and the background is resizable. An
    // untiled image makes both sides fixed.
    const bool autoWidth = width == -1 && resizable;
    const bool autoHeight = height == -1 && resizable;

    CSkinUIElementsHandler::CHandlerState root;
    root.lightMode = !SkinAttributes::IsAttributeEqual(attributes, "light_mode", "false");
    root.font = m_handler.GetCurrentFont();
    root.textColor = m_handler.GetCurrentTextColor();
    root.nativeContainer = &window;
    // The light root needs light mode (on unless "false") and no "system_widget" equal to "true".
    m_lightRoot = root.lightMode && !SkinAttributes::IsAttributeEqual(attributes, "system_widget", "true");

    auto* rootCell = new GUI::CWidgetLayoutCell(window, 0, 0, 0, 1);
    m_window->GetSkinUI()->AddRootCell(rootCell);
    // With a light root, the window gets neither the background nor the margins. The cell sizes
    // itself to the background widget inserted below.
    if (m_lightRoot)
    {
        rootCell->SetAutoWidth(true);
        rootCell->SetAutoHeight(true);
    }
    else
    {
        m_window->SetBackground(background.release());
        result = m_handler.ReadWidgetAttributes(window, attributes) && result;
        const int margin = CSkinModelFactory::ReadIntAttribute(attributes, "margin", 0);
        rootCell->SetMarginX(CSkinModelFactory::ReadIntAttribute(attributes, "h_margin", margin));
        rootCell->SetMarginY(CSkinModelFactory::ReadIntAttribute(attributes, "v_margin", margin));
        rootCell->SetSpacing(CSkinModelFactory::ReadIntAttribute(attributes, "spacing", 0));
        rootCell->SetAutoWidth(autoWidth);
        rootCell->SetAutoHeight(autoHeight);
        // The fixed size is set when either side is fixed. width=300 with height auto still passes
        // the whole size.
        if (!autoWidth || !autoHeight)
            rootCell->SetFixedSize(size);
        result = m_handler.ReadGroupAttributes(*rootCell, attributes) && result;
    }
    rootCell->SetActive(false);
    root.groupCell = rootCell;
    // The root state becomes current before the window is pushed as container, so later elements
    // nest in rootCell.
    m_handler.RestoreState(root);
    m_handler.PushContainer(&window, nullptr);

    if (m_lightRoot)
    {
        // OnSkinEnd pops one more container and element state when m_lightRoot, matching this
        // insertion.
        auto* backgroundWidget = new GUI::LightWidgets::CGraphicsLightWidget(background.release(), 1);
        result =
            m_handler.InsertWidget(backgroundWidget, attributes, false, size, autoWidth, autoHeight, true) && result;
    }

    const char* opacityText = attributes.GetAttribute("window.opacity");
    float opacity = 1.0f;
    // Absent or empty, the window's opacity is left as it is, and the parameter's default is 1.
    if (opacityText != nullptr && *opacityText != '\0')
    {
        opacity = ReadOpacity(opacityText);
        m_window->SetOpacity(opacity);
    }
    // Placed first in the &&, so the parameters are registered even after an earlier failure.
    return RegisterWindowParams(opacity) && result;
}

bool CSkinUIFactory::OnSkinEnd()
{
    // Pops run in the reverse order of OnSkin's pushes before the widgets are built. BuildWidgets
    // decides the element's result.
    m_handler.PopContainer();
    if (m_lightRoot)
    {
        m_handler.PopContainer();
        m_handler.PopElementState();
    }
    m_handler.PopElementState();
    return m_handler.BuildWidgets();
}

} // namespace Tavro::SkinEngine
