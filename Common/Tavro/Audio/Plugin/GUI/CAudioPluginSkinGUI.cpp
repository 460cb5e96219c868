/*
 * Hosts a skinned plug-in GUI inside a native isolation widget. SetConnections wires the history
 * manager, the undo and redo actions and the model listeners. Open creates the widget's view and
 * loads the skin, and Close destroys both views. The GUI state (global or preset skin, skin path,
 * window state) is read and written on the GUI thread through RunOnGUIThread. m_lock guards the
 * connections, the views and the skin choice against the host threads that call in.
 */
#include "Tavro/Audio/Plugin/GUI/CAudioPluginSkinGUI.h"

#include "Tavro/Audio/Plugin/AudioPluginFolders.h"
#include "Tavro/Audio/Plugin/IAudioPluginModel.h"
#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/CAutoLock.h"
#include "Tavro/Core/CFilePath.h"
#include "Tavro/Core/TCallableCommand.h"
#include "Tavro/GUI/OSX/GUIUtils.h"
#include "Tavro/GUI/OSX/OSXApplication.h"
#include "Tavro/Serialization/IHistoryManager.h"
#include "Tavro/Serialization/IReadDataStream.h"
#include "Tavro/Serialization/IWriteDataStream.h"

#include <algorithm>
#include <cstdint>

namespace Tavro::Audio::Plugin {

namespace {

using CHistoryAction = DataModel::Objects::TConstAsyncActionWrapper<Serialization::IHistoryManager>;

// The largest side of the GUI, in pixels: a host's absurd rectangle never reaches a bitmap.
constexpr int64_t kMaxSide = 16384;

// Computes one side from two edges. It subtracts in 64 bits so int edges cannot overflow, then
// clamps to 0..kMaxSide: edges 10 and 5 give 0, and edges 0 and 20000 give 16384.
int32_t Side(int from, int to)
{
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t(to) - int64_t(from), 0, kMaxSide));
}

// Builds an undo or a redo action that calls Undo or Redo through the invoker, takes its
// availability from CanUndo or CanRedo, and follows the matching state-changed event. The caller
// owns the result; SetConnections deletes it.
CHistoryAction* NewHistoryAction(System::IThreadInvoker& invoker, Serialization::IHistoryManager* history, bool undo,
                                 const char* name)
{
    auto* action = undo ? new CHistoryAction(&invoker, history, &Serialization::IHistoryManager::Undo,
                                             &Serialization::IHistoryManager::CanUndo,
                                             &Serialization::IHistoryManager::GetUndoStateChangedEvent)
                        : new CHistoryAction(&invoker, history, &Serialization::IHistoryManager::Redo,
                                             &Serialization::IHistoryManager::CanRedo,
                                             &Serialization::IHistoryManager::GetRedoStateChangedEvent);
    action->GetActionInfo().SetName(name);
    return action;
}

} // namespace

// ---- construction

CAudioPluginSkinGUI::CAudioPluginSkinGUI()
    : m_sizeListener(this, &CAudioPluginSkinGUI::OnSkinWindowSizeChanged),
      m_sizeNotifier(this, &CAudioPluginSkinGUI::NotifySizeChanged),
      m_stateRelay(&m_stateChangedEvent, &Core::INotify::Notify),
      m_openMenuAction(&m_skinWindow.GetThreadInvoker(), this, &CAudioPluginSkinGUI::OpenMenu),
      m_loadPresetAction(&m_skinWindow.GetThreadInvoker(), this, &CAudioPluginSkinGUI::LoadPresetFile),
      m_savePresetAction(this, &CAudioPluginSkinGUI::SavePresetFile),
      m_aboutAction(this, &CAudioPluginSkinGUI::ShowAbout),
      m_manualAction(this, &CAudioPluginSkinGUI::OpenManual),
      m_updatesAction(this, &CAudioPluginSkinGUI::OpenUpdatesPage),
      m_resetMIDIAction(this, &CAudioPluginSkinGUI::ResetPresetMIDISettings),
      m_midiInputEdited(this, &CAudioPluginSkinGUI::OnMIDIInputSettingEdited),
      m_midiOutputEdited(this, &CAudioPluginSkinGUI::OnMIDIOutputSettingEdited),
      m_guiThread(static_cast<id>(GUI::OSXGUIUtils::GetCurrentThread()))
{
    char* folder = nullptr;
    // m_dataFolder takes over the buffer filled here. It is later used to make the skin path
    // relative when saving and absolute when loading.
    Plugin::GetDataFolder(folder);
    m_dataFolder.Adopt(folder);
    // The relay forwards every skin-window state change to this GUI's own state-changed event.
    m_skinWindow.GetStateChangedEvent().AttachListener(&m_stateRelay);
    m_skinWindow.SetMenuCommand(&m_openMenuAction);
    m_loadPresetAction.GetActionInfo().SetName("Load Preset...");
    m_savePresetAction.GetActionInfo().SetName("Save Preset...");
    m_manualAction.GetActionInfo().SetName("User Manual");
    m_updatesAction.GetActionInfo().SetName("Check for Updates");
    m_aboutAction.GetActionInfo().SetName("About");
}

CAudioPluginSkinGUI::~CAudioPluginSkinGUI()
{
    // Listeners come off the window before the native views are destroyed. SetConnections(nullptr)
    // then detaches from the model and deletes the history actions.
    m_skinWindow.GetStateChangedEvent().DetachListener(&m_stateRelay);
    m_skinWindow.GetSizeChangedEvent().DetachListener(&m_sizeListener);
    m_skinWindow.DestroyNative();
    m_isolationWidget.DestroyNative();
    SetConnections(nullptr);
}

// ---- IPluginGUI

void CAudioPluginSkinGUI::OnIdle()
{
}

void CAudioPluginSkinGUI::SetConnections(IPluginGUIConnections* connections)
{
    Core::CAutoLock lock(m_lock);
    // Teardown comes first. ListenToPluginModel reads m_connections, so it must detach from the
    // old model before the connections are replaced. The history actions point at the old history
    // manager, so they are deleted.
    ListenToPluginModel(false);
    m_skinWindow.DestroyNative();
    m_isolationWidget.DestroyNative();
    delete m_redoAction;
    m_redoAction = nullptr;
    delete m_undoAction;
    m_undoAction = nullptr;

    if (connections != nullptr)
        m_connections.Assign(*connections);
    else
        m_connections.Clear();
    // Once the new connections are in place, the window gets the new history manager (or null) and
    // listeners attach to the new model.
    Serialization::IHistoryManager* history = m_connections.GetHistory();
    m_skinWindow.SetHistoryManager(history);
    ListenToPluginModel(true);
    // Undo and redo actions exist only while there is a history manager; otherwise both stay null.
    if (history != nullptr)
    {
        m_undoAction = NewHistoryAction(m_skinWindow.GetThreadInvoker(), history, true, "Undo");
        m_redoAction = NewHistoryAction(m_skinWindow.GetThreadInvoker(), history, false, "Redo");
    }
    // A preset skin restored before the connections came stays the preset's.
    if (m_connections.GetGlobalSettings() != nullptr && (m_useGlobalSkin || m_skinPath.GetLength() == 0))
        m_skinPath = GetGlobalSkinFile();
}

bool CAudioPluginSkinGUI::Open(void* parentView)
{
    // A null parent fails before the lock is taken and changes nothing.
    if (parentView == nullptr)
        return false;
    Core::CAutoLock lock(m_lock);
    // When the views already exist, the isolation widget is only reparented and resized, so the
    // loaded skin is kept.
    if (HasOpenViews())
    {
        GUI::SetNativeParent(m_isolationWidget.GetNativeHandle(), parentView);
        m_isolationWidget.SetSize(m_skinWindow.GetSize());
        m_skinWindow.ReapplyOpacity();
        return true;
    }

    m_isolationWidget.SetPosition(Core::C2DPoint(0, 0));
    m_isolationWidget.Show(false);
    // If the custom view cannot be created, Open fails and no skin is loaded.
    if (!m_isolationWidget.CreateCustomView(parentView))
        return false;
    // Detaching before attaching leaves exactly one registration of the size listener, even when
    // an earlier Open left it attached.
    m_skinWindow.GetSizeChangedEvent().DetachListener(&m_sizeListener);
    m_skinWindow.GetSizeChangedEvent().AttachListener(&m_sizeListener);
    LoadSkinWithFallback();
    m_isolationWidget.SetSize(m_skinWindow.GetSize());
    m_isolationWidget.BringToFront();
    if (Serialization::IHistoryManager* history = m_connections.GetHistory())
        history->UpdateCurrent();
    return true;
}

void CAudioPluginSkinGUI::Close()
{
    Core::CAutoLock lock(m_lock);
    // With the size listener gone first, size changes raised while the views are destroyed no
    // longer reach the widget.
    m_skinWindow.GetSizeChangedEvent().DetachListener(&m_sizeListener);
    // The skin goes with its view here, not whenever the toolkit lets go of the child view.
    m_skinWindow.DestroyNative();
    m_isolationWidget.DestroyNative();
}

void CAudioPluginSkinGUI::SetVisible(bool visible)
{
    // Without a skin (every skin failed) the empty window still shows and hides.
    const bool shown =
        m_skinWindow.GetNativeHandle() != nullptr ? m_skinWindow.IsReallyVisible() : m_isolationWidget.IsVisible();
    // Show is called only on a change, so repeated host calls with the same flag do nothing.
    if (shown != visible)
        m_isolationWidget.Show(visible);
}

void CAudioPluginSkinGUI::SetBounds(int left, int top, int right, int bottom)
{
    // The widget and the skin window both get the clamped size; the position is used as given.
    const Core::C2DSize size(Side(left, right), Side(top, bottom));
    m_isolationWidget.SetPosition(Core::C2DPoint(left, top));
    m_isolationWidget.SetSize(size);
    m_skinWindow.SetSize(size);
}

void CAudioPluginSkinGUI::Redraw()
{
    // Invalidates the widget's whole frame.
    m_isolationWidget.UpdateRect(m_isolationWidget.GetFrame());
}

Core::C2DSize CAudioPluginSkinGUI::GetSize() const
{
    return m_skinWindow.GetSize();
}

const char* CAudioPluginSkinGUI::GetName() const
{
    return "";
}

void* CAudioPluginSkinGUI::GetNativeView() const
{
    return m_isolationWidget.GetNativeHandle();
}

float CAudioPluginSkinGUI::GetOpacity() const
{
    return m_skinWindow.GetOpacity();
}

Core::IEventProvider& CAudioPluginSkinGUI::GetOpacityChangedEvent()
{
    return m_skinWindow.GetOpacityChangedEvent();
}

// ---- state

bool CAudioPluginSkinGUI::Serialize(Serialization::IWriteDataStream& stream) const
{
    // The write runs through RunOnGUIThread, which returns only after the command has run.
    Core::TCallableCommand write([this, &stream] { SerializeGUIState(stream); });
    RunOnGUIThread(write);
    return true;
}

bool CAudioPluginSkinGUI::DeSerialize(const Serialization::IReadDataStream& stream)
{
    Core::TCallableCommand read([this, &stream] { DeSerializeGUIState(stream); });
    RunOnGUIThread(read);
    return true;
}

bool CAudioPluginSkinGUI::SerializeGUIState(Serialization::IWriteDataStream& stream) const
{
    Core::CAutoLock lock(m_lock);
    // The skin path is written only for a preset skin. It is made relative to the data folder when
    // one is known, and DeSerializeGUIState resolves it against that folder again.
    bool ok = stream.WriteBool("useDefault", m_useGlobalSkin);
    if (!m_useGlobalSkin)
    {
        Core::CFilePath path(m_skinPath.GetString());
        if (m_dataFolder.GetLength() > 0)
            path.MakeRelative(m_dataFolder.GetString());
        // Each write is attempted even after an earlier one failed; ok records whether all of them
        // succeeded.
        ok = stream.WriteString("skinFile", path.GetPath()) && ok;
    }
    return m_skinWindow.Serialize(stream) && ok;
}

bool CAudioPluginSkinGUI::DeSerializeGUIState(const Serialization::IReadDataStream& stream)
{
    Core::CAutoLock lock(m_lock);
    // The previous values let the skin reload only when the choice or the path really changed.
    const Core::CCharString previousPath = m_skinPath;
    const bool previousGlobal = m_useGlobalSkin;

    bool useGlobal = m_useGlobalSkin;
    // Without a useDefault entry, neither the flag nor the path is read from the stream.
    if (stream.ReadBool("useDefault", useGlobal))
    {
        m_useGlobalSkin = useGlobal;
        char* file = nullptr;
        // An empty name names no file: the current path stays, as without one.
        if (!useGlobal && stream.ReadString("skinFile", file) && file != nullptr && file[0] != '\0')
        {
            Core::CFilePath path(file);
            path.MakeAbsolute(m_dataFolder.GetString());
            m_skinPath = path.GetPath();
        }
        // The string is freed whether or not it was used; when no string was read, file is still
        // null.
        delete[] file;
    }
    // With the global skin chosen and global settings present, the path follows the global skin
    // file and overrides any stored path.
    if (m_useGlobalSkin && m_connections.GetGlobalSettings() != nullptr)
        m_skinPath = GetGlobalSkinFile();

    // The skin is reloaded only while both views exist and something changed.
    if (HasOpenViews() && (m_useGlobalSkin != previousGlobal || m_skinPath != previousPath))
        LoadSkin();
    // The window reads its own state after any reload, so that state is applied to the skin window
    // as it stands after LoadSkin.
    m_skinWindow.DeSerialize(stream);
    return true;
}

// ---- views and events

bool CAudioPluginSkinGUI::HasOpenViews() const
{
    // Both native handles must exist. A widget whose skin window has no view counts as closed.
    return m_isolationWidget.GetNativeHandle() != nullptr && m_skinWindow.GetNativeHandle() != nullptr;
}

void CAudioPluginSkinGUI::OnSkinWindowSizeChanged()
{
    // The event is ignored while the skin window has no view.
    if (m_skinWindow.GetNativeHandle() == nullptr)
        return;
    m_isolationWidget.SetSize(m_skinWindow.GetSize());
    // The size event is raised asynchronously through the window's invoker, not from inside the
    // window's own size notification.
    m_skinWindow.GetThreadInvoker().InvokeAsync(&m_sizeNotifier, false);
}

void CAudioPluginSkinGUI::NotifySizeChanged()
{
    m_sizeChangedEvent.Notify();
}

void CAudioPluginSkinGUI::ListenToPluginModel(bool listen)
{
    IAudioPluginModel* model = m_connections.GetPluginModel();
    // Without a plug-in model there is nothing to attach or detach.
    if (model == nullptr)
        return;
    Core::ICommand& modelState = m_skinWindow.GetModelStateCommand();
    Core::ICommand& markDirty = m_skinWindow.GetMarkDirtyCommand();
    if (listen)
    {
        model->GetStateChangedEvent().AddListener(&modelState);
        model->GetNotifiedStateChangedEvent().AddListener(&markDirty);
    }
    else
    {
        model->GetStateChangedEvent().DetachListener(&modelState);
        model->GetNotifiedStateChangedEvent().DetachListener(&markDirty);
    }
}

// The lock is never held across the hop: a GUI thread that waits for it in Open, Close or
// SetConnections would otherwise wait for this thread, which waits for the GUI thread. Under
// the lock, "the window has a view" cannot change, so a state handled on this thread is
// never handled by the GUI thread at the same time. The hop goes through an invoker of our
// own, not the skin window's: that one runs its calls under a lock of its own, which view
// destruction under our lock takes too.
void CAudioPluginSkinGUI::RunOnGUIThread(Core::ICommand& command) const
{
    {
        Core::CAutoLock lock(m_lock);
        // Without a skin view, the command runs right here under the lock, and no hop to the GUI
        // thread is made.
        if (m_skinWindow.GetNativeHandle() == nullptr)
        {
            command.Execute();
            return;
        }
    }
    // The hop takes the lock itself on the GUI thread, so the command always runs with the lock
    // held.
    Core::TCallableCommand hop([this, &command] {
        Core::CAutoLock lock(m_lock);
        command.Execute();
    });
    // If the synchronous invoke fails, the hop runs on the calling thread instead and still takes
    // the lock.
    if (!m_guiThread.InvokeSync(&hop, false))
        hop.Execute();
}

} // namespace Tavro::Audio::Plugin
