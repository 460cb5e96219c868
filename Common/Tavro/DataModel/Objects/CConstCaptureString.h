#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/DataModel/Objects/CStringInfo.h"
#include "Tavro/DataModel/TIConstCaptureObject.h"

namespace Tavro::DataModel::Objects {

// A described text that can be observed and captured, read-only for its observers. The
// writable kind is CCaptureString; this class keeps the state both share.
//
// Not locked: every event fires synchronously on the caller's thread.
class CConstCaptureString : public virtual TIConstCaptureObject<const char*, IConstStringInfo>
{
public:
    // Empty description, empty text, free.
    CConstCaptureString();
    CConstCaptureString(const CConstCaptureString&) = delete;
    CConstCaptureString& operator=(const CConstCaptureString&) = delete;
    // Listeners must have been removed; they are not deleted.
    ~CConstCaptureString() override;

    // ---- description

    // The description, for the owner to write.
    CStringInfo& GetStringInfo() { return m_info; }
    const IConstObjectInfo& GetObjectInfo() const override { return m_info; }
    const IConstStringInfo& GetInfo() const override { return m_info; }

    // ---- value

    Core::IEventProvider& GetValueChangedEvent() const override;
    // The text, "" when empty, never null. Valid until the text changes.
    const char* GetValue() const override { return m_text.GetString(); }

    // ---- capture

    Core::IEventProvider& GetCaptureBeginEvent() const override;
    Core::IEventProvider& GetCaptureEndEvent() const override;
    bool IsCaptured() const override { return m_captured; }

protected:
    // For the writable kind: the stored text, the firing of the value-changed event and the
    // two capture edges (each fires only when the state really changes).
    Core::CCharString& GetText() { return m_text; }
    void NotifyValueChanged() const { m_valueChangedEvent.Notify(); }
    void BeginCaptureEdge();
    void EndCaptureEdge();

private:
    CStringInfo m_info;
    Core::CCharString m_text;
    mutable Core::CEventProvider m_valueChangedEvent;
    mutable Core::CEventProvider m_captureBeginEvent;
    mutable Core::CEventProvider m_captureEndEvent;
    bool m_captured = false;
};

} // namespace Tavro::DataModel::Objects
