#include "Tavro/GUI/OSX/CTextEditBoxBase.h"

#include "Tavro/GUI/CResourcesManager.h"
#include "Tavro/GUI/CCursor.h"
#include "Tavro/GUI/OSX/COSXNativeNSEvent.h"
#include "Tavro/GUI/OSX/COSXNativeNotificationEvent.h"
#include "Tavro/GUI/OSX/CScopedAutoreleasePool.h"
#include "Tavro/GUI/OSX/GUIUtils.h"
#include "Tavro/GUI/OSX/KeyTranslation.h"
#include "Tavro/GUI/OSX/NSEventAccess.h"
#include "Tavro/GUI/OSX/OSXCasts.h"
#include "Tavro/GUI/OSX/OSXColorsAndText.h"
#include "Tavro/GUI/OSX/RuntimeClasses.h"
#include "Tavro/Graphics/IFont.h"

#include "Platform/AppKit/NSEvent.h"

#include <cstring>
#include <memory>

namespace Tavro::GUI {

namespace {

constexpr const char* kTextEditBoxMemberName = "m_GUISysTextEditBoxBaseMember";
constexpr const char* kTextEditBoxViewName = "CTextEditBoxBase";

constexpr int kReturnKey = 1;
constexpr int kIBeamCursor = 12;

using Platform::Foundation::Sel;

Widgets::CTextEditBoxBase::CColor SystemColor(int kind)
{
    return Widgets::CTextEditBoxBase::CColor::Unpack(GetSystemColor(kind));
}

// Hands the colour to one of the field's colour setters ("setTextColor:", "setBackgroundColor:").
void ApplyColor(id view, const char* setter, const Widgets::CTextEditBoxBase::CColor& color)
{
    id native = static_cast<id>(OSXGUIUtils::CreateColor(color.R, color.G, color.B));
    Send<void, id>(view, Sel(setter), native);
    Send<void>(native, Sel("release"));
}

} // namespace

namespace Private {

// The text notices that the box's view class adds to those of CWidget. Each lets the field
// handle the notice first, as it would without the box.
class CTextEditBoxMethods
{
public:
    static void AddViewMethods(Class cls)
    {
        AddMethod(cls, Sel("textDidBeginEditing:"), &DidBeginEditing);
        AddMethod(cls, Sel("textDidChange:"), &DidChange);
        AddMethod(cls, Sel("textDidEndEditing:"), &DidEndEditing);
        class_addIvar(cls, kTextEditBoxMemberName, sizeof(void*), 3, "^{CTextEditBoxBase=}");
    }

    static void SetOwner(id view, Widgets::CTextEditBoxBase* box)
    {
        object_setInstanceVariable(view, kTextEditBoxMemberName, box);
    }

private:
    // Null once the view no longer leads to its box.
    static Widgets::CTextEditBoxBase* OwnerOf(id view)
    {
        void* box = nullptr;
        object_getInstanceVariable(view, kTextEditBoxMemberName, &box);
        return static_cast<Widgets::CTextEditBoxBase*>(box);
    }

    // The box of a notice, after the field's own handling of it.
    static Widgets::CTextEditBoxBase* Handle(id self, SEL cmd, id notification)
    {
        Widgets::CTextEditBoxBase* box = OwnerOf(self);
        if (box != nullptr)
        {
            COSXNativeNotificationEvent native(self, cmd, notification);
            box->CallDefault(native);
        }
        return box;
    }

    static void DidBeginEditing(id self, SEL cmd, id notification)
    {
        if (Widgets::CTextEditBoxBase* box = Handle(self, cmd, notification))
            box->OnBeginEditing();
    }

    static void DidChange(id self, SEL cmd, id notification)
    {
        if (Widgets::CTextEditBoxBase* box = Handle(self, cmd, notification))
            box->OnTextChanged();
    }

    static void DidEndEditing(id self, SEL cmd, id notification)
    {
        if (Widgets::CTextEditBoxBase* box = Handle(self, cmd, notification))
            box->OnEndEditing();
    }
};

} // namespace Private

namespace Widgets {

// ---- construction

CTextEditBoxBase::CTextEditBoxBase(DataModel::TICaptureValue<const char*>* text)
    : m_text(text),
      m_valueChangedCommand(this, &CTextEditBoxBase::Invalidate),
      m_textColor(SystemColor(0)),
      m_backgroundColor(SystemColor(1)),
      m_editBackgroundColor(SystemColor(1))
{
    if (m_text != nullptr)
        m_text->GetValueChangedEvent().AddListener(&m_valueChangedCommand);
    // SetCursor keeps a copy of its own.
    std::unique_ptr<CCursor> cursor(CResourcesManager::CreateCursor(kIBeamCursor));
    SetCursor(cursor.get());
    SetSize(Core::C2DSize(75, 23));
    SetCanBecomeKeyView(true);
}

CTextEditBoxBase::~CTextEditBoxBase()
{
    // A view that outlives the box (someone else holds it) must not lead here any more.
    if (id view = static_cast<id>(GetNativeHandle()))
        Private::CTextEditBoxMethods::SetOwner(view, nullptr);
    if (m_text != nullptr)
        m_text->GetValueChangedEvent().DetachListener(&m_valueChangedCommand);
    AbandonEdit();
}

// ---- look

void CTextEditBoxBase::SetTextColor(const CColor& color)
{
    if (color == m_textColor)
        return;
    m_textColor = color;
    if (id view = static_cast<id>(GetNativeHandle()))
        ApplyColor(view, "setTextColor:", color);
}

void CTextEditBoxBase::SetBackgroundColor(const CColor& color)
{
    if (color == m_backgroundColor)
        return;
    m_backgroundColor = color;
    if (id view = static_cast<id>(GetNativeHandle()))
        ApplyColor(view, "setBackgroundColor:", color);
}

void CTextEditBoxBase::SetThirdColor(const CColor& color)
{
    m_editBackgroundColor = color;
}

void CTextEditBoxBase::SetFont(const Graphics::IFont& font)
{
    m_font.reset(font.Clone());
    ApplyFont();
}

void CTextEditBoxBase::SetBordered(bool bordered)
{
    m_bordered = bordered;
    if (id view = static_cast<id>(GetNativeHandle()))
        Send<void, BOOL>(view, Sel("setBordered:"), bordered ? YES : NO);
}

// ---- editing

void CTextEditBoxBase::SelectAll()
{
    if (id view = static_cast<id>(GetNativeHandle()))
        Send<void, id>(view, Sel("selectText:"), nullptr);
}

void CTextEditBoxBase::Invalidate()
{
    CWidget::Invalidate();
    if (m_updating || GetNativeHandle() == nullptr)
        return;
    m_updating = true;
    {
        CScopedAutoreleasePool pool;
        const char* shown = GetFieldText();
        const char* value = m_text != nullptr ? m_text->GetValue() : nullptr;
        // Writing the field again would move its caret and selection while the user types.
        const bool differ = shown != nullptr && value != nullptr ? std::strcmp(shown, value) != 0
                                                                 : (shown == nullptr) != (value == nullptr);
        if (differ)
            SetFieldText(value);
    }
    m_updating = false;
}

// ---- overrides

bool CTextEditBoxBase::CreateNativeView(IWidget& parent)
{
    if (!CreateView(parent.GetNativeHandle(), objc_getClass("NSTextField"), kTextEditBoxViewName))
        return false;
    id view = static_cast<id>(GetNativeHandle());
    Private::CTextEditBoxMethods::SetOwner(view, this);
    ApplyFont();
    ApplyColor(view, "setTextColor:", m_textColor);
    ApplyColor(view, "setBackgroundColor:", m_backgroundColor);
    Send<void, BOOL>(view, Sel("setBordered:"), m_bordered ? YES : NO);
    // A text longer than the field scrolls along one line instead of wrapping.
    Send<void, BOOL>(Send<id>(view, Sel("cell")), Sel("setScrollable:"), YES);
    SetFieldText(m_text != nullptr ? m_text->GetValue() : nullptr);
    return true;
}

Class CTextEditBoxBase::CreateRuntimeClass(Class superclass, const char* name)
{
    Class cls = CWidget::CreateRuntimeClass(superclass, name);
    if (cls != nullptr)
        Private::CTextEditBoxMethods::AddViewMethods(cls);
    return cls;
}

void CTextEditBoxBase::OnNativeInputEvent(const Private::COSXNativeNSEvent& event)
{
    CWidget::OnNativeInputEvent(event);
    // Return ends the edit when it goes down; the box's own event waits for its release.
    id nsEvent = event.GetNSEvent();
    if (Private::NSEventAccess::GetType(nsEvent) == NSEventTypeKeyUp &&
        Private::TranslateKeyCode(nsEvent) == kReturnKey)
        m_returnEvent.Notify();
}

void CTextEditBoxBase::OnNativeDestroy(const INativeEvent& event)
{
    if (id view = static_cast<id>(GetNativeHandle()))
        Private::CTextEditBoxMethods::SetOwner(view, nullptr);
    AbandonEdit();
    CWidget::OnNativeDestroy(event);
}

// ---- the text notices

void CTextEditBoxBase::OnBeginEditing()
{
    m_editing = true;
    if (m_text != nullptr)
        m_text->BeginCapture();
}

void CTextEditBoxBase::OnTextChanged()
{
    if (!m_liveUpdate || m_text == nullptr)
        return;
    CScopedAutoreleasePool pool;
    const char* typed = GetFieldText();
    // What the value shows for the text the box wrote (a parameter reformats the number) is
    // still the box's own change: the field keeps what the user is typing.
    const bool updating = m_updating;
    m_updating = true;
    m_text->SetValue(typed != nullptr ? typed : "");
    m_updating = updating;
}

void CTextEditBoxBase::OnEndEditing()
{
    m_editing = false;
    // The value's listeners may delete the box: nothing of it is used after them.
    DataModel::TICaptureValue<const char*>* text = m_text;
    if (text == nullptr)
        return;
    {
        CScopedAutoreleasePool pool;
        const char* typed = GetFieldText();
        text->SetValue(typed != nullptr ? typed : "");
    }
    text->EndCapture();
}

void CTextEditBoxBase::AbandonEdit()
{
    if (!m_editing)
        return;
    m_editing = false;
    if (m_text != nullptr)
        m_text->EndCapture();
}

const char* CTextEditBoxBase::GetFieldText() const
{
    id view = static_cast<id>(GetNativeHandle());
    id string = view != nullptr ? Send<id>(view, Sel("stringValue")) : nullptr;
    return string != nullptr ? Send<const char*>(string, Sel("UTF8String")) : nullptr;
}

void CTextEditBoxBase::ApplyFont()
{
    id view = static_cast<id>(GetNativeHandle());
    if (view == nullptr || m_font == nullptr)
        return;
    // A platform font is an immutable object shared by reference: the field retains it.
    void* font = const_cast<void*>(static_cast<const void*>(m_font->GetPlatformFont()));
    Send<void, id>(view, Sel("setFont:"), static_cast<id>(OSXGUIUtils::AsFont(font)));
}

void CTextEditBoxBase::SetFieldText(const char* text)
{
    id view = static_cast<id>(GetNativeHandle());
    if (view == nullptr)
        return;
    // A null text shows as the empty one.
    id string = static_cast<id>(OSXGUIUtils::CreateString(text));
    Send<void, id>(view, Sel("setStringValue:"), string);
    Send<void>(string, Sel("release"));
}

} // namespace Widgets

} // namespace Tavro::GUI
