/*
 * Runs a fine-edit panel as one capture gesture. OnCreate begins the gesture and OnDestroy ends
 * it, with m_open keeping it from ending twice; Shutdown ends it when the object is deleted with
 * the panel still up. Listen attaches Close to the box's focus change and Return, and
 * OnWindowFocusChanged to the panel's own focus change.
 */
#include "Tavro/DataModel/GUIWidgets/CGUISysFineEditDialogBase.h"

#include "Tavro/GUI/CWidgetLayoutCell.h"
#include "Tavro/GUI/IWidget.h"
#include "Tavro/GUI/OSX/CTextEditBoxBase.h"
#include "Tavro/System/IThreadInvoker.h"

namespace Tavro::DataModel::GUIWidgets {

namespace {

constexpr int kRowOrientation = 0;
constexpr int kRowSpacing = 2;

} // namespace

CGUISysFineEditDialogBase::CGUISysFineEditDialogBase(Core::ICapture& gesture)
    : GUI::CWidgetEventsTarget(&CWindow::GetEventsTarget()),
      m_FocusCommand(this, &CGUISysFineEditDialogBase::OnWindowFocusChanged),
      m_CloseCommand(this, &CGUISysFineEditDialogBase::Close),
      m_gesture(gesture)
{
}

CGUISysFineEditDialogBase::~CGUISysFineEditDialogBase() = default;

void CGUISysFineEditDialogBase::Shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    // Listeners are detached before the gesture ends, so no closing event reaches a dialog that is
    // going away; m_shutDown makes a second call do nothing.
    Listen(false);
    if (m_open)
    {
        m_open = false;
        m_gesture.EndCapture();
    }
}

void CGUISysFineEditDialogBase::Listen(bool listen)
{
    GUI::Widgets::CTextEditBoxBase& box = GetEditBox();
    if (listen)
    {
        box.GetFocusChangedEvent().AddListener(&m_CloseCommand);
        GetFocusChangedEvent().AddListener(&m_FocusCommand);
        box.GetReturnEvent().AddListener(&m_CloseCommand);
    }
    else
    {
        box.GetFocusChangedEvent().DetachListener(&m_CloseCommand);
        GetFocusChangedEvent().DetachListener(&m_FocusCommand);
        box.GetReturnEvent().DetachListener(&m_CloseCommand);
    }
}

bool CGUISysFineEditDialogBase::CreateNative(void* nativeParent)
{
    return CreatePanel(nativeParent);
}

bool CGUISysFineEditDialogBase::OnCreate(const GUI::IWindowCreateEvent& event)
{
    m_gesture.BeginCapture();
    m_open = true;
    SetCloseOnEscape(true);
    CWidgetEventsTarget::OnCreate(event);
    Listen(false);
    const char* title = GetTitleText();
    SetTitle(title != nullptr ? title : "");
    GUI::IWidget* content = GetContentView();
    if (content == nullptr)
        return false;
    m_row = std::make_unique<GUI::CWidgetLayoutCell>(*content, 0, 0, kRowSpacing, kRowOrientation);
    m_row->SetAutoWidth(true);
    m_row->SetAutoHeight(true);
    BuildContent(*content, *m_row);
    GetEditBox().SetFocus(true);
    // Listening starts only after SetFocus, so the focus change made while building does not close
    // the panel.
    Listen(true);
    return true;
}

void CGUISysFineEditDialogBase::OnDestroy(const GUI::IEvent&)
{
    // A destroy with no open panel, or after Shutdown has already ended the gesture, does nothing.
    if (!m_open)
        return;
    m_open = false;
    m_gesture.EndCapture();
}

void CGUISysFineEditDialogBase::Close()
{
    DestroyNative();
}

void CGUISysFineEditDialogBase::OnWindowFocusChanged()
{
    if (HasFocus())
        return;
    // Regaining the focus posts nothing; only a loss posts DestroyNative, through this dialog's
    // ISystemObject face.
    GetThreadInvoker().InvokeAsync(new Core::TCommand<GUI::ISystemObject>(this, &GUI::ISystemObject::DestroyNative),
                                   true);
}

} // namespace Tavro::DataModel::GUIWidgets
