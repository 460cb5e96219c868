#pragma once

// A target for the capture-value wrappers: properties of every value kind, a virtual getter
// (so a test can prove the wrapper reaches the override), change members that may report
// through the target's capture sources, and sources that count how often they are detached.

#include <cstdint>
#include <string>

#include "Support/RecordingListener.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/DataModel/Objects/CStringInfo.h"
#include "Tavro/DataModel/Templates/TCaptureValueWrapper.h"

namespace Tavro::Tests {

// An event source that counts DetachListener calls, to see exactly which sources a wrapper
// lets go of.
class CCountingEventProvider : public Core::CEventProvider
{
public:
    void DetachListener(const Core::ICommand* listener) override
    {
        ++m_detaches;
        Core::CEventProvider::DetachListener(listener);
    }

    int m_detaches = 0;
};

enum class EFakeKind : uint32_t
{
    eZero = 0,
    eOne = 1,
    eTwo = 2
};

class CFakeTargetBase
{
public:
    virtual ~CFakeTargetBase() = default;
    // Overridden below: a wrapper built with this member must reach the override.
    virtual float GetLevel() const { return -1.0f; }
};

class CFakeTarget : public CFakeTargetBase
{
public:
    explicit CFakeTarget(CEventLog* log = nullptr) : m_log(log) {}

    float GetLevel() const override { return m_level; }
    // Notifies the value-changed source only on a real change.
    void SetLevel(float level)
    {
        Log("set");
        if (level == m_level)
        {
            return;
        }
        m_level = level;
        m_valueChanged.Notify();
    }

    bool GetFlag() const { return m_flag; }
    void SetFlag(bool flag) { m_flag = flag; }
    int GetNumber() const { return m_number; }
    void SetNumber(int number) { m_number = number; }
    EFakeKind GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = static_cast<EFakeKind>(kind); }
    const char* GetText() const { return m_text.c_str(); }

    // Report through the capture sources when m_reportsCapture is set.
    void BeginChange()
    {
        Log("beginChange");
        if (m_reportsCapture)
        {
            m_captureBegin.Notify();
        }
    }
    void EndChange()
    {
        Log("endChange");
        if (m_reportsCapture)
        {
            m_captureEnd.Notify();
        }
    }

    float m_level = 0.0f;
    bool m_flag = false;
    int m_number = 0;
    EFakeKind m_kind = EFakeKind::eZero;
    std::string m_text = "text";
    bool m_reportsCapture = true;
    CCountingEventProvider m_valueChanged;
    CCountingEventProvider m_captureBegin;
    CCountingEventProvider m_captureEnd;

private:
    void Log(const char* call)
    {
        if (m_log != nullptr)
        {
            m_log->Add(call);
        }
    }

    CEventLog* m_log;
};

using CParamInfo = DataModel::Objects::CParamInfo;
using IConstParamInfo = DataModel::Objects::IConstParamInfo;

template <class TValue, class TSet>
using TFakeWrapper =
    DataModel::TCaptureValueWrapper<CFakeTarget, IConstParamInfo, CParamInfo, TValue, TSet, Core::CEventProvider>;
using CLevelWrapper = TFakeWrapper<float, float>;
using CFlagWrapper = TFakeWrapper<bool, bool>;
using CNumberWrapper = TFakeWrapper<int, int>;
using CKindWrapper = TFakeWrapper<EFakeKind, int>;
using CTextWrapper =
    DataModel::TConstCaptureValueWrapper<CFakeTarget, DataModel::Objects::IConstStringInfo,
                                         DataModel::Objects::CStringInfo, const char*, Core::CEventProvider>;

} // namespace Tavro::Tests
