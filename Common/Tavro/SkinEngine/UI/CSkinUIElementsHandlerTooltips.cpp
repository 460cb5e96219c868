// The elements of CSkinUIElementsHandler that make no layout cell of their own: TOOLTIP and
// PARAM_TOOLTIP attach a tooltip to the widget they are written in (a fixed text, a string or
// a parameter of the model as text), and LOAD_FONT loads a font file for the skin.
#include "Tavro/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/TArgReturnCommand.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysParamTooltip.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysStringTooltip.h"
#include "Tavro/GUI/CResourcesManager.h"
#include "Tavro/GUI/OSX/CTooltip.h"
#include "Tavro/Graphics/CFont.h"
#include "Tavro/Graphics/DefaultFonts.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Model/SkinAttributes.h"
#include "Tavro/SkinEngine/UI/ISkinUI.h"
#include "Tavro/SkinEngine/UI/TOpenWindowCommand.h"

namespace Tavro::SkinEngine {

using Containers::IConstNamedAttributes;
using SkinAttributes::IsAttributeEqual;
namespace GUIWidgets = DataModel::GUIWidgets;

namespace {

using TStartCommand = Core::TArgReturnCommand<CSkinUIElementsHandler, bool, const IConstNamedAttributes&>;

// Message kinds passed as the first argument of Log in this file.
constexpr int kError = 0;
constexpr int kWarning = 1;

} // namespace

// Each start handler is a command bound to this object, so the parser calls the member with the
// element's attributes and uses its bool result.
void CSkinUIElementsHandler::RegisterTooltipAndFontElements()
{
    // Their closes have nothing to undo: no end handlers.
    m_parser->SetStartElementHandler("TOOLTIP", new TStartCommand(this, &CSkinUIElementsHandler::OnTooltip));
    m_parser->SetStartElementHandler("PARAM_TOOLTIP", new TStartCommand(this, &CSkinUIElementsHandler::OnParamTooltip));
    m_parser->SetStartElementHandler("LOAD_FONT", new TStartCommand(this, &CSkinUIElementsHandler::OnLoadFont));
}

// Opening is deferred. A command that opens the window inside the current container is put on the
// open list in use, rather than opening the window here.
void CSkinUIElementsHandler::ScheduleWindowOpen(GUI::IChildCreate* window)
{
    Core::ICommand* command = nullptr;
    // The current light container is preferred; the native container is used only when there is no
    // light one.
    if (GUI::ILightWidget* light = GetCurrentLightContainer())
        command = new TOpenWindowCommand<GUI::ILightWidget>(window, light);
    else if (GUI::IWidget* parent = GetCurrentNativeContainer())
        command = new TOpenWindowCommand<GUI::IWidget>(window, parent);
    // With neither container current, no command is made and the window is never put on the open
    // list.
    if (command != nullptr)
        m_openListInUse->AddOpenListItem(window, command);
}

// ---- tooltips ---------------------------------------------------------------------------------

bool CSkinUIElementsHandler::OnTooltip(const IConstNamedAttributes& attributes)
{
    // Accepted and of no effect on this platform.
    const bool balloon = IsAttributeEqual(attributes, "tip_style", "balloon");
    GUI::Widgets::CTooltipBase* tooltip = nullptr;
    if (attributes.GetAttribute("string_id") != nullptr)
    {
        // The string wins over "text".
        auto* stringTooltip = new GUIWidgets::CGUISysStringTooltip(m_skinUI->GetModel()->GetUnknownString(), balloon);
        // Only the viewer is bound here; the tooltip's text then follows the string named by the
        // element's attributes.
        ConnectConstString(stringTooltip->GetStringViewer(), attributes, "");
        tooltip = stringTooltip;
    }
    else
    {
        const char* text = attributes.GetAttribute("text");
        // The warning names the element being parsed, for example "TOOLTIP, missing 'text'".
        if (text == nullptr)
        {
            // Built all the same, showing nothing.
            Core::CCharString warning(m_parser->GetCurrentElementName());
            warning.Append(", missing 'text'");
            Log(kWarning, warning.GetString());
        }
        auto* textTooltip = new GUI::Widgets::CTooltip();
        textTooltip->SetText(text);
        tooltip = textTooltip;
    }
    // The tooltip goes to the skin UI first, is then styled, and is finally queued to open in
    // whichever container is current.
    m_skinUI->AddWidget(tooltip);
    ReadTooltipStyle(*tooltip, attributes);
    ScheduleWindowOpen(tooltip);
    // Always succeeds, even when "text" is missing.
    return true;
}

bool CSkinUIElementsHandler::OnParamTooltip(const IConstNamedAttributes& attributes)
{
    const bool balloon = IsAttributeEqual(attributes, "tip_style", "balloon");
    // The tooltip starts on the model's placeholder parameter and is then connected to the
    // parameter named in the attributes.
    auto* tooltip = new GUIWidgets::CGUISysParamTooltip(m_skinUI->GetModel()->GetUnknownParam(), balloon);
    ConnectConstParam(tooltip->GetTextViewer(), attributes);
    m_skinUI->AddWidget(tooltip);
    ReadTooltipStyle(*tooltip, attributes);
    // The element's result depends only on reading the value format. Connection and styling do not
    // affect it.
    const bool result = m_modelFactory.ReadValueFormat(tooltip->GetTextViewer().GetFormatter(), attributes);
    ScheduleWindowOpen(tooltip);
    return result;
}

void CSkinUIElementsHandler::ReadTooltipStyle(GUI::Widgets::CTooltipBase& tooltip,
                                              const IConstNamedAttributes& attributes)
{
    // Absent colours keep the tooltip's own. Absent "delay_ms" and "show_time_ms" pass -1 to the
    // tooltip.
    tooltip.SetBackgroundColor(ReadColor(attributes, "background_color", tooltip.GetBackgroundColor()));
    tooltip.SetTextColor(ReadColor(attributes, "text_color", tooltip.GetTextColor()));
    tooltip.SetDelay(CSkinModelFactory::ReadIntAttribute(attributes, "delay_ms", -1));
    tooltip.SetShowTime(CSkinModelFactory::ReadIntAttribute(attributes, "show_time_ms", -1));
    tooltip.SetShowOnClick(IsAttributeEqual(attributes, "show_on_click", "true"));
    // A tooltip's font never follows the enclosing element's style.
    if (m_tooltipFont == nullptr)
        m_tooltipFont = std::make_unique<Graphics::CFont>(Graphics::GetDefaultFontDescription());
    // m_tooltipFont is made once, from the default font description, and reused as the base for
    // every later tooltip. The element's font attributes are then read into this shared font.
    Graphics::CSharedFont font(GUI::CResourcesManager::GetFontManager(), *m_tooltipFont);
    ReadFontAttributes(font, attributes);
    tooltip.SetFont(font);
}

// ---- fonts ------------------------------------------------------------------------------------

bool CSkinUIElementsHandler::OnLoadFont(const IConstNamedAttributes& attributes)
{
    // The returned path is owned by the unique_ptr. It is null when "file" is missing.
    std::unique_ptr<char[]> path(m_parser->GetFilePathAttributeWithSuffix(attributes, "file", "", ""));
    if (path == nullptr)
    {
        Log(kError, "Cannot load font. \"file\" attribute missing.");
        return false;
    }
    // The file is unloaded first, so a font file that is already loaded is loaded afresh.
    Graphics::UnloadFontFile(path.get());
    const bool loaded = Graphics::LoadFontFile(path.get());
    // Recorded whatever the outcome: the skin unloads it when it goes.
    m_skinUI->AddLoadedFont(path.get());
    if (!loaded)
    {
        Core::CCharString error("Could not load font ");
        error.Append(path.get());
        Log(kError, error.GetString());
    }
    // A failed load still returns false after the path has been recorded.
    return loaded;
}

} // namespace Tavro::SkinEngine
