/*
 * Runs the plug-in's menu commands against the connections it is given: factory and file presets,
 * the about box, the manual and maker web pages, and the MIDI mapping defaults. Each command
 * fetches what it needs from the connections at call time and does nothing when that piece is
 * null. Commands that change plug-in state end with RecordUndoSnapshot, so the history manager,
 * when there is one, records the result. Web page addresses are derived from the product's comment
 * text, which must start with an http or https scheme.
 */
#include "Tavro/Audio/Plugin/GUI/CPluginCommands.h"

#include "Tavro/Audio/Plugin/IAudioPluginDataPath.h"
#include "Tavro/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Tavro/Audio/Plugin/IMIDIController.h"
#include "Tavro/Audio/Plugin/IPluginGUIConnections.h"
#include "Tavro/Audio/Plugin/IPreset.h"
#include "Tavro/Audio/Plugin/PresetFiles.h"
#include "Tavro/Core/CFilePath.h"
#include "Tavro/DataModel/CBool.h"
#include "Tavro/DataModel/Objects/IConstProductInfo.h"
#include "Tavro/GUI/OSX/CFileOpenDialog.h"
#include "Tavro/GUI/OSX/CFileSaveDialog.h"
#include "Tavro/GUI/OSX/GUIUtils.h"
#include "Tavro/Serialization/CXmlDataObject.h"
#include "Tavro/Serialization/IHistoryManager.h"
#include "Tavro/Serialization/ISerializable.h"
#include "Tavro/System/OSUtilities.h"

#include <tinyxml.h>

#include <cstring>
#include <memory>

namespace Tavro::Audio::Plugin {

namespace {

// The root element name, used both for the document wrapper and for the check in IsPresetDocument.
const char* const kPresetRoot = "Preset";
const char* const kPresetFileType = "Presets Files (*.preset)";
const char* const kPresetExtension = "preset";
// Shown in place of the product name when there is no product or no name.
const char* const kNoProductName = "This Plug-in";

bool IsEmpty(const char* text)
{
    return text == nullptr || text[0] == '\0';
}

// The file parses as XML and its root element is a preset's: anything else (another
// program's document, a bank of factory presets, a skin) is refused before the plug-in state
// reads a single value from it.
class CPresetDocument : public Serialization::CXmlDataObject
{
public:
    // The wrapper is created with the preset root name; the using line below exposes the parsed
    // TinyXML document.
    CPresetDocument() : CXmlDataObject(kPresetRoot, 0) {}
    using CXmlDocHolder::GetDocument;
};

bool IsPresetDocument(const char* path)
{
    CPresetDocument document;
    // A file that fails to parse is refused as not a preset.
    if (!document.LoadFile(path))
        return false;
    const TiXmlElement* root = document.GetDocument().RootElement();
    // Only the root element's name is compared; a document with no root is refused.
    return root != nullptr && root->ValueStr() == kPresetRoot;
}

// Appends "\n<label><value>" when the value is not empty.
void AppendLine(Core::CCharString& text, const char* label, const char* value)
{
    // Null and empty values add nothing, not even the newline.
    if (IsEmpty(value))
        return;
    text.Append("\n");
    text.Append(label);
    text.Append(value);
}

} // namespace

CPluginCommands::CPluginCommands(const IPluginGUIConnections& connections, GUI::IObject* owner)
    : m_connections(connections),
      m_owner(owner)
{
}

// ---- presets

void CPluginCommands::ApplyFactoryPreset(int index) const
{
    IPluginGUIConnections::CPresets* presets = m_connections.GetPresets();
    // A missing preset list, or an index outside 0 to count-1, is ignored and no snapshot is
    // recorded.
    if (presets == nullptr || index < 0 || index >= presets->GetCount())
        return;
    presets->GetAt(index).Apply();
    // Recorded after Apply, so the history holds the applied state.
    RecordUndoSnapshot();
}

void CPluginCommands::SavePresetFile() const
{
    const Serialization::ISerializable* state = m_connections.GetPluginState();
    // Without a plug-in state there is nothing to save, so no dialog opens.
    if (state == nullptr)
        return;
    GUI::Dialogs::CFileSaveDialog dialog;
    dialog.SetTitle("Save Preset As");
    dialog.AddFileType(kPresetFileType, kPresetExtension);
    dialog.SetDefaultExtension(kPresetExtension);
    char* chosen = nullptr;
    if (!dialog.Run(m_owner, &chosen))
        return;
    // The path buffer returned by the dialog is taken over and freed with delete[] when the method
    // returns.
    const std::unique_ptr<char[]> path(chosen);
    if (!Plugin::SavePresetFile(*state, path.get()))
        GUI::ShowErrorMessage(m_owner, "Could not save preset file.", "Save Preset Error");
}

void CPluginCommands::LoadPresetFile() const
{
    Serialization::ISerializable* state = m_connections.GetPluginState();
    if (state == nullptr)
        return;
    GUI::Dialogs::CFileOpenDialog dialog;
    dialog.SetTitle("Load Preset");
    dialog.AddFileType(kPresetFileType, kPresetExtension);
    char* chosen = nullptr;
    if (!dialog.Run(m_owner, &chosen))
        return;
    const std::unique_ptr<char[]> path(chosen);
    // The root check runs first, so a file with another root never reaches LoadPresetFile; either
    // failure shows the same message.
    if (!IsPresetDocument(path.get()) || !Plugin::LoadPresetFile(*state, path.get()))
        GUI::ShowErrorMessage(m_owner, "Could not load preset file. Invalid preset file.", "Load Preset Error");
    RecordUndoSnapshot();
}

// ---- about box, manual and web pages

void CPluginCommands::ShowAbout(const CSkinDescription& skin) const
{
    const DataModel::Objects::IConstProductInfo* product = m_connections.GetProductInfo();
    // Both the title and the text accept a null product.
    GUI::ShowInfoMessage(m_owner, GetAboutText(product, skin).GetString(), GetAboutTitle(product).GetString());
}

Core::CCharString CPluginCommands::GetAboutTitle(const DataModel::Objects::IConstProductInfo* product)
{
    Core::CCharString title("About ");
    // A product with a null name gets the same fallback as a missing product: "About This
    // Plug-in".
    title.Append(product != nullptr && product->GetName() != nullptr ? product->GetName() : kNoProductName);
    return title;
}

Core::CCharString CPluginCommands::GetAboutText(const DataModel::Objects::IConstProductInfo* product,
                                                const CSkinDescription& skin)
{
    Core::CCharString text;
    if (product != nullptr)
    {
        // A null name or version is printed as empty text, leaving " (v)" with nothing inside.
        text.Append(product->GetName() != nullptr ? product->GetName() : "");
        text.Append(" (v");
        text.Append(product->GetVersion() != nullptr ? product->GetVersion() : "");
        text.Append(")");
    }
    else
        text.Append(kNoProductName);
    text.Append("\nby Ferrow Audio");
    // The host is appended in parentheses only when the comment yields one.
    const Core::CCharString host = GetMakerHost(product);
    if (host.GetLength() > 0)
    {
        text.Append(" (");
        text.Append(host);
        text.Append(")");
    }
    text.Append("\n");
    // Skin lines appear only for non-empty fields; the engine version line is always written.
    AppendLine(text, "Skin: ", skin.name);
    AppendLine(text, "Skin design: ", skin.author);
    AppendLine(text, "Skin comment: ", skin.comment);
    AppendLine(text, "Skin requires engine version: ", skin.requiredVersion);
    text.Append("\nSkinning engine version: ");
    text.Append(skin.engineVersion != nullptr ? skin.engineVersion : "");
    text.Append("\n");
    text.Append("\nThis software uses the Xercesc XML parser under the Apache licence,");
    text.Append("\navailable at ");
    text.Append(kLicenceAddress);
    return text;
}

Core::CCharString CPluginCommands::GetMakerHost(const DataModel::Objects::IConstProductInfo* product)
{
    // With an empty path, GetMakerPage yields the scheme and host, so the host is the text after
    // "://". An empty page has no "://", so the host stays empty.
    const Core::CCharString root = GetMakerPage(product, "");
    Core::CCharString host;
    const int32_t begin = root.FindString("://");
    if (begin >= 0)
        host.AssignSubString(root, begin + 3, root.GetLength());
    return host;
}

Core::CCharString CPluginCommands::GetUpdatesPageAddress(const DataModel::Objects::IConstProductInfo* product)
{
    return GetMakerPage(product, "/?plugin");
}

Core::CCharString CPluginCommands::GetSkinsPageAddress(const DataModel::Objects::IConstProductInfo* product)
{
    return GetMakerPage(product, "/Skins/?plugin");
}

Core::CCharString CPluginCommands::GetMakerPage(const DataModel::Objects::IConstProductInfo* product, const char* path)
{
    Core::CCharString page;
    if (product == nullptr || product->GetComment() == nullptr)
        return page;
    const Core::CCharString site(product->GetComment());
    int32_t hostBegin = -1;
    for (const char* scheme : {"https://", "http://"})
    {
        if (std::strncmp(site.GetString(), scheme, std::strlen(scheme)) == 0)
            hostBegin = static_cast<int32_t>(std::strlen(scheme));
    }
    if (hostBegin < 0)
        return page;
    // The host ends at the first '/' after the scheme, or at the end of the text.
    int32_t hostEnd = site.Find('/', hostBegin);
    if (hostEnd < 0)
        hostEnd = site.GetLength();
    // A comment that is only a scheme has no host and yields an empty page.
    if (hostEnd == hostBegin)
        return page;
    // Keeps the scheme and host, drops any path the comment had, then appends path. For example, a
    // 30-character comment whose first '/' after the scheme is at 20 becomes its first 20
    // characters plus path.
    page.AssignLeft(site, hostEnd);
    page.Append(path);
    return page;
}

void CPluginCommands::OpenManual() const
{
    const IAudioPluginDataPath* paths = m_connections.GetDataPath();
    // The manual is opened without checking that the file exists; HasManual is the separate check.
    if (paths != nullptr)
        System::OpenDocument(paths->GetManualFilePath());
}

void CPluginCommands::OpenUpdatesPage() const
{
    const Core::CCharString page = GetUpdatesPageAddress(m_connections.GetProductInfo());
    // An empty page (no product, no comment, or no http or https scheme) opens nothing.
    if (page.GetLength() > 0)
        System::OpenDocument(page.GetString());
}

void CPluginCommands::OpenSkinsPage() const
{
    const Core::CCharString page = GetSkinsPageAddress(m_connections.GetProductInfo());
    if (page.GetLength() > 0)
        System::OpenDocument(page.GetString());
}

bool CPluginCommands::HasManual() const
{
    const IAudioPluginDataPath* paths = m_connections.GetDataPath();
    // The manual counts as present only if the data path is known and the file exists.
    return paths != nullptr && Core::CFilePath::Exists(paths->GetManualFilePath());
}

// ---- MIDI settings

void CPluginCommands::ResetPresetMIDISettings() const
{
    IMIDIController* midi = m_connections.GetMIDIController();
    const IAudioPluginDefaultSettings* global = m_connections.GetGlobalSettings();
    // Both the controller and the global settings are needed; the controller's input and output
    // mappings are passed to the global settings' getters.
    if (midi != nullptr && global != nullptr)
    {
        global->GetInputCCSettings(midi->GetInputCCSettings());
        global->GetOutputCCSettings(midi->GetOutputCCSettings());
    }
    // The use-default flags are set even when the mappings were not reset; each missing flag is
    // skipped.
    if (DataModel::CBool* flag = m_connections.GetMIDIInputUseDefaults())
        flag->SetValue(true);
    if (DataModel::CBool* flag = m_connections.GetMIDIOutputUseDefaults())
        flag->SetValue(true);
    RecordUndoSnapshot();
}

void CPluginCommands::OnMIDISettingEdited(bool output, bool captured) const
{
    // An edit with captured false changes nothing; otherwise the output or input flag is cleared,
    // so that page no longer uses the defaults.
    if (!captured)
        return;
    DataModel::CBool* flag =
        output ? m_connections.GetMIDIOutputUseDefaults() : m_connections.GetMIDIInputUseDefaults();
    if (flag != nullptr)
        flag->SetValue(false);
}

void CPluginCommands::RecordUndoSnapshot() const
{
    // Without a history manager nothing is recorded.
    if (Serialization::IHistoryManager* history = m_connections.GetHistory())
        history->Record();
}

} // namespace Tavro::Audio::Plugin
