// The plug-in menu and its commands of CAudioPluginSkinGUI: the menu's actions and the MIDI
// settings' edit notices. The menu, the preset dialogs, the about box and the settings
// dialog are not built yet: until they are, each of these does nothing.

#include "Tavro/Audio/Plugin/GUI/CAudioPluginSkinGUI.h"

namespace Tavro::Audio::Plugin {

void CAudioPluginSkinGUI::OpenMenu()
{
}

void CAudioPluginSkinGUI::LoadPresetFile()
{
}

void CAudioPluginSkinGUI::SavePresetFile()
{
}

void CAudioPluginSkinGUI::ShowAbout()
{
}

void CAudioPluginSkinGUI::OpenManual()
{
}

void CAudioPluginSkinGUI::OpenUpdatesPage()
{
}

void CAudioPluginSkinGUI::ResetPresetMIDISettings()
{
}

void CAudioPluginSkinGUI::OnMIDIInputSettingEdited()
{
}

void CAudioPluginSkinGUI::OnMIDIOutputSettingEdited()
{
}

} // namespace Tavro::Audio::Plugin
