#pragma once

#include "Tavro/Containers/INamedAttributes.h"
#include "Tavro/Core/C2DSize.h"
#include "Tavro/SkinEngine/UI/CSkinUIElementsHandler.h"

#include <memory>

namespace Tavro::Core {
class IMessageLog;
}
namespace Tavro::GUI {
class CResourcesManager;
}
namespace Tavro::Graphics {
class I2DGraphics;
}

namespace Tavro::SkinEngine {

class CSkinParser;
class ISkinWindow;

// Builds a skin into its skin window in three passes over the skin file: the pre-parse, in
// which the widget elements declare the model ids they will ask for and the model factory
// declares the ids its own elements refer to; the parse, in which the MODEL part builds the
// skin model and the widget elements build widgets; and the build, run at the close of SKIN,
// which links the model, activates the layout and opens the native widgets. Progress goes to
// the message log as information ("Pre-Parsing the model...", "Parsing the skin...",
// "Building widgets..."), a failed pass as the error "Fatal error: skin parsing failed".
//
// The skin window owns the factory for its whole life; the log, parser, window and resources
// manager must outlive it. GUI thread only.
class CSkinUIFactory
{
public:
    CSkinUIFactory(Core::IMessageLog* log, CSkinParser* parser, ISkinWindow* window, GUI::CResourcesManager* resources);
    ~CSkinUIFactory();

    CSkinUIFactory(const CSkinUIFactory&) = delete;
    CSkinUIFactory& operator=(const CSkinUIFactory&) = delete;

    // The model pass; true when the file parsed without failure.
    bool PreParse(const char* path);
    // The widget pass, preceded by the pre-parse unless one succeeded since the last parse.
    bool Parse(const char* path);
    // Default base state, no previous sibling, empty stacks and open list, model factory reset.
    void ResetHandlerState();
    // SKIN on the factory, then the widget elements on the handler.
    void RegisterSkinElement();

    CSkinUIElementsHandler& GetHandler() { return m_handler; }

private:
    bool OnSkin(const Containers::IConstNamedAttributes& attributes);
    bool OnSkinEnd();
    // The background drawer of SKIN: its natural size (the image's unless tiled) and whether
    // it may take any size.
    std::unique_ptr<Graphics::I2DGraphics> MakeBackground(const Containers::IConstNamedAttributes& attributes,
                                                          Core::C2DSize& size, bool& resizable);
    // "window.opacity" and "window.loaded", each when the skin refers to it.
    bool RegisterWindowParams(float opacity);
    void Log(int kind, const char* text);

    Core::IMessageLog* m_log;
    CSkinParser* m_parser;
    bool m_preParsed = false;
    ISkinWindow* m_window;
    bool m_lightRoot = false;
    CSkinUIElementsHandler m_handler;
};

} // namespace Tavro::SkinEngine
