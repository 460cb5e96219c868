#include "Tavro/System/OSUtilities.h"

#include "Platform/Foundation/ProcessRunner.h"
#include "Platform/Foundation/ScopedAutoreleasePool.h"
#include "Platform/Foundation/UserFolders.h"
#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/CFilePath.h"

#include <cstdint>
#include <cstring>

namespace Tavro::System {

void GetPreferencesFolder(char*& out)
{
    out = nullptr;
    Platform::Foundation::ScopedAutoreleasePool pool;
    char* library = Platform::Foundation::CopyUserLibraryFolder();
    if (library == nullptr)
        return;
    Tavro::Core::CFilePath folder;
    folder.Adopt(library);
    folder.Append("Preferences");
    out = folder.Detach();
}

bool OpenDocument(const char* document)
{
    if (document == nullptr)
        return false;
    // Callers may hand over a text already wrapped in double quotes, as they would for a
    // shell; the opener must see the text inside them.
    Tavro::Core::CCharString argument;
    const int32_t length = Tavro::Core::CCharString::Length(document);
    if (length > 0 && document[0] == '"')
    {
        const int32_t end = length > 1 && document[length - 1] == '"' ? length - 1 : length;
        argument.AppendChars(document + 1, end - 1);
    }
    else
    {
        argument = document;
    }
    if (argument.GetString()[0] == '-')
        argument.Insert("./", 0);
    return Platform::Foundation::OpenWithDefaultApplication(argument.GetString()) == 0;
}

} // namespace Tavro::System
