#pragma once

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/IUpdate.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Controls/IParamTextViewer.h"
#include "Tavro/DataModel/Objects/CParamDataToText.h"

namespace Tavro::DataModel::Controls {

// The parameter text viewer without its connect face: the parameter's value formatted by an
// owned CParamDataToText, kept as the text and announced only when the text really changes.
//
// Formatting: the template starts as "{text_value} {unit}" (the value through the
// description's own value-to-text, a blank and the unit); the number format for {value},
// {min}, {max} and {default} is "%.0f" when the parameter given to the constructor is a
// two-state, integer or enumeration one, else "%.1f". The type is looked at only then:
// rebinding to a parameter of another type keeps the number format. The widgets and the skin
// builder configure the formatter (GetFormatter); each change of its settings reformats.
//
// The text is reformatted when the parameter's value changes, when its description changes
// (the description is copied into the formatter first, so {unit}, {name} and {text_value}
// follow it), when the formatter's settings change and on every rebinding.
//
// Capture: the parameter's own state, asked at each call, and its begin and end events fired
// again as the viewer's.
//
// Always bound: the parameter is not owned and must outlive the viewer or be replaced first.
// Not copyable. Main thread: no lock; the parameter and its description must fire their
// events on this thread. Formatting allocates.
class CBaseParamTextViewer : public virtual IParamTextViewer, public virtual Core::IUpdate
{
public:
    // Binds to the parameter at once: the text is formatted before the constructor returns.
    explicit CBaseParamTextViewer(IConstParamObject& param);
    CBaseParamTextViewer(const CBaseParamTextViewer&) = delete;
    CBaseParamTextViewer& operator=(const CBaseParamTextViewer&) = delete;
    // Stops listening to the parameter, its description and the formatter.
    ~CBaseParamTextViewer() override;

    // ---- binding

    // Rebinds to another parameter (it may be the same one): listens to its value, capture
    // and description events instead, copies its description into the formatter, then
    // reformats.
    void SetParam(IConstParamObject& param);
    IConstParamObject& GetParam() const override { return *m_param; }

    // ---- formatting

    // The formatter, for the widgets and the skin builder to configure ("content",
    // "value_format", "value_suffix", "significant_digits").
    Objects::CParamDataToText& GetFormatter() { return m_formatter; }
    const Objects::CParamDataToText& GetFormatter() const { return m_formatter; }

    // ---- text

    // The last formatted text: "" (never null) before anything was formatted.
    const char* GetValue() const override { return m_text.GetString(); }
    // Fired when the text changes.
    Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }
    // Formats the parameter's current value and, when the text differs from the stored one,
    // stores it and fires the value-changed event.
    void Update() override;

    // ---- capture (the parameter's)

    Core::IEventProvider& GetCaptureBeginEvent() const override { return m_captureBeginEvent; }
    Core::IEventProvider& GetCaptureEndEvent() const override { return m_captureEndEvent; }
    bool IsCaptured() const override;

protected:
    // For the text control: the text shown until the next Update, and the event.
    void StoreText(const char* text) { m_text.Assign(text); }
    void NotifyValueChanged() const { m_valueChangedEvent.Notify(); }

private:
    void OnParamCaptureBegin();
    void OnParamCaptureEnd();
    void OnDescriptionChanged();
    void Follow();
    void Unfollow();

    Objects::CParamDataToText m_formatter;
    Core::CCharString m_text;
    IConstParamObject* m_param;
    mutable Core::CEventProvider m_valueChangedEvent;
    mutable Core::CEventProvider m_captureBeginEvent;
    mutable Core::CEventProvider m_captureEndEvent;
    Core::TCommand<CBaseParamTextViewer> m_valueListener;
    Core::TCommand<CBaseParamTextViewer> m_captureBeginForwarder;
    Core::TCommand<CBaseParamTextViewer> m_captureEndForwarder;
    Core::TCommand<CBaseParamTextViewer> m_descriptionListener;
};

} // namespace Tavro::DataModel::Controls
