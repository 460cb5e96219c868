// A plug-in component loaded into the host: its executable opened with the dynamic
// loader, its entry `CAUPlugEntry` registered with the Component Manager under a
// component description.
#pragma once

#include "Platform/AudioToolbox/AUComponent.h"

#include <string>

namespace AUHost {

class CComponentLibrary
{
public:
    // The manufacturer of the default description (see Load).
    static constexpr OSType kDefaultManufacturer = AT_FOUR_CHAR_CODE('T', 'a', 'v', 'r');

    // ---- Construction. Main thread.
    CComponentLibrary() = default;
    // Unloads.
    ~CComponentLibrary();
    CComponentLibrary(const CComponentLibrary&) = delete;
    CComponentLibrary& operator=(const CComponentLibrary&) = delete;

    // ---- Loading. Main thread.
    // path names a bundle-shaped folder X.component (its executable is
    // X.component/Contents/MacOS/X) or an executable. The executable is opened by its
    // absolute path (symbolic links resolved), so that the plug-in finds its data folders
    // beside it whatever the working directory. description is "TYPE:SUBTYPE:MANUFACTURER"
    // with four characters each; empty gives 'aumf' (an effect with MIDI input), the first
    // four characters of the component's title (its name without the extension, padded with
    // blanks) and 'Tavr'. The class-info state carries the description, so a state saved
    // under one description is refused by a component loaded under another.
    // False with a message in error when the path does not exist, names no component
    // executable, cannot be loaded or exports no CAUPlugEntry; a loaded library is unloaded
    // first.
    bool Load(const std::string& path, const std::string& description, std::string& error);
    // Unregisters the component and closes the library. While instances of the component
    // are open both stay (the Component Manager refuses), so nothing they use goes away.
    void Unload();

    // ---- Description
    bool IsLoaded() const { return m_component != nullptr; }
    Component GetComponent() const { return m_component; }
    // The absolute path of the executable that was opened.
    const std::string& GetExecutablePath() const { return m_executablePath; }
    // The component's name: the bundle's or executable's file name without its extension.
    const std::string& GetTitle() const { return m_title; }
    const AudioComponentDescription& GetDescription() const { return m_description; }

    // "TYPE:SUBTYPE:MANUFACTURER" -> description; false with a message for anything else.
    static bool ParseDescription(const std::string& text, AudioComponentDescription& description, std::string& error);
    // The four characters of a code, e.g. "aumf"; bytes that are not printable ASCII as
    // "\xHH".
    static std::string FourCharText(OSType code);

private:
    void* m_library = nullptr;
    Component m_component = nullptr;
    std::string m_executablePath;
    std::string m_title;
    AudioComponentDescription m_description = {};
};

} // namespace AUHost
