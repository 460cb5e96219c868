/*
 * Finds the plug-in's data folder and per-user settings folder from the path of the module that
 * holds this code. GetModuleFilePath is the single source of that path: it returns the test
 * override when one is set and otherwise asks CModulePath. GetModuleFileTitle and both public
 * functions build on it, and the override is read and written only under one mutex.
 */
#include "Tavro/Audio/Plugin/AudioPluginFolders.h"

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/CFilePath.h"
#include "Tavro/System/CModulePath.h"
#include "Tavro/System/OSUtilities.h"

#include <memory>
#include <mutex>

namespace Tavro::Audio::Plugin {

namespace {

// A function-local static exists from its first use, whatever the order of static initialisation.
std::mutex& ModulePathOverrideMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Null means no override. It is read and written only under ModulePathOverrideMutex.
std::unique_ptr<Core::CCharString>& ModulePathOverride()
{
    static std::unique_ptr<Core::CCharString> path;
    return path;
}

// The path of the executable file that holds this code.
void GetModuleFilePath(Core::CCharString& out)
{
    {
        // The lock covers only the override check; the module lookup below runs without it.
        std::lock_guard<std::mutex> lock(ModulePathOverrideMutex());
        if (ModulePathOverride() != nullptr)
        {
            out.Assign(*ModulePathOverride());
            return;
        }
    }
    // The address of a function defined in this file names the module that holds this code.
    const System::CModulePath module(reinterpret_cast<const void*>(&GetDataFolder));
    out.Assign(module.GetPath());
}

void GetModuleFileTitle(Core::CCharString& out)
{
    Core::CCharString modulePath;
    GetModuleFilePath(modulePath);
    const Core::CFilePath path(modulePath.GetString());
    out.Adopt(path.GetFileTitle());
}

} // namespace

void GetDataFolder(char*& out)
{
    Core::CCharString modulePath;
    GetModuleFilePath(modulePath);
    const Core::CFilePath path(modulePath.GetString());
    // The folder part ends with "/", so the name follows without a separator.
    Core::CCharString folder;
    folder.Adopt(path.GetFolder());
    Core::CCharString title;
    title.Adopt(path.GetFileTitle());
    folder.Append(title);
    folder.Append(" data");
    out = folder.Duplicate();
}

void GetUserSettingsFolder(const char* makerFolder, char*& out)
{
    char* preferences = nullptr;
    System::GetPreferencesFolder(preferences);
    // Without a preferences folder the result is an empty new[] string and nothing is created.
    if (preferences == nullptr || preferences[0] == '\0')
    {
        delete[] preferences;
        out = Core::CCharString("").Duplicate();
        return;
    }

    Core::CFilePath path(preferences);
    delete[] preferences;

    // The user's Library folder always exists where the plug-in format comes from, but not
    // in every home here: without it no preferences file could ever be written.
    Core::CFilePath library(path.GetPath());
    // Library is the parent of the preferences folder; an empty parent is neither tested nor
    // created.
    library.RemoveLastComponent();
    if (library.GetPath()[0] != '\0' && !Core::CFilePath::Exists(library.GetPath()))
        Core::CFilePath::CreateFolder(library.GetPath());

    // The levels are created in order, preferences, then maker, then title, each after its parent.
    Core::CFilePath::CreateFolder(path.GetPath());
    path.Append(makerFolder);
    Core::CFilePath::CreateFolder(path.GetPath());
    Core::CCharString title;
    GetModuleFileTitle(title);
    path.Append(title.GetString());
    Core::CFilePath::CreateFolder(path.GetPath());

    out = Core::CCharString(path.GetPath()).Duplicate();
}

void SetPluginModulePathForTesting(const char* path)
{
    std::lock_guard<std::mutex> lock(ModulePathOverrideMutex());
    if (path == nullptr)
        ModulePathOverride().reset();
    else
        ModulePathOverride() = std::make_unique<Core::CCharString>(path);
}

} // namespace Tavro::Audio::Plugin
