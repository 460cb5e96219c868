#pragma once

// Fixtures of the plug-in GUI tests: the flanger's ten input parameters ("Bypass" and the
// filter's nine) as clamping captures, a MIDI controller with one mapping per input, and
// connections over them; a skin model on a manual timer; a queueing invoker for the owner
// thread of the thread-marshalling proxies.

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "PluginsFilters/CFlanger.h"
#include "Support/ManualTimerProvider.h"
#include "Tavro/Audio/Plugin/CGUIConnections.h"
#include "Tavro/Audio/Plugin/CMIDIController.h"
#include "Tavro/Audio/Plugin/IPluginGUIConnections.h"
#include "Tavro/CoreUtilities/CMemMessageLog.h"
#include "Tavro/DataModel/Objects/CCaptureParam.h"
#include "Tavro/DataModel/Objects/CEnumToText.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/SkinEngine/Model/CSkinModel.h"
#include "Tavro/SkinEngine/Model/CSkinModelExposure.h"
#include "Tavro/System/IThreadInvoker.h"

namespace Tavro::Tests {

// The host's input parameters of a flanger instance, each on its default.
class CFlangerParams : public Audio::Plugin::IPluginGUIConnections::CInputParams
{
public:
    CFlangerParams()
    {
        Add(DataModel::Objects::CParamInfo(0, "Bypass", "", "", new DataModel::Objects::CEnumToText("Off;On", 0), true,
                                           0.0f, 1.0f, 0.0f));
        PluginsFilters::CFlanger flanger;
        for (int32_t i = 0; i < flanger.GetParamInfos().GetCount(); ++i)
            Add(flanger.GetParamInfos().GetAt(i));
    }
    int32_t GetCount() const override { return static_cast<int32_t>(m_params.size()); }
    const Audio::Plugin::IPluginGUIConnections::CInputParam& GetAt(int32_t index) const override
    {
        return *m_params[index];
    }
    Audio::Plugin::IPluginGUIConnections::CInputParam& GetAt(int32_t index) override { return *m_params[index]; }
    DataModel::Objects::CCaptureParam& Param(int32_t index) { return *m_params[index]; }

private:
    void Add(const DataModel::Objects::IConstParamInfo& info)
    {
        auto param = std::make_unique<DataModel::Objects::CCaptureParam>();
        param->GetParamInfo().CopyFrom(info);
        param->SetValue(info.GetDefaultValue());
        m_params.push_back(std::move(param));
    }
    std::vector<std::unique_ptr<DataModel::Objects::CCaptureParam>> m_params;
};

// Connections of a flanger instance: ten inputs and a MIDI controller (or none).
struct CFlangerConnections
{
    explicit CFlangerConnections(bool withMIDI = true)
    {
        connections.SetInputParams(&params);
        if (withMIDI)
            connections.SetMIDIController(&midi);
    }
    CFlangerParams params;
    Audio::Plugin::CMIDIController midi{10, 0};
    Audio::Plugin::CGUIConnections connections;
};

// A skin model on a manual timer, with its log; the filter is the skin's exposure.
struct CTestModel
{
    explicit CTestModel(System::IThreadInvoker* invoker = nullptr) : model(&timers, invoker, &log) {}
    Testing::ManualTimerProvider timers;
    CoreUtilities::CMemMessageLog log;
    SkinEngine::CSkinModel model;
};

// A filter that refers to exactly the given ids (or patterns).
inline std::unique_ptr<SkinEngine::CSkinModelExposure> Filter(const std::vector<std::string>& ids)
{
    auto filter = std::make_unique<SkinEngine::CSkinModelExposure>();
    for (const std::string& id : ids)
        filter->Expose(id.c_str());
    return filter;
}

// The invoker of an owner thread whose queue runs when the test says so (one "tick"):
// InvokeAsync queues from any thread; InvokeSync runs at once (it is only called on the owner
// thread here); RunQueued runs what was queued, in order, on the calling thread.
class CQueueInvoker : public System::IThreadInvoker
{
public:
    ~CQueueInvoker() override { Clear(); }
    bool InvokeSync(Core::ICommand* command, bool owned) override
    {
        command->Execute();
        if (owned)
            delete command;
        return true;
    }
    bool InvokeAsync(Core::ICommand* command, bool owned) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back({command, owned});
        return true;
    }
    // Returns how many commands ran.
    int RunQueued()
    {
        std::deque<SEntry> queue;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            queue.swap(m_queue);
        }
        for (const SEntry& entry : queue)
        {
            entry.command->Execute();
            if (entry.owned)
                delete entry.command;
        }
        return static_cast<int>(queue.size());
    }
    // Drops the queue unrun, as a skin window does when it unloads.
    void Clear()
    {
        std::deque<SEntry> queue;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            queue.swap(m_queue);
        }
        for (const SEntry& entry : queue)
            if (entry.owned)
                delete entry.command;
    }
    size_t QueuedCount()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_queue.size();
    }

private:
    struct SEntry
    {
        Core::ICommand* command;
        bool owned;
    };
    std::mutex m_mutex;
    std::deque<SEntry> m_queue;
};

} // namespace Tavro::Tests

#include "Tavro/Runtime/IDynamicObject.h"
#include "Tavro/SkinEngine/Language/ISkinDynamicObjectsDictionary.h"

namespace Tavro::Tests {

// The face T of the object registered under id, or null.
template <class T>
T* Face(SkinEngine::ISkinModel& model, const char* id)
{
    Runtime::IDynamicObject* object = model.GetObjects().Find(id);
    return object == nullptr ? nullptr : static_cast<T*>(object->GetObject(T::GUID));
}

// Every id of the model's objects dictionary, sorted.
std::vector<std::string> ObjectIds(const SkinEngine::ISkinModel& model);

} // namespace Tavro::Tests

#include <cmath>

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/DataModel/TICaptureObject.h"
#include "Tavro/Math/IFunction.h"

namespace Tavro::Tests {

// A parameter source for the thread-marshalling proxies: 0 to 10, clamping. It counts the
// edits it receives; when quiet, it fires only when the stored value really changes (a
// request beyond a bound it already sits on then announces nothing); Report sets a value it
// reports (even NaN) and announces it.
class CSourceParam : public virtual SkinEngine::SkinModelTypes::IParamObject
{
public:
    CSourceParam() : m_info(2, "level", "dB", "", nullptr, true, 0.0f, 10.0f, 0.0f) {}
    Core::IEventProvider& GetValueChangedEvent() const override { return m_changed; }
    float GetValue() const override { return m_value; }
    const DataModel::IConstObjectInfo& GetObjectInfo() const override { return m_info; }
    const DataModel::Objects::IConstParamInfo& GetInfo() const override { return m_info; }
    Core::IEventProvider& GetCaptureBeginEvent() const override { return m_begin; }
    Core::IEventProvider& GetCaptureEndEvent() const override { return m_end; }
    bool IsCaptured() const override { return m_captured; }
    void SetValue(float value) override
    {
        ++setCount;
        const float clamped = std::fmin(std::fmax(value, 0.0f), 10.0f);
        if (quiet && clamped == m_value)
            return;
        m_value = clamped;
        m_changed.Notify();
    }
    void BeginCapture() override
    {
        ++beginCount;
        if (!m_captured)
        {
            m_captured = true;
            m_begin.Notify();
        }
    }
    void EndCapture() override
    {
        if (m_captured)
        {
            m_captured = false;
            m_end.Notify();
        }
    }
    void Report(float value)
    {
        m_value = value;
        m_changed.Notify();
    }

    int setCount = 0;
    int beginCount = 0;
    bool quiet = false;

private:
    DataModel::Objects::CParamInfo m_info;
    float m_value = 0.0f;
    bool m_captured = false;
    mutable Core::CEventProvider m_changed;
    mutable Core::CEventProvider m_begin;
    mutable Core::CEventProvider m_end;
};

// What an event record keeps of a value: the float, the text, a curve's value at 0.
inline float SeenValue(float value)
{
    return value;
}
inline std::string SeenValue(const char* text)
{
    return text == nullptr ? "<null>" : text;
}
inline float SeenValue(const Math::IFunction& function)
{
    return function.Evaluate(0.0f);
}

// Counts the value-changed, capture-begin and capture-end events of a capture object and
// records the values seen at each value-changed event.
template <class TObject, class TValue>
class CProxyEvents
{
public:
    explicit CProxyEvents(TObject& object)
        : m_object(object),
          m_value(this, &CProxyEvents::OnValue),
          m_begin(this, &CProxyEvents::OnBegin),
          m_end(this, &CProxyEvents::OnEnd)
    {
        object.GetValueChangedEvent().AddListener(&m_value);
        object.GetCaptureBeginEvent().AddListener(&m_begin);
        object.GetCaptureEndEvent().AddListener(&m_end);
    }
    ~CProxyEvents()
    {
        m_object.GetValueChangedEvent().DetachListener(&m_value);
        m_object.GetCaptureBeginEvent().DetachListener(&m_begin);
        m_object.GetCaptureEndEvent().DetachListener(&m_end);
    }
    std::vector<TValue> values;
    int begins = 0;
    int ends = 0;

private:
    void OnValue() { values.push_back(SeenValue(m_object.GetValue())); }
    void OnBegin() { ++begins; }
    void OnEnd() { ++ends; }
    TObject& m_object;
    Core::TCommand<CProxyEvents> m_value;
    Core::TCommand<CProxyEvents> m_begin;
    Core::TCommand<CProxyEvents> m_end;
};

} // namespace Tavro::Tests
