/*
 * Records, in firing order, which of a viewer's five events fired, by attaching one named
 * recording listener per event, all writing to one shared log that tests read as a joined string.
 * The constructor registers each listener by address and the destructor detaches the same
 * addresses, so the viewer must outlive this object. Copying is deleted because a copy's listeners
 * would sit at new addresses that the viewer never registered.
 */
#pragma once

// The events of a curve or surface viewer recorded in one log, by name: "zoom", "mapping",
// "changed", "begin", "end".

#include "Support/RecordingListener.h"
#include "Tavro/Core/IEventProvider.h"

namespace Tavro::Tests {

template <class TViewer>
class TViewerEventLog
{
public:
    explicit TViewerEventLog(const TViewer& viewer)
        : m_viewer(viewer),
          m_zoom("zoom", &m_log),
          m_mapping("mapping", &m_log),
          m_changed("changed", &m_log),
          m_begin("begin", &m_log),
          m_end("end", &m_log)
    {
        m_viewer.GetZoomChangedEvent().AddListener(&m_zoom);
        m_viewer.GetMappingChangedEvent().AddListener(&m_mapping);
        m_viewer.GetChangedEvent().AddListener(&m_changed);
        m_viewer.GetCaptureBeginEvent().AddListener(&m_begin);
        m_viewer.GetCaptureEndEvent().AddListener(&m_end);
    }

    // Detaches in the same order the constructor attached, so no listener is left registered once
    // its member is destroyed.
    ~TViewerEventLog()
    {
        m_viewer.GetZoomChangedEvent().DetachListener(&m_zoom);
        m_viewer.GetMappingChangedEvent().DetachListener(&m_mapping);
        m_viewer.GetChangedEvent().DetachListener(&m_changed);
        m_viewer.GetCaptureBeginEvent().DetachListener(&m_begin);
        m_viewer.GetCaptureEndEvent().DetachListener(&m_end);
    }

    TViewerEventLog(const TViewerEventLog&) = delete;
    TViewerEventLog& operator=(const TViewerEventLog&) = delete;

    std::string Joined() const { return m_log.Joined(); }
    void Clear() { m_log.Clear(); }

private:
    // Held by reference only; the destructor calls back into it.
    const TViewer& m_viewer;
    // Declared before the listeners, so it exists when their constructors take its address and
    // outlives them on destruction.
    CEventLog m_log;
    CRecordingListener m_zoom;
    CRecordingListener m_mapping;
    CRecordingListener m_changed;
    CRecordingListener m_begin;
    CRecordingListener m_end;
};

} // namespace Tavro::Tests
