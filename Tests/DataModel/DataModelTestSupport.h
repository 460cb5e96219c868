#pragma once

#include <cstdint>
#include <string>

#include "Support/RecordingListener.h"
#include "Tavro/Core/IEventProvider.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/IParamValueToText.h"

namespace DataModelTest {

// The text of a formatter as a std::string; releases the formatter's array.
inline std::string Text(const Tavro::DataModel::Objects::IParamValueToText& formatter, float value)
{
    char* text = nullptr;
    formatter.ToText(&text, value);
    std::string result = text != nullptr ? text : "<null>";
    delete[] text;
    return result;
}

// A C string as a std::string, null shown as "<null>".
inline std::string Str(const char* text)
{
    return text != nullptr ? text : "<null>";
}

// A parameter with its range and first value.
class CParam : public Tavro::DataModel::Objects::CCaptureParam
{
public:
    CParam(float minValue, float maxValue, float value)
    {
        GetParamInfo().SetMinValue(minValue);
        GetParamInfo().SetMaxValue(maxValue);
        SetValue(value);
    }
};

// Records the value writes and gesture edges of a capture object, in order: "value", "begin",
// "end".
class CObserver
{
public:
    template <class T>
    explicit CObserver(T& object)
        : m_value("value", &m_log),
          m_begin("begin", &m_log),
          m_end("end", &m_log),
          m_valueEvent(&object.GetValueChangedEvent()),
          m_beginEvent(&object.GetCaptureBeginEvent()),
          m_endEvent(&object.GetCaptureEndEvent())
    {
        m_valueEvent->AddListener(&m_value);
        m_beginEvent->AddListener(&m_begin);
        m_endEvent->AddListener(&m_end);
    }
    ~CObserver()
    {
        m_valueEvent->DetachListener(&m_value);
        m_beginEvent->DetachListener(&m_begin);
        m_endEvent->DetachListener(&m_end);
    }
    CObserver(const CObserver&) = delete;
    CObserver& operator=(const CObserver&) = delete;

    std::string Log() const { return m_log.Joined(); }
    void Clear() { m_log.Clear(); }
    int32_t Writes() const { return m_value.GetCount(); }

private:
    Tavro::Tests::CEventLog m_log;
    Tavro::Tests::CRecordingListener m_value;
    Tavro::Tests::CRecordingListener m_begin;
    Tavro::Tests::CRecordingListener m_end;
    Tavro::Core::IEventProvider* m_valueEvent;
    Tavro::Core::IEventProvider* m_beginEvent;
    Tavro::Core::IEventProvider* m_endEvent;
};

} // namespace DataModelTest
