#pragma once

#include "Tavro/Core/TIConnect.h"
#include "Tavro/DataModel/Controls/CBaseStringViewer.h"
#include "Tavro/DataModel/TICaptureObject.h"

namespace Tavro::DataModel::Controls {

// The writable string capture object that editing text widgets edit.
using IStringObject = TICaptureObject<const char*, Objects::IConstStringInfo>;

// The string control of editable text widgets (edit boxes, the string fine-edit dialog): a
// string viewer that is also a writable string capture object whose SetValue and gestures
// reach the string shown.
//
// Gestures: BeginCapture sets the control's own capture state (firing its begin event) and
// then begins the string's capture; a second BeginCapture before EndCapture is ignored, so one
// control never begins the string's capture twice. EndCapture is the mirror image.
//
// The string is not owned and must outlive the control or be replaced through Connect first.
// Not copyable. Main thread: no lock.
class CStringControl : public CBaseStringViewer,
                       public virtual IStringObject,
                       public virtual Core::TIConnect<IStringObject>
{
public:
    explicit CStringControl(IStringObject& string);
    ~CStringControl() override;

    // ---- editing

    // Passes the text to the string's SetValue: the string stores it and fires only when it
    // differs, and the viewer fires in turn, with GetValue already returning the new text.
    void SetValue(const char* text) override;
    void BeginCapture() override;
    void EndCapture() override;

    // ---- binding

    // Stores the writable string and shows it (SetString). A control is never unbound, so a
    // null string keeps the current binding (nothing changes, nothing fires).
    void Connect(IStringObject* string) override;

private:
    IStringObject* m_string;
};

} // namespace Tavro::DataModel::Controls
