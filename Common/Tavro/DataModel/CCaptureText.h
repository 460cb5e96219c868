#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/DataModel/TICaptureValue.h"

namespace Tavro::DataModel {

// A plain text that can be observed and captured, without a description: tooltips, text
// widgets and text boxes hold their text in one.
//
// Unlike the string capture object, SetValue fires on every call, also when the text does
// not change. One thread at a time; every event fires synchronously on the caller's thread.
class CCaptureText : public virtual TICaptureValue<const char*>
{
public:
    // Null gives an empty text. Not captured.
    explicit CCaptureText(const char* text = nullptr);
    CCaptureText(const CCaptureText&) = delete;
    CCaptureText& operator=(const CCaptureText&) = delete;
    // Listeners must have been removed; they are not deleted.
    ~CCaptureText() override;

    // ---- value

    Core::IEventProvider& GetValueChangedEvent() const override;
    // The text, "" when empty, never null. Valid until the next SetValue.
    const char* GetValue() const override { return m_text.GetString(); }
    // Stores a copy (null stores "") and fires the value-changed event, without comparing.
    // The text may be the one stored.
    void SetValue(const char* text) override;

    // ---- capture

    Core::IEventProvider& GetCaptureBeginEvent() const override;
    Core::IEventProvider& GetCaptureEndEvent() const override;
    bool IsCaptured() const override { return m_captured; }
    // Only the edges fire: begin when free, end when captured.
    void BeginCapture() override;
    void EndCapture() override;

private:
    Core::CCharString m_text;
    mutable Core::CEventProvider m_valueChangedEvent;
    mutable Core::CEventProvider m_captureBeginEvent;
    mutable Core::CEventProvider m_captureEndEvent;
    bool m_captured = false;
};

} // namespace Tavro::DataModel
