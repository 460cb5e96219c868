#pragma once

namespace Tavro::System {

// The user's preferences folder: the first of the user's Library folders with "Preferences"
// appended, as a new[] string that the caller frees with delete[]. out is set to null first
// and stays null when the system lists no Library folder. The folder is not created.
// Any thread.
void GetPreferencesFolder(char*& out);

// Opens a document path or a web address with the default application and waits for the
// opener to finish; true when it reports success (exit status 0). The text goes to the
// opener as one argument and is never read by a shell: a text that arrives already wrapped
// in double quotes is unwrapped, and one that begins with "-" is passed as "./-..." so it
// cannot read as an option. False for null. Any thread; blocks.
bool OpenDocument(const char* document);

} // namespace Tavro::System
