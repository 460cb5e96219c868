#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/TICaptureValue.h"
#include "Tavro/GUI/OSX/CWidget.h"
#include "Tavro/Graphics/CRGBColor.h"

#include <memory>

namespace Tavro::Graphics {
class IFont;
} // namespace Tavro::Graphics

namespace Tavro::GUI::Private {
class CTextEditBoxMethods;
} // namespace Tavro::GUI::Private

namespace Tavro::GUI::Widgets {

// A single-line native text box (a run-time subclass of NSTextField named "CTextEditBoxBase")
// that edits an observable text value, bound to it for the box's whole life.
//
// Showing. The field shows the value's text: at creation, and whenever the value fires its
// value-changed event (the box's Invalidate runs then). The field is written only when its
// text differs from the value's, so a change the box wrote itself, or an outside change to the
// text already shown, leaves the field (its selection and caret) alone. A null text shows an
// empty field.
//
// Editing. One edit, from the field's begin-editing notice to its end-editing notice, gives
// on the value: BeginCapture; with live update on, one SetValue per change of the typed text;
// then one SetValue with the final text, whatever live update says; EndCapture. The box never
// hands a null text on (a field without text writes ""). A box whose view goes away while an
// edit runs (DestroyNative, or the box's destruction) ends the capture it began, so a begin
// always has its end; the typed text is not written then.
//
// Return. Releasing Return in the field (key up) fires GetReturnEvent; pressing it ends the
// edit (as the field does) and fires nothing.
//
// Colours, font, border. Text and background colours are applied to the field when they
// change (the same colour again is not applied twice) and at creation; the edit colour
// (SetThirdColor) is only stored. Before the view exists every setter stores its value and
// creation applies it.
//
// Ownership: the text value is not owned and must outlive the box; the box's listener on its
// value-changed event is removed by the destructor. The font is an owned clone.
// Threads: the GUI thread only; the text value must change on that thread (its change runs
// Invalidate, which writes into the field).
class CTextEditBoxBase : public CWidget
{
public:
    // One byte per component, red, green, blue.
    using CColor = Graphics::CRGBColor;

    // Binds the box to text (not owned; null gives a box that shows an empty field and writes
    // nothing). 75 x 23, the I-beam cursor, able to become the key view, live update on, the
    // system text colour on the system text background, bordered.
    explicit CTextEditBoxBase(DataModel::TICaptureValue<const char*>* text);
    // Removes the listener from the text value (ending an edit still running), deletes the
    // font clone; then the view goes as CWidget lets it go.
    ~CTextEditBoxBase() override;

    // ---- the text value

    DataModel::TICaptureValue<const char*>* GetTextCapture() const { return m_text; }
    // true: every change of the typed text is written to the value; false: only the end of
    // the edit writes it.
    void SetLiveUpdate(bool live) { m_liveUpdate = live; }

    // ---- look

    void SetTextColor(const CColor& color);
    void SetBackgroundColor(const CColor& color);
    // The background meant for editing: stored, never shown on this platform.
    void SetThirdColor(const CColor& color);
    CColor GetTextColor() const { return m_textColor; }
    CColor GetBackgroundColor() const { return m_backgroundColor; }
    CColor GetThirdColor() const { return m_editBackgroundColor; }
    // Keeps a clone of the font (the previous clone is deleted) and gives the field its
    // platform font.
    void SetFont(const Graphics::IFont& font);
    void SetBordered(bool bordered);

    // ---- editing

    // Selects the whole text and makes the field the first responder of its window (which
    // begins an edit). Nothing without a view.
    void SelectAll();

    // Fired when Return is released in the field.
    Core::IEventProvider& GetReturnEvent() { return m_returnEvent; }

    // ---- overrides

    // The view's redraw; then, unless the box is writing the field already, the field takes
    // the value's text when the two differ (two texts compare by content; a null text
    // differs from any non-null one). Runs on every change of the text value.
    void Invalidate() override;

protected:
    // An NSTextField, with the stored font, colours and border, a scrollable cell and the
    // value's text. False without a parent view.
    bool CreateNativeView(IWidget& parent) override;
    // CWidget's, then textDidBeginEditing:, textDidChange:, textDidEndEditing: and the
    // instance variable "m_GUISysTextEditBoxBaseMember" pointing back to the box.
    Class CreateRuntimeClass(Class superclass, const char* name) override;
    // CWidget's dispatch, then the Return event on a key up of Return.
    void OnNativeInputEvent(const Private::COSXNativeNSEvent& event) override;
    // The view no longer leads to the box; an edit still running ends its capture.
    void OnNativeDestroy(const INativeEvent& event) override;

private:
    friend class Private::CTextEditBoxMethods;

    // The three text notices of the field, after the field's own handling.
    void OnBeginEditing();
    void OnTextChanged();
    void OnEndEditing();
    // Ends the capture of an edit that had no end notice.
    void AbandonEdit();
    // The field's text as UTF-8, null without a view or a string; valid until the current
    // autorelease pool drains.
    const char* GetFieldText() const;
    void SetFieldText(const char* text);
    // The held font on the field; nothing without either.
    void ApplyFont();

    DataModel::TICaptureValue<const char*>* m_text;
    Core::TCommand<CTextEditBoxBase> m_valueChangedCommand;
    bool m_updating = false;
    bool m_liveUpdate = true;
    Core::CEventProvider m_returnEvent;
    CColor m_textColor;
    CColor m_backgroundColor;
    CColor m_editBackgroundColor;
    std::unique_ptr<Graphics::IFont> m_font;
    bool m_bordered = true;
    // Between a begin-editing notice and its end: the value is captured by this box.
    bool m_editing = false;
};

} // namespace Tavro::GUI::Widgets
