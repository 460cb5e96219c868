#pragma once

// The system's colours and cursors, for portable code that knows no native type; the
// toolkit's native layer implements them (OSX/GUIUtils.cpp). Main thread only.

namespace Tavro::GUI {

// Red in bits 0-7, green in 8-15, blue in 16-23: kind 0 the text colour, kinds 1 and 2 the
// text background colour, any other kind 0.
unsigned GetSystemColor(int kind);
// The native cursor of a kind, retained for the caller.
void* GetSystemCursor(int kind);
// Always null: there are no named cursor resources here; callers report the failure.
void* LoadNamedCursor(const char* name);

} // namespace Tavro::GUI
