#pragma once

// Modal message boxes with one button; a null text or title shows as empty. Main thread only.

namespace Tavro::GUI::OSXGUIUtils {

// Styles: 0 warning, 1 information, 2 error.
void ShowMessageBox(const char* text, const char* title, int style);
void ShowErrorBox(const char* text, const char* title);
void ShowWarningBox(const char* text, const char* title);
void ShowInfoBox(const char* text, const char* title);

} // namespace Tavro::GUI::OSXGUIUtils
