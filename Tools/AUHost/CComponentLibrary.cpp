/*
 * Loads a plug-in executable from a bundle folder or a plain file, finds its CAUPlugEntry and
 * registers it with the Component Manager under a parsed or derived description. Unload undoes
 * this in reverse order, and the path, title and description fields are set only after a fully
 * successful Load. ParseDescription and FourCharText convert between four-character codes and
 * text.
 */
#include "Tools/AUHost/CComponentLibrary.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace AUHost {

namespace {

// Trailing slashes are dropped first (keeping a lone "/"), so "/p/Echo.component/" gives
// "Echo.component".
std::string FileName(const std::string& path)
{
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    const size_t slash = trimmed.rfind('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

std::string WithoutExtension(const std::string& name)
{
    const size_t dot = name.rfind('.');
    // A name starting with its only dot, such as ".hidden", keeps it; only the last extension
    // goes, so "a.b.c" gives "a.b".
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool ParseFourChars(const std::string& text, OSType& code)
{
    // Exactly four bytes are needed; shorter or longer text is refused.
    if (text.size() != 4)
        return false;
    code = AT_FOUR_CHAR_CODE(static_cast<unsigned char>(text[0]), static_cast<unsigned char>(text[1]),
                             static_cast<unsigned char>(text[2]), static_cast<unsigned char>(text[3]));
    return true;
}

} // namespace

CComponentLibrary::~CComponentLibrary()
{
    Unload();
}

bool CComponentLibrary::Load(const std::string& path, const std::string& description, std::string& error)
{
    // Anything loaded before is released first, so a failed Load always leaves this object
    // unloaded.
    Unload();
    AudioComponentDescription wanted = {};
    // A bad description fails before the file system is touched.
    if (!description.empty() && !ParseDescription(description, wanted, error))
        return false;

    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0)
    {
        error = "no such component: " + path;
        return false;
    }
    std::string executable = path;
    std::string title = WithoutExtension(FileName(path));
    if (S_ISDIR(info.st_mode))
    {
        executable = path;
        while (executable.size() > 1 && executable.back() == '/')
            executable.pop_back();
        // E.g. "/p/Echo.component" leads to "/p/Echo.component/Contents/MacOS/Echo".
        executable += "/Contents/MacOS/" + title;
        struct stat executableInfo;
        if (stat(executable.c_str(), &executableInfo) != 0 || !S_ISREG(executableInfo.st_mode))
        {
            error = "not a component: " + path + " has no executable Contents/MacOS/" + title;
            return false;
        }
    }
    else if (!S_ISREG(info.st_mode))
    {
        error = "not a component: " + path + " is neither a bundle folder nor a file";
        return false;
    }

    char resolved[PATH_MAX];
    if (!realpath(executable.c_str(), resolved))
    {
        error = "cannot resolve the path of " + executable + ": " + std::strerror(errno);
        return false;
    }
    // RTLD_NOW resolves every symbol here, so missing symbols fail the load instead of a later
    // call; RTLD_LOCAL keeps the plug-in's symbols out of the global namespace.
    m_library = dlopen(resolved, RTLD_NOW | RTLD_LOCAL);
    if (!m_library)
    {
        const char* reason = dlerror();
        error = "not a component: cannot load " + std::string(resolved) + ": " + (reason ? reason : "unknown reason");
        return false;
    }
    // Clears any pending loader error so that dlsym's result is read alone.
    dlerror();
    void* entry = dlsym(m_library, "CAUPlugEntry");
    if (!entry)
    {
        error = "not a component: " + std::string(resolved) + " exports no CAUPlugEntry";
        dlclose(m_library);
        m_library = nullptr;
        return false;
    }

    if (description.empty())
    {
        // E.g. title "Gr" gives subtype "Gr  " and "Echoes" gives "Echo"; after resize
        // ParseFourChars cannot fail.
        std::string subtype = title.substr(0, 4);
        subtype.resize(4, ' ');
        wanted.componentType = kAudioUnitType_MusicEffect;
        ParseFourChars(subtype, wanted.componentSubType);
        wanted.componentManufacturer = kDefaultManufacturer;
    }
    m_component = RegisterComponent(&wanted, reinterpret_cast<ComponentRoutineProcPtr>(entry));
    if (!m_component)
    {
        error = "cannot register the component " + std::string(resolved);
        // The library is closed on failure so that no half-loaded state remains.
        dlclose(m_library);
        m_library = nullptr;
        return false;
    }
    m_executablePath = resolved;
    m_title = title;
    m_description = wanted;
    return true;
}

void CComponentLibrary::Unload()
{
    if (m_component)
    {
        // When unregistering fails, nothing is closed or cleared, so the library stays loaded
        // under its registered component.
        if (UnregisterComponent(m_component) != noErr)
            return;
        m_component = nullptr;
    }
    if (m_library)
    {
        dlclose(m_library);
        m_library = nullptr;
    }
    m_executablePath.clear();
    m_title.clear();
    m_description = AudioComponentDescription();
}

bool CComponentLibrary::ParseDescription(const std::string& text, AudioComponentDescription& description,
                                         std::string& error)
{
    AudioComponentDescription parsed = {};
    const size_t first = text.find(':');
    const size_t second = first == std::string::npos ? std::string::npos : text.find(':', first + 1);
    // Exactly two colons with four characters in each part, e.g. "aumf:Echo:Tavr"; "aumf:Echo" and
    // "a:b:c:d" are refused.
    if (second == std::string::npos || text.find(':', second + 1) != std::string::npos ||
        !ParseFourChars(text.substr(0, first), parsed.componentType) ||
        !ParseFourChars(text.substr(first + 1, second - first - 1), parsed.componentSubType) ||
        !ParseFourChars(text.substr(second + 1), parsed.componentManufacturer))
    {
        error = "bad component description \"" + text + "\": expected TYPE:SUBTYPE:MANUFACTURER, four characters each";
        return false;
    }
    // The output is written only on success, so a failed parse leaves description untouched.
    description = parsed;
    return true;
}

std::string CComponentLibrary::FourCharText(OSType code)
{
    std::string text;
    // Reads the most significant byte first; e.g. a byte 0x01 comes out as "\x01".
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        const unsigned char c = static_cast<unsigned char>((code >> shift) & 0xFF);
        if (c >= 0x20 && c < 0x7F)
        {
            text += static_cast<char>(c);
        }
        else
        {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            text += escaped;
        }
    }
    return text;
}

} // namespace AUHost
