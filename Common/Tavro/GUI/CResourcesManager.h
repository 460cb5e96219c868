#pragma once

#include "Tavro/Core/IDestroy.h"
#include "Tavro/Graphics/CGraphicResourcesManager.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Tavro::Graphics {
class CFontManager;
}

namespace Tavro::GUI {

class CCursor;
class ICursor;

// The process-wide keeper of what the user interface shares: the picture cache that skins
// load their pictures through, a table of named resources (owned; nothing in the system adds
// any, so it stays empty), and the entry points that make cursors and reach the shared font
// manager. Threads: the GUI thread; no lock, only the first construction of the instance is
// safe against concurrent first use.
class CResourcesManager
{
public:
    // The one instance, made on the first call and destroyed at process exit.
    static CResourcesManager& GetInstance();

    CResourcesManager(const CResourcesManager&) = delete;
    CResourcesManager& operator=(const CResourcesManager&) = delete;
    // Clear(true), then the cache and the table go.
    virtual ~CResourcesManager();

    // all false: releases every cached picture that nothing but the cache shares any more;
    // all true: releases every picture (shares held elsewhere stay valid). The named
    // resources are deleted whatever the flag.
    void Clear(bool all);

    // The picture cache, used directly to load pictures and picture-with-mask pairs.
    Graphics::CGraphicResourcesManager& GetPictureCache() { return m_pictureCache; }

    // A new cursor holding the system cursor of the kind (0 arrow, 1 pointing hand,
    // 2 crosshair, 4 resize up, 5 and 6 resize left-right, 7 resize up-down, 10 operation not
    // allowed, 12 I-beam, 13 open hand, any other kind the arrow), owned by the caller; null
    // when the platform gives none.
    static CCursor* CreateCursor(int kind);
    // The arrow (CreateCursor(0)) as the portable cursor face, for code that knows no native
    // cursor type; owned by the caller, null when the platform gives none.
    static ICursor* CreateDefaultCursor();
    // There are no cursors made from named pictures here: always null, callers report it.
    static CCursor* CreateCursorByName(const char* name);
    // The process-wide cache of shared platform fonts, made on first use.
    static Graphics::CFontManager& GetFontManager();

private:
    CResourcesManager() = default;

    std::unordered_map<std::string, std::unique_ptr<Core::IDestroy>> m_namedResources;
    Graphics::CGraphicResourcesManager m_pictureCache;
};

} // namespace Tavro::GUI
