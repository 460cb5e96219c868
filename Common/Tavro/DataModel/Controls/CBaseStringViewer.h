#pragma once

#include "Tavro/Core/CCapture.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/TIConstCaptureObject.h"

namespace Tavro::DataModel::Controls {

// The read-only string capture object that string viewers show.
using IConstStringObject = TIConstCaptureObject<const char*, Objects::IConstStringInfo>;

// A string shown to a text widget, so that the widget can be rebound to another string without
// re-subscribing anything itself. It is itself a read-only string capture object: the text and
// the description are those of the string shown, asked at each call (nothing is cached), and
// the string's value-changed event is fired again as the viewer's own.
//
// The capture state is the viewer's own: it does not follow the string's. Only CStringControl
// drives it; on a plain viewer it stays not captured and never fires.
//
// Always bound: the string is not owned and must outlive the viewer or be replaced first. Not
// copyable. Main thread: no lock; the string must fire its events on this thread.
class CBaseStringViewer : public virtual IConstStringObject
{
public:
    // Binds to the string at once (nothing fires).
    explicit CBaseStringViewer(IConstStringObject& string);
    CBaseStringViewer(const CBaseStringViewer&) = delete;
    CBaseStringViewer& operator=(const CBaseStringViewer&) = delete;
    // Stops listening to the string.
    ~CBaseStringViewer() override;

    // ---- binding

    // Rebinds to another string (it may be the same one): stops listening to the old one,
    // listens to the new one, and fires the value-changed event once when the new text differs
    // from the old one (byte-wise; a null text reads as ""), else nothing.
    void SetString(IConstStringObject& string);

    // ---- the string shown

    const char* GetValue() const override;
    const Objects::IConstStringInfo& GetInfo() const override;
    const IConstObjectInfo& GetObjectInfo() const override;
    // Fired whenever the string shown fires its value-changed event, and by a rebinding that
    // changes the text.
    Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }

    // ---- capture (the viewer's own)

    Core::IEventProvider& GetCaptureBeginEvent() const override;
    Core::IEventProvider& GetCaptureEndEvent() const override;
    bool IsCaptured() const override;

protected:
    // The own capture state, for the string control to drive.
    Core::CCapture& GetOwnCapture() { return m_ownCapture; }

private:
    // Fires the viewer's value-changed event.
    void OnStringChanged();

    Core::CCapture m_ownCapture;
    mutable Core::CEventProvider m_valueChangedEvent;
    IConstStringObject* m_string;
    Core::TCommand<CBaseStringViewer> m_valueListener;
};

} // namespace Tavro::DataModel::Controls
