#pragma once

#include "Tavro/Core/ICapture.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/GUI/CWidgetEventsTarget.h"
#include "Tavro/GUI/OSX/CWindow.h"

#include <memory>

namespace Tavro::GUI {
class CWidgetLayoutCell;
namespace Widgets {
class CTextEditBoxBase;
} // namespace Widgets
} // namespace Tavro::GUI

namespace Tavro::DataModel::GUIWidgets {

// What the two fine-edit dialogs share: a small native panel holding one text box, whose whole
// life is one gesture on the edited object. The gesture begins when the panel is created
// (OnCreate) and ends when it is destroyed (OnDestroy); the panel destroys itself on Return,
// on Escape, when the text box loses the keyboard focus and when the panel stops being the key
// window (posted to the panel's thread invoker, so it happens after the current notice; a
// pending destruction dies with the panel).
//
// A dialog deleted while its panel is open still ends its gesture, so an opener that goes away
// with the panel up (a skin reload, the plug-in window closing) leaves nothing captured.
// Openers therefore declare the edited control or string before the dialog, which must go
// first. Typed text that the box has not committed when the panel goes by Escape or key-window
// loss is dropped: the box ends its capture without writing it.
//
// The object outlives its panel and is never shown again once closed: the opener deletes it.
// Main thread; no lock. Not copyable.
class CGUISysFineEditDialogBase : public GUI::CWindow, public GUI::CWidgetEventsTarget
{
public:
    ~CGUISysFineEditDialogBase() override;

    CGUISysFineEditDialogBase(const CGUISysFineEditDialogBase&) = delete;
    CGUISysFineEditDialogBase& operator=(const CGUISysFineEditDialogBase&) = delete;

    // Begins the gesture, closes on Escape, sets the title, builds the content (false without
    // a content view, which destroys the panel again and so ends the gesture), focuses the
    // box and starts listening for the closing events.
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    // Ends the gesture; the event goes no further.
    void OnDestroy(const GUI::IEvent& event) override;

    // Destroys the panel now (nothing without one).
    void Close();
    // The panel's key-window status changed: when it lost it, its destruction is posted.
    void OnWindowFocusChanged();

    // Whether the panel is up: OnCreate ran and OnDestroy did not.
    bool IsOpen() const { return m_open; }

protected:
    // gesture: the edited object's capture face, not owned, must outlive the dialog.
    explicit CGUISysFineEditDialogBase(Core::ICapture& gesture);

    // A titled utility panel over the native parent.
    bool CreateNative(void* nativeParent) override;
    GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }

    // The panel's title: the edited object's name (null as empty).
    virtual const char* GetTitleText() const = 0;
    // Lays the dialog's widgets into the content view with the row cell (margins 0, spacing 2)
    // and selects the box's text.
    virtual void BuildContent(GUI::IWidget& content, GUI::CWidgetLayoutCell& row) = 0;
    // The dialog's text box, alive until the derived destructor ran Shutdown.
    virtual GUI::Widgets::CTextEditBoxBase& GetEditBox() = 0;

    // First in every derived destructor, while the box exists: stops listening, ends an open
    // gesture.
    void Shutdown();

private:
    void Listen(bool listen);

    Core::TCommand<CGUISysFineEditDialogBase> m_FocusCommand;
    Core::TCommand<CGUISysFineEditDialogBase> m_CloseCommand;
    Core::ICapture& m_gesture;
    std::unique_ptr<GUI::CWidgetLayoutCell> m_row;
    bool m_open = false;
    bool m_shutDown = false;
};

} // namespace Tavro::DataModel::GUIWidgets
