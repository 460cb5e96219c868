#pragma once

#include "Tavro/Audio/Plugin/CGUIConnections.h"
#include "Tavro/Audio/Plugin/IPluginGUI.h"
#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/Core/TConstCommand.h"
#include "Tavro/DataModel/Objects/TActionWrapper.h"
#include "Tavro/DataModel/Objects/TConstAsyncActionWrapper.h"
#include "Tavro/GUI/OSX/CIsolationWidget.h"
#include "Tavro/GUI/OSX/COSXThreadInvoker.h"
#include "Tavro/SkinEngine/UI/CGUISkinWindow.h"
#include "Tavro/System/CCriticalSection.h"

#include <utility>
#include <vector>

namespace Tavro::DataModel::Objects {
class IConstAction;
}
namespace Tavro::Serialization {
class IHistoryManager;
}
namespace Tavro::SkinEngine {
class ISkinModel;
class ISkinModelExposure;
} // namespace Tavro::SkinEngine

namespace Tavro::Audio::Plugin {

// The user-interface object of one plug-in instance, the only IPluginGUI of the deliverables.
// It owns one skin window inside one isolation widget (the native view it puts into the
// host's view), chooses and loads the skin with its fallbacks (the preset's own skin, the
// global skin, the factory skin "Skins/default.xml" of the data folder), publishes the
// plug-in's objects and named actions to each skin it loads, and writes and reads its state
// as the "GUI" object of the plug-in state:
//
//   useDefault  bool    the preset shows the global skin
//   skinFile    string  the preset's own skin, relative to the data folder when inside it
//                       (only when useDefault is false)
//   version, state      the skin window's own state (the skin model's persistent values)
//
// Reading a state changes only what it holds: a missing key keeps the current value, an
// empty object changes nothing.
//
// Threads: the GUI thread (the host's main thread, the thread that constructs the object) for
// everything but Serialize and DeSerialize, which any thread may call: they run on the GUI
// thread while the skin window has a native view, on the calling thread otherwise. A
// recursive lock serialises SetConnections, Open, Close, the skin loads and the state; it is
// never held while a thread waits for the GUI thread. Commands posted to the GUI thread are
// cancelled when the skin window's view goes (the actions, the size notice) or when the
// object goes (state hops, skin reloads), so the object outlives them all.
class CAudioPluginSkinGUI : public IPluginGUI
{
public:
    // ---- construction (GUI thread)

    // No connections, no native view, the global skin to be shown; the data folder is the
    // loaded plug-in's.
    CAudioPluginSkinGUI();
    CAudioPluginSkinGUI(const CAudioPluginSkinGUI&) = delete;
    CAudioPluginSkinGUI& operator=(const CAudioPluginSkinGUI&) = delete;
    // Stops listening, destroys the native views and disconnects.
    ~CAudioPluginSkinGUI() override;

    // ---- IPluginGUI (GUI thread)

    // Nothing.
    void OnIdle() override;
    // Undoes the previous connections (views destroyed, Undo and Redo deleted), then keeps a
    // copy of these (null: none), creates Undo and Redo over the history, listens to the
    // plug-in model's state events and takes the global skin file as the skin path.
    void SetConnections(IPluginGUIConnections* connections) override;
    // False, changing nothing, for a null parent (and false for a parent that is no view,
    // which gets nothing). The first time (and after Close): the
    // isolation widget is created hidden at (0, 0) in the parent and the skin is loaded with
    // its fallbacks; true whether or not a skin loaded. Later: the existing views only move
    // into the new parent.
    bool Open(void* parentView) override;
    // Destroys the native views; skin path and flags stay for the next Open.
    void Close() override;
    // Shows or hides the isolation widget when the skin window's effective visibility (the
    // isolation widget's own, while no skin is loaded) differs.
    void SetVisible(bool visible) override;
    // The isolation widget at (left, top); it and the skin window get the rectangle's size.
    // Each side is bounded to 0..16384 pixels and a reversed rectangle gives an empty size.
    void SetBounds(int left, int top, int right, int bottom) override;
    void Redraw() override;
    Core::C2DSize GetSize() const override;
    // Always "".
    const char* GetName() const override;
    // The isolation widget's native view; null while it has none.
    void* GetNativeView() const override;
    // Fired on the GUI thread after the skin window's size changed while open.
    Core::IEventProvider& GetSizeChangedEvent() override { return m_sizeChangedEvent; }
    // Fired after a persistent value of the skin or the plug-in models changed.
    Core::IEventProvider& GetStateChangedEvent() override { return m_stateChangedEvent; }
    float GetOpacity() const override;
    Core::IEventProvider& GetOpacityChangedEvent() override;

    // ---- state (any thread; both answer true)

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    // The work of the two above, on the thread that owns the views (see the class comment).
    // Reading reloads the skin (without fallback) when the GUI is open and the skin to show
    // changed; a skin that fails then leaves the window empty until the next Open.
    virtual bool SerializeGUIState(Serialization::IWriteDataStream& stream) const;
    virtual bool DeSerializeGUIState(const Serialization::IReadDataStream& stream);

    // ---- skin selection and loading (GUI thread)

    // Unloads the current skin and loads the skin path into the skin window with the
    // plug-in's objects and the named actions the skin declares. True when it loaded without
    // errors; after a failure the window stays empty.
    bool LoadSkin();
    // Loads the skin to show, falling back to the file chooser, the global skin and the
    // factory skin, with a message box at each step. A skin that loads while the global skin
    // is shown becomes the global skin file, and "global.pref" is saved. False only when even
    // the factory skin failed (an empty window).
    bool LoadSkinWithFallback();
    // Lets the user choose skin files until one loads (true) or the user cancels (false).
    bool ChooseSkin();
    // "Set Preset Skin...": the preset gets a skin of its own, chosen by the user; an undo
    // snapshot records the change. Cancelled, the previous skin and flag come back.
    // "Use Global Skin": the preset shows the global skin again (nothing when it does).
    // Both may be called from inside an input handler of the skin: the reload is posted to
    // the GUI thread and runs after the handler returned, never under it.
    void SetPresetSkin();
    void UseGlobalSkin();

    // ---- what the skin, the menu and the tests see (GUI thread)

    bool IsUsingGlobalSkin() const { return m_useGlobalSkin; }
    const char* GetSkinPath() const { return m_skinPath.GetString(); }
    const char* GetDataFolder() const { return m_dataFolder.GetString(); }
    SkinEngine::CGUISkinWindow& GetSkinWindow() { return m_skinWindow; }
    GUI::CIsolationWidget& GetIsolationWidget() { return m_isolationWidget; }
    // Null while no history is connected.
    DataModel::Objects::IConstAction* GetUndoAction() const { return m_undoAction; }
    DataModel::Objects::IConstAction* GetRedoAction() const { return m_redoAction; }

    // The named actions a skin may declare in its MODEL part, in registration order:
    // "OpenMenu", "DisplayAbout", "OpenManual", "OpenWebsite", "Undo", "Redo", "LoadPreset",
    // "SavePreset", "ResetPresetMIDISettings".
    using CNamedAction = std::pair<const char*, DataModel::Objects::IConstAction*>;
    using CNamedActions = std::vector<CNamedAction>;

private:
    // ---- skin selection and loading

    // Fills a skin's model before its parse: the plug-in objects, the named actions and the
    // proxies of what the plug-in models expose, each only when the exposure refers to it.
    static void CreateSkinObjects(SkinEngine::ISkinModel& model, const IPluginGUIConnections& connections,
                                  const SkinEngine::ISkinModelExposure& exposure,
                                  const std::vector<SkinEngine::ISkinModel*>& pluginModels,
                                  const CNamedActions& actions, Core::ICommand* modelStateChanged,
                                  Core::ICommand* markStateDirty, Core::ICommand* midiInputEdited,
                                  Core::ICommand* midiOutputEdited);
    // The actions of the table that the connections allow and the exposure declares.
    CNamedActions CollectNamedActions(const SkinEngine::ISkinModelExposure& exposure);
    // The global skin file, or the factory skin file; "" without global settings.
    Core::CCharString GetGlobalSkinFile() const;
    Core::CCharString GetFactorySkinFile() const;
    // When the global skin is shown and global settings are connected: stores the skin path
    // as the global skin file and saves "global.pref".
    void StoreGlobalSkin();
    void RecordUndoSnapshot();
    // The posted halves of SetPresetSkin and UseGlobalSkin.
    void RunSetPresetSkin();
    void RunUseGlobalSkin();
    // Posts the member to the GUI thread; it runs once the caller has returned to the run loop.
    void Post(void (CAudioPluginSkinGUI::*member)());

    // ---- the plug-in menu and its commands

    // The pop-up plug-in menu at the mouse; the chosen item runs before it returns.
    void OpenMenu();
    void ApplyFactoryPreset(int index);
    void LoadPresetFile();
    void SavePresetFile();
    void ShowAbout();
    void OpenManual();
    void OpenUpdatesPage();
    void OpenSkinsPage();
    // The settings dialog over the preset's or the global settings. A skin it changes is
    // reloaded once the menu has returned (posted): then the undo snapshot (and, for the
    // preset, the state-changed event) follow the reload.
    void ShowPresetSettings();
    void ShowGlobalSettings();
    void RunPresetSettingsReload();
    void RunGlobalSettingsReload();
    void ResetPresetMIDISettings();
    void OnMIDIInputSettingEdited();
    void OnMIDIOutputSettingEdited();

    // ---- views and events

    bool HasOpenViews() const;
    void OnSkinWindowSizeChanged();
    void NotifySizeChanged();
    // Attaches (or detaches) the skin window's model-state and mark-dirty commands to the
    // connected plug-in model's events.
    void ListenToPluginModel(bool listen);
    // Runs the command under the lock: on the GUI thread while the skin window has a view,
    // else on the calling thread.
    void RunOnGUIThread(Core::ICommand& command) const;

    bool m_useGlobalSkin = true;
    Core::CCharString m_skinPath;
    Core::CCharString m_dataFolder;
    Core::TCommand<CAudioPluginSkinGUI> m_sizeListener;
    Core::TCommand<CAudioPluginSkinGUI> m_sizeNotifier;
    Core::CEventProvider m_sizeChangedEvent;
    Core::CEventProvider m_stateChangedEvent;
    Core::TConstCommand<Core::INotify> m_stateRelay;
    mutable SkinEngine::CGUISkinWindow m_skinWindow;
    GUI::CIsolationWidget m_isolationWidget;
    CGUIConnections m_connections;
    DataModel::Objects::TConstAsyncActionWrapper<CAudioPluginSkinGUI> m_openMenuAction;
    DataModel::Objects::TConstAsyncActionWrapper<CAudioPluginSkinGUI> m_loadPresetAction;
    DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI> m_savePresetAction;
    DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI> m_aboutAction;
    DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI> m_manualAction;
    DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI> m_updatesAction;
    DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI> m_resetMIDIAction;
    Core::TCommand<CAudioPluginSkinGUI> m_midiInputEdited;
    Core::TCommand<CAudioPluginSkinGUI> m_midiOutputEdited;
    // Owned; null while no history is connected.
    DataModel::Objects::IConstAction* m_undoAction = nullptr;
    DataModel::Objects::IConstAction* m_redoAction = nullptr;
    mutable System::CCriticalSection m_lock;
    // The constructing thread's invoker, for the state's hops and the posted reloads. Its
    // calls take the lock inside them; only the destructor cancels them, so nothing done
    // under the lock (views destroyed cancel their own invokers' calls) waits for them.
    mutable GUI::COSXThreadInvoker m_guiThread;
};

} // namespace Tavro::Audio::Plugin
