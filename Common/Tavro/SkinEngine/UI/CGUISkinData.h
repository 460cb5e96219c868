#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/SkinEngine/Model/CSkinModel.h"
#include "Tavro/SkinEngine/UI/ISkinUI.h"

#include <functional>
#include <memory>
#include <vector>

namespace Tavro::Core {
class IMessageLog;
}
namespace Tavro::System {
class ITimerProvider;
class IThreadInvoker;
} // namespace Tavro::System

namespace Tavro::SkinEngine {

class ISkinWidgetOpenList;

// The record of one built skin and the owner of its skin model (ISkinUI). The skin window
// embeds one and clears it at every unload; each collection item of a skin has one of its
// own, registered as a capture source of the outer record.
//
// Every list keeps insertion order; the walks that take things apart go newest first, so
// that cells go before the widgets they place and children before the containers made
// before them.
//
// Capture: the record counts the captures its sources began and did not end, per source.
// A source's end without a begin of its own is ignored; removing a source ends the captures
// it still holds, so a collection item taken down in the middle of a gesture cannot leave
// the skin captured for good. Clear forgets every source and capture without firing.
//
// GUI thread only; no lock.
class CGUISkinData : public virtual ISkinUI
{
public:
    // The skin model is made with the three arguments (none owned; the log may be null).
    CGUISkinData(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker, Core::IMessageLog* log);
    // Clear, then the events, the lists and the model.
    ~CGUISkinData() override;

    CGUISkinData(const CGUISkinData&) = delete;
    CGUISkinData& operator=(const CGUISkinData&) = delete;

    // ---- IConstCapture

    Core::IEventProvider& GetCaptureBeginEvent() const override { return m_captureBeginEvent; }
    Core::IEventProvider& GetCaptureEndEvent() const override { return m_captureEndEvent; }
    // True while at least one source holds a capture begun and not ended.
    bool IsCaptured() const override { return m_captureCount > 0; }

    // ---- building

    void AddLoadedFont(const char* path) override;
    void AddWidget(GUI::IChildCreate* widget) override;
    void AddLightWidget(GUI::ILightWidget* widget) override;
    void AddRootCell(Layout::ILayoutCell* cell) override;
    void AddTableCell(Layout::ITableLayoutRow* row) override;
    void AddDisconnectCommand(Core::ICommand* command) override;
    void AddCaptureSource(Core::IConstCapture* source) override;
    void RemoveCaptureSource(Core::IConstCapture* source) override;

    int GetRefreshPriority() const override { return m_refreshPriority; }
    void SetRefreshPriority(int priority) override { m_refreshPriority = priority; }

    ISkinModel* GetModel() override { return &m_model; }
    // The embedded model itself, for its persistent state.
    CSkinModel& GetSkinModel() { return m_model; }
    const CSkinModel& GetSkinModel() const { return m_model; }

    // Passes each recorded root cell, in insertion order, to operation (null entries skipped).
    void ForEachRootCell(const std::function<void(Layout::ILayoutCell&)>& operation) const;
    // Cancels the queued opening of every recorded widget, in insertion order: one
    // RemoveOpenListItem per entry of the widget list, keyed by the widget. A collection item
    // calls it before it is destroyed, so no open runs on a widget that is gone.
    void CancelWidgetOpens(ISkinWidgetOpenList& openList) const;

    // ---- taking apart

    void Disconnect() override;
    // Forgets the capture sources (no end fires), Disconnect, clears the model, removes the
    // table rows and deletes cells, widgets and light widgets, then unloads the fonts. The
    // record can be filled again afterwards.
    void Clear();

private:
    // One entry of the capture-source list: its two listeners and the captures the source
    // began and did not end yet.
    class CCaptureSourceEntry
    {
    public:
        CCaptureSourceEntry(CGUISkinData& owner, Core::IConstCapture& source);
        // Stops listening to the source.
        ~CCaptureSourceEntry();
        CCaptureSourceEntry(const CCaptureSourceEntry&) = delete;
        CCaptureSourceEntry& operator=(const CCaptureSourceEntry&) = delete;

        Core::IConstCapture& GetSource() const { return m_source; }
        // Captures begun and not ended; given back when the entry goes.
        int TakeOpenCaptures();

    private:
        void OnBegin();
        void OnEnd();

        CGUISkinData& m_owner;
        Core::IConstCapture& m_source;
        Core::TCommand<CCaptureSourceEntry> m_beginCommand;
        Core::TCommand<CCaptureSourceEntry> m_endCommand;
        int m_openCaptures = 0;
    };

    void OnSourceCaptureBegin();
    void OnSourceCaptureEnd(int ended);

    CSkinModel m_model;
    int m_refreshPriority = 0;
    std::vector<GUI::IChildCreate*> m_widgets;
    std::vector<GUI::ILightWidget*> m_lightWidgets;
    std::vector<Layout::ILayoutCell*> m_rootCells;
    std::vector<Layout::ITableLayoutRow*> m_tableRows;
    std::vector<Core::CCharString> m_fonts;
    std::vector<std::unique_ptr<CCaptureSourceEntry>> m_captureSources;
    std::vector<Core::ICommand*> m_disconnectCommands;
    int m_captureCount = 0;
    mutable Core::CEventProvider m_captureBeginEvent;
    mutable Core::CEventProvider m_captureEndEvent;
};

} // namespace Tavro::SkinEngine
