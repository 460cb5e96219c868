/*
 * Pops the menu up by wrapping its native menu in a temporary NSPopUpButtonCell that performs a
 * click in a small frame at the point. While the cell tracks, the chosen item's target calls
 * OnItemChosen, which runs the item's command and records the index that Show then returns.
 */
#include "Tavro/GUI/OSX/CPopupMenu.h"

#include "Tavro/Core/C2DRectangle.h"
#include "Tavro/Core/ICommand.h"
#include "Tavro/GUI/IWidget.h"
#include "Tavro/GUI/OSX/GUIUtils.h"
#include "Tavro/GUI/OSX/OSXColorsAndText.h"
#include "Tavro/GUI/OSX/OSXGeometry.h"

#include "Platform/Foundation/ObjCRuntime.h"

namespace Tavro::GUI {

namespace {

using Platform::Foundation::Sel;

} // namespace

CPopupMenu::CPopupMenu() : CMenuBase("")
{
}

int CPopupMenu::Show(IWidget* widget, const Core::C2DPoint& screenPoint)
{
    // Reset first, so a dismissed menu or an early return yields -1.
    m_chosenIndex = -1;
    if (widget == nullptr)
        return -1;
    void* view = widget->GetNativeHandle();
    Core::C2DPoint point = screenPoint;
    ScreenToViewPoint(view, point);
    // A 10x10 frame at the converted point, in native view coordinates, anchors the popup.
    const CGRect frame = OSXGUIUtils::ViewRectToNativeRect(view, Core::C2DRectangle(point.x, point.y, 10, 10));

    id empty = static_cast<id>(OSXGUIUtils::CreateString(""));
    id cell = Send<id>(objc_getClass("NSPopUpButtonCell"), Sel("alloc"));
    cell = Send<id, id, BOOL>(cell, Sel("initTextCell:pullsDown:"), empty, NO);
    Send<void>(empty, Sel("release"));
    // Choosing an item leaves its state alone, and items keep the enabled state they were given.
    Send<void, BOOL>(cell, Sel("setAltersStateOfSelectedItem:"), NO);
    Send<void, BOOL>(cell, Sel("setAutoenablesItems:"), NO);
    Send<void, id>(cell, Sel("setMenu:"), static_cast<id>(GetNativeMenu()));
    Send<void, NSInteger>(cell, Sel("selectItemAtIndex:"), 0);
    // Tracks the menu; a chosen item's target runs OnItemChosen before this returns.
    Send<void, CGRect, id>(cell, Sel("performClickWithFrame:inView:"), frame, static_cast<id>(view));
    Send<void>(cell, Sel("release"));
    return m_chosenIndex;
}

void CPopupMenu::OnItemChosen(int index)
{
    // The command runs before the index is stored, so m_chosenIndex changes only after the action
    // finished.
    if (Core::ICommand* command = GetItemCommand(index))
        command->Execute();
    m_chosenIndex = index;
}

} // namespace Tavro::GUI
