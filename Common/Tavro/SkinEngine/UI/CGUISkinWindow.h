#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/CoreUtilities/CMemMessageLog.h"
#include "Tavro/GUI/CMouseTarget.h"
#include "Tavro/GUI/CWidgetEventsTarget.h"
#include "Tavro/GUI/OSX/CCustomWidget.h"
#include "Tavro/Serialization/ISerializable.h"
#include "Tavro/SkinEngine/Language/CSkinParser.h"
#include "Tavro/SkinEngine/Model/CSkinModelState.h"
#include "Tavro/SkinEngine/UI/CGUISkinData.h"
#include "Tavro/SkinEngine/UI/CSkinUIFactory.h"
#include "Tavro/SkinEngine/UI/ISkinWindow.h"
#include "Tavro/System/CThreadInvokerSerializer.h"
#include "Tavro/System/CThreadedTimer.h"
#include "Tavro/System/CTimerSerializer.h"

namespace Tavro::Core {
class ICommand;
}
namespace Tavro::Serialization {
class IHistoryManager;
}

namespace Tavro::SkinEngine {

class ISkinModelExposure;

// The native widget a skin lives in. The plug-in GUI makes one for its whole life and
// changes skins inside it: destroying the native view stores the values of the skin model's
// persistent objects and unloads the skin; PreParseSkin learns which names the next skin
// refers to; Load creates the view again, and creating the view loads the skin (LoadSkin):
// parse, link, layout, the parse report, the stored values applied, the loaded event.
//
// The window owns everything a skin consists of: the skin record with its skin model, the
// skin parser, the UI factory, the message log all of them write to, the timers the skin
// refreshes on and the persistent values between skins ("model state"), which also go into
// the plug-in state (Serialize / DeSerialize: "version" 2 and the object "state").
//
// Timers: every timer of the skin is registered on the timer serializer, which ticks from the
// run-loop timers of the GUI thread, or, with a refresh priority (1 normal, 2 high), from the
// window's threaded timer, whose own thread only produces ticks and hands them to the GUI
// thread. Invocations the skin model queues from other threads run in batches on the
// thread-invoker serializer (50 ms, or the period the skin gives "model_thread").
//
// Notifications: a change of a persistent value posts the state-changed event to the GUI
// thread (never fired inside the model's notification); a gesture on the skin's controls
// that changed a notified persistent value records one undo snapshot at its end. A right
// click, or a left click with Control held, on the window itself runs the menu command.
//
// Opacity is the opacity of the native window the view lives in, mapped so that the window
// never becomes invisible: alpha = (220 x + 35.5) / 255. It replaces the widget's own opacity
// (the view itself stays opaque to the toolkit's opacity operations).
//
// Ownership: the window owns its background graphics; the history manager and the menu
// command are borrowed and may stay null. GUI thread only; no lock.
class CGUISkinWindow : public GUI::CCustomWidget,
                       public virtual ISkinWindow,
                       public virtual Serialization::ISerializable,
                       public GUI::CWidgetEventsTarget,
                       public GUI::CMouseTarget
{
public:
    // Everything made, nothing loaded, no native view. The window listens to the capture
    // events of its skin record for its whole life.
    CGUISkinWindow();
    // Stops listening, unloads, deletes the background, releases unused graphic resources.
    // Does not store the model state (only the destroy event does).
    ~CGUISkinWindow() override;

    CGUISkinWindow(const CGUISkinWindow&) = delete;
    CGUISkinWindow& operator=(const CGUISkinWindow&) = delete;

    // ---- loading (the plug-in GUI)

    // Stores the path, shows or hides the window and creates its native view in parent;
    // creating the view loads the skin. True when the skin loaded (the view exists).
    bool Load(GUI::IWidget& parent, const char* path, bool visible);
    // Runs only the model pass of the skin file, shows its report, clears the log. The skin
    // model's exposure (every name the skin refers to), or null when the pass failed or
    // logged an error. The next Load of the same file skips its model pass.
    ISkinModelExposure* PreParseSkin(const char* path);
    // The log the passes write to; empty between loads (every load and pre-parse clears it
    // after its report).
    const CoreUtilities::CMemMessageLog& GetMessageLog() const { return m_log; }
    // The path Load was given last ("" before).
    const char* GetSkinFilePath() const { return m_skinFilePath.GetString(); }

    // The create handler: loads the skin stored by Load into the new view. False (the
    // toolkit then destroys the view again) when the default handling refused the view, the
    // parse failed or logged an error.
    bool LoadSkin(const GUI::IWindowCreateEvent& event);
    // Stops the timers and the queued invocations, lets go of the model's events, clears the
    // skin record and, when a skin was loaded, fires the loaded event (once).
    void UnloadSkin();

    // ---- state

    // With a loaded skin the live persistent values are stored first; then "version" 2 and
    // the stored values as the object "state". True.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // "version" 2 or more: the object "state" (a missing or unreadable one empties the stored
    // values; of a partly readable one the valid items are kept). Older layouts (no
    // "version", or below 2): the values' own fields from this stream. The values are then
    // applied to the skin model without marking the state dirty. False when "version" is
    // missing (the values are still read and applied).
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    // The stored persistent values (filled by the destroy event and by Serialize).
    const CSkinModel::CState& GetModelState() const { return m_modelState; }

    // Fired on the GUI thread after a persistent value of the skin model (or of a model the
    // plug-in GUI subscribed the model-state command to) changed.
    Core::IEventProvider& GetStateChangedEvent() { return m_stateChangedEvent; }
    // The commands the plug-in GUI also subscribes to events of its own models: the first
    // posts the state-changed event, the second marks the current gesture as one to record.
    Core::ICommand& GetModelStateCommand() { return m_modelStateCommand; }
    Core::ICommand& GetMarkDirtyCommand() { return m_markDirtyCommand; }
    // What the two commands run.
    void OnModelStateChanged();
    void MarkStateDirty();

    // ---- texts of the skin (never null; "" when unset), shown by the about box

    void SetAuthor(const char* author) override;
    void SetComment(const char* comment) override;
    void SetName(const char* name) override;
    void SetLanguageVersion(const char* version) override;
    void SetSupportedLanguageVersion(const char* version) override;
    const char* GetAuthor() const { return m_author.GetString(); }
    const char* GetComment() const { return m_comment.GetString(); }
    const char* GetName() const { return m_name.GetString(); }
    const char* GetLanguageVersion() const { return m_languageVersion.GetString(); }
    const char* GetSupportedLanguageVersion() const { return m_supportedLanguageVersion.GetString(); }

    // ---- ISkinWindow

    ISkinUI* GetSkinUI() override { return &m_skinData; }
    GUI::IWidget& GetWindowWidget() override { return *this; }
    void SetShowInfo(bool show) override { m_showInfo = show; }
    void SetShowWarnings(bool show) override { m_showWarnings = show; }
    // Whether a load shows its parse report at all (on by default).
    void SetShowReport(bool show) { m_showReport = show; }
    // 1 normal, 2 high: the skin's timers tick from the threaded timer; anything else: from
    // the GUI run loop. The threaded timer runs only while a skin with a priority other than
    // 0 is loaded.
    void SetRefreshPriority(int priority) override;
    // Replaces (and owns) the graphics that paints the window, sized to the window. Null is
    // refused (the current graphics stays).
    void SetBackground(Graphics::I2DGraphics* background) override;
    // Stores the opacity; with a native window sets its alpha (see the class comment) and,
    // when the value changed, fires the opacity-changed event. Not clamped.
    void SetOpacity(float opacity) override;
    // 1 when the native window is fully opaque, else the stored opacity.
    float GetOpacity() const override;
    Core::IEventProvider& GetOpacityChangedEvent() const override { return m_opacityChangedEvent; }
    // SetOpacity with the stored value.
    void ReapplyOpacity();
    bool IsLoaded() const override { return m_loaded; }
    Core::IEventProvider& GetLoadedEvent() override { return m_loadedEvent; }

    // ---- what the plug-in GUI lends (both may stay null)

    // Records one undo snapshot at the end of a gesture that changed a notified value.
    void SetHistoryManager(Serialization::IHistoryManager* history) { m_historyManager = history; }
    Serialization::IHistoryManager* GetHistoryManager() const { return m_historyManager; }
    // Run on a right click, or a left click with Control, on the window itself.
    void SetMenuCommand(Core::ICommand* command) { m_menuCommand = command; }
    Core::ICommand* GetMenuCommand() const { return m_menuCommand; }
    // Further elements the skins may use, registered on the window's element handler and on
    // those of its collection items from the next load on (not owned; it must outlive the
    // window's skins). Null: none.
    void SetElementExtension(CSkinUIElementsHandler::IElementExtension* extension)
    {
        m_factory.GetHandler().SetElementExtension(extension);
    }

    // ---- the widget's faces

    // The background graphics (null before SetBackground).
    Graphics::I2DGraphics* GetGraphics() override { return m_graphics.get(); }
    GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }
    GUI::IMouseTarget& GetMouseTarget() override { return *this; }

    // ---- events target

    // LoadSkin.
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    // Stores the live persistent values when a skin was loaded (a failed load keeps the
    // values stored before), then the default handling, then UnloadSkin.
    void OnDestroy(const GUI::IEvent& event) override;
    // The moved-into-a-window notice: OnMovedIntoWindow.
    bool OnClose(const GUI::IEvent& event) override;
    // The default handling, then the stored opacity applied to the new native window.
    void OnMovedIntoWindow(const GUI::IEvent& event);
    // The default handling, then the background takes the new size.
    void OnSize(const GUI::ISizeEvent& event) override;

    // ---- mouse target (other mouse events go to the default target)

    // Runs the menu command when set.
    void OnRightClick(const GUI::IMouseEvent& event) override;
    // Runs the menu command when Control is held and the command is set; otherwise nothing
    // (the click is not passed on).
    void OnLeftClick(const GUI::IMouseEvent& event) override;

private:
    void ClearStateDirty();
    void OnCaptureEnd();
    void NotifyStateChanged();
    // Shows the report of the last pass when the report is on.
    void ShowReport();
    CSkinModel& Model() { return m_skinData.GetSkinModel(); }

    CoreUtilities::CMemMessageLog m_log;
    std::unique_ptr<Graphics::I2DGraphics> m_graphics;
    Core::TCommand<CGUISkinWindow> m_modelStateCommand{this, &CGUISkinWindow::OnModelStateChanged};
    Core::TCommand<CGUISkinWindow> m_markDirtyCommand{this, &CGUISkinWindow::MarkStateDirty};
    Core::TCommand<CGUISkinWindow> m_clearDirtyCommand{this, &CGUISkinWindow::ClearStateDirty};
    Core::TCommand<CGUISkinWindow> m_captureEndCommand{this, &CGUISkinWindow::OnCaptureEnd};
    bool m_stateDirty = false;
    Core::CCharString m_author;
    Core::CCharString m_name;
    Core::CCharString m_comment;
    Core::CCharString m_languageVersion;
    Core::CCharString m_supportedLanguageVersion;
    Core::CCharString m_skinFilePath;
    bool m_showWarnings = true;
    bool m_showInfo = false;
    bool m_showReport = true;
    bool m_loaded = false;
    Core::CEventProvider m_loadedEvent;
    Core::CEventProvider m_stateChangedEvent;
    mutable Core::CEventProvider m_opacityChangedEvent;
    System::CThreadedTimer m_threadedTimer;
    System::CTimerSerializer m_timerSerializer;
    System::CThreadInvokerSerializer m_invokerSerializer;
    CGUISkinData m_skinData;
    CSkinParser m_parser;
    CSkinUIFactory m_factory;
    float m_opacity = 1.0f;
    Serialization::IHistoryManager* m_historyManager = nullptr;
    Core::ICommand* m_menuCommand = nullptr;
    // Written by Serialize, which is const for its callers.
    mutable CSkinModel::CState m_modelState;
};

} // namespace Tavro::SkinEngine
