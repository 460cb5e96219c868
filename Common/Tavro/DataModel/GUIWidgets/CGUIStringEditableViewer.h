#pragma once

#include "Tavro/DataModel/Controls/CStringControl.h"
#include "Tavro/GUI/CLightWidget.h"
#include "Tavro/GUI/CMouseTarget.h"
#include "Tavro/Graphics/CTextDrawer.h"

#include <memory>

namespace Tavro::DataModel::GUIWidgets {

class CGUISysStringFineEditDialog;

// A light widget that shows a string as text and lets the user edit it: a left click opens the
// string fine-edit dialog with its top-left corner at the click point (the second click of a
// double click opens nothing more), and a right press puts the string back to its description's
// default text inside one gesture. Takes no keys.
//
// The edit goes through the widget's own control, so a later Connect of the control also
// redirects an edit. At most one dialog exists: each click deletes the earlier one first, and
// the widget deletes the last one, which ends its gesture when its panel is still up.
//
// The string is not owned and must outlive the widget or be replaced through the control's
// Connect first. Main thread; no lock.
class CGUIStringEditableViewer : public GUI::CLightWidget
{
public:
    CGUIStringEditableViewer(Controls::IStringObject& string, bool transparent);
    ~CGUIStringEditableViewer() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Drawer; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_MouseEvents; }

    Controls::CStringControl& GetControl() { return m_Control; }
    Graphics::CTextDrawer& GetTextDrawer() { return m_Drawer; }
    // The dialog last opened (its panel may be closed already), or null.
    CGUISysStringFineEditDialog* GetDialog() const { return m_MouseEvents.GetDialog(); }

    // The widget's mouse target: opens the dialog and resets the string; every other event
    // goes on to the widget's default target.
    class CMouseEvents : public GUI::CMouseTarget
    {
    public:
        CMouseEvents(GUI::IMouseTarget* next, CGUIStringEditableViewer& owner);
        ~CMouseEvents() override;

        void OnLeftClick(const GUI::IMouseEvent& event) override;
        void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
        void OnRightButtonDown(const GUI::IMouseEvent& event) override;

        // Deletes an earlier dialog and opens a new one at the event's position.
        void OpenDialog(const GUI::IMouseEvent& event);
        CGUISysStringFineEditDialog* GetDialog() const { return m_Dialog.get(); }

    private:
        CGUIStringEditableViewer* m_Owner;
        std::unique_ptr<CGUISysStringFineEditDialog> m_Dialog;
    };

private:
    Controls::CStringControl m_Control;
    Graphics::CTextDrawer m_Drawer;
    CMouseEvents m_MouseEvents;
};

} // namespace Tavro::DataModel::GUIWidgets
