// The gestures on a capture object (a real parameter or string): every begin and end of
// capture in order, and whether each begin got its end. Main thread.
#pragma once

#include "Support/RecordingListener.h"
#include "Tavro/Core/IConstCapture.h"

#include <string>

namespace GUITest {

class CGestureLog
{
public:
    explicit CGestureLog(Tavro::Core::IConstCapture& capture)
        : m_capture(capture),
          m_begin("begin", &m_log),
          m_end("end", &m_log)
    {
        m_capture.GetCaptureBeginEvent().AddListener(&m_begin);
        m_capture.GetCaptureEndEvent().AddListener(&m_end);
    }
    ~CGestureLog()
    {
        m_capture.GetCaptureBeginEvent().DetachListener(&m_begin);
        m_capture.GetCaptureEndEvent().DetachListener(&m_end);
    }
    CGestureLog(const CGestureLog&) = delete;
    CGestureLog& operator=(const CGestureLog&) = delete;

    // "begin end begin ..." since the last Take; the log is emptied.
    std::string Take()
    {
        std::string text = m_log.Joined();
        m_log.Clear();
        return text;
    }
    int Begins() const { return m_begin.GetCount(); }
    int Ends() const { return m_end.GetCount(); }
    // Every begin so far has its end and nothing is captured now.
    bool IsBalanced() const { return Begins() == Ends() && !m_capture.IsCaptured(); }

private:
    Tavro::Core::IConstCapture& m_capture;
    Tavro::Tests::CEventLog m_log;
    Tavro::Tests::CRecordingListener m_begin;
    Tavro::Tests::CRecordingListener m_end;
};

} // namespace GUITest
