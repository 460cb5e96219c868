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

#include <cstring>

namespace Tavro::SkinEngine {

using Containers::IConstNamedAttributes;

namespace {

constexpr int kError = 0;
constexpr int kInformation = 2;

} // namespace

CSkinUIFactory::CSkinUIFactory(Core::IMessageLog* log, CSkinParser* parser, ISkinWindow* window,
                               GUI::CResourcesManager* resources)
    : m_log(log), m_parser(parser), m_window(window), m_handler(log, parser, window->GetSkinUI(), resources, nullptr)
{
    ResetHandlerState();
    RegisterSkinElement();
}

CSkinUIFactory::~CSkinUIFactory()
{
    ResetHandlerState();
}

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
        "SKIN", new Core::TArgReturnCommand<CSkinUIFactory, bool, const IConstNamedAttributes&>(
                    this, &CSkinUIFactory::OnSkin));
    m_parser->SetEndElementHandler("SKIN",
                                   new Core::TReturnCommand<CSkinUIFactory, bool>(this, &CSkinUIFactory::OnSkinEnd));
    m_handler.RegisterElements();
}

bool CSkinUIFactory::PreParse(const char* path)
{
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
    if (m_preParsed || PreParse(path))
    {
        Log(kInformation, "Parsing the skin...");
        m_parser->ResetElementHandlers();
        m_parser->SetRootElementName("SKIN");
        RegisterSkinElement();
        if (m_parser->ParseFile(path))
        {
            m_preParsed = false;
            return true;
        }
    }
    Log(kError, "Fatal error: skin parsing failed");
    m_preParsed = false;
    return false;
}

// The root of the skin: the model objects of SKIN, its style and the base state, with the
// window as the native root container and its root cell as the base group. In light mode
// (unless "light_mode" is "false" or "system_widget" is "true") a root light widget in its
// own native adapter hosts every light widget of the skin.
bool CSkinUIFactory::OnSkin(const IConstNamedAttributes& attributes)
{
    bool result = m_handler.CreateModelObjects(attributes);
    m_handler.PushStyle(attributes);

    CSkinUIElementsHandler::CHandlerState root;
    root.lightMode = !CSkinUIElementsHandler::IsAttributeEqual(attributes, "light_mode", "false")
                     && !CSkinUIElementsHandler::IsAttributeEqual(attributes, "system_widget", "true");
    root.font = m_handler.GetCurrentFont();
    root.textColor = m_handler.GetCurrentTextColor();
    GUI::IWidget& window = m_window->GetWindowWidget();
    auto* rootCell = new GUI::CWidgetLayoutCell(window, 0, 0, 0, 1);
    rootCell->SetAutoWidth(true);
    rootCell->SetAutoHeight(true);
    m_window->GetSkinUI()->AddRootCell(rootCell);
    rootCell->SetActive(false);
    root.groupCell = rootCell;
    root.nativeContainer = &window;
    m_handler.RestoreState(root);
    m_handler.PushContainer(&window, nullptr);

    m_lightRoot = root.lightMode;
    if (m_lightRoot)
    {
        auto* background = new GUI::LightWidgets::CGraphicsLightWidget(
            new Graphics::CColorDrawer(Graphics::CRGBColor(0, 0, 0), true), 1);
        result = m_handler.InsertWidget(background, attributes, false, Core::C2DSize(0, 0), true, true, false)
                 && result;
    }
    return result;
}

bool CSkinUIFactory::OnSkinEnd()
{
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
