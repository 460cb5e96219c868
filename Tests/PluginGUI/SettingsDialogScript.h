#pragma once

// The user of a settings dialog that runs modally: on the first turn of the modal loop the
// script finds the dialog in the application's modal window, notes its title and its tabs,
// and does what the test says (click Ok, press Escape, ...). A loop still running a few turns
// later is stopped by the script and reported, so that a dialog that does not close fails
// instead of hanging. Main thread.

#include "Tavro/Audio/Plugin/GUI/CPluginSettingsDialog.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Tavro/GUI/OSX/OSXWindows.h"

#include "Platform/Foundation/ObjCRuntime.h"
#include "Platform/Headless/EventInjection.h"
#include "Platform/Headless/HeadlessDriver.h"

#include <functional>
#include <string>

namespace PluginGUITest {

// An NSString's text as UTF-8 ("" for nil).
inline std::string Utf8Text(id string)
{
    const char* text = string != nullptr ? Send<const char*>(string, Platform::Foundation::Sel("UTF8String")) : nullptr;
    return text != nullptr ? text : "";
}

// The dialog's tab labels in order, the selected one in brackets: "[Skin], MIDI Input".
inline std::string TabLabels(Tavro::Audio::Plugin::CPluginSettingsDialog& dialog)
{
    using Platform::Foundation::Sel;
    id tabView = static_cast<id>(dialog.GetTabWidget().GetNativeHandle());
    if (tabView == nullptr)
        return "";
    id selected = Send<id>(tabView, Sel("selectedTabViewItem"));
    std::string text;
    for (NSInteger i = 0; i < Send<NSInteger>(tabView, Sel("numberOfTabViewItems")); ++i)
    {
        id item = Send<id, NSInteger>(tabView, Sel("tabViewItemAtIndex:"), i);
        const std::string label = Utf8Text(Send<id>(item, Sel("label")));
        text += (text.empty() ? "" : ", ") + (item == selected ? "[" + label + "]" : label);
    }
    return text;
}

// Ticks (or unticks) the skin page's "Use global skin" box, as a click does.
inline void ClickUseGlobalSkin(Tavro::Audio::Plugin::CPluginSettingsDialog& dialog)
{
    id box = static_cast<id>(dialog.GetSkinPane().GetCheckBox()->GetNativeHandle());
    Send<void, id>(box, Platform::Foundation::Sel("performClick:"), nullptr);
}

inline void PressEscape(Tavro::Audio::Plugin::CPluginSettingsDialog& dialog)
{
    Platform::Headless::InjectKey(static_cast<id>(dialog.GetNativeHandle()), u"\x1b", u"\x1b", NSEventTypeKeyDown, 0,
                                  Platform::Headless::Delivery::Now);
}

struct CDialogScript
{
    std::function<void(Tavro::Audio::Plugin::CPluginSettingsDialog&)> act;
    // What the dialog showed ("" when no settings dialog was modal).
    std::string title;
    std::string tabs;
    int turns = 0;
    bool stoppedByTheTest = false;
};

// The modal handler (Platform::Headless::SetModalHandler) running a CDialogScript.
inline void RunDialogScript(id application, int, void* context)
{
    using Platform::Foundation::Sel;
    auto* script = static_cast<CDialogScript*>(context);
    if (++script->turns == 1)
    {
        id window = Send<id>(application, Sel("modalWindow"));
        auto* dialog = dynamic_cast<Tavro::Audio::Plugin::CPluginSettingsDialog*>(
            Tavro::GUI::OSXGUIUtils::GetWindowInterface(window));
        if (dialog == nullptr)
            return;
        script->title = Utf8Text(Send<id>(window, Sel("title")));
        script->tabs = TabLabels(*dialog);
        if (script->act)
            script->act(*dialog);
    }
    else if (script->turns > 5)
    {
        script->stoppedByTheTest = true;
        Send<void>(application, Sel("stopModal"));
    }
}

// Runs command (which shows a settings dialog modally) with the script as the dialog's user;
// returns the command's answer.
template <class TCommand>
auto WithDialogScript(CDialogScript& script, TCommand command)
{
    Platform::Headless::SetModalHandler(&RunDialogScript, &script);
    const auto result = command();
    Platform::Headless::SetModalHandler(nullptr, nullptr);
    return result;
}

} // namespace PluginGUITest
