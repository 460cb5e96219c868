#pragma once

#include "Tavro/Core/TArgCommand.h"
#include "Tavro/GUI/IDropDownListEventsHandler.h"
#include "Tavro/GUI/OSX/CWidget.h"

#include <memory>

namespace Tavro::Graphics {
class IFont;
}

namespace Tavro::GUI::Widgets {

// A drop-down list: a native pop-up button (a run-time subclass of NSPopUpButton under the
// name "CDropDownListWidgetBase", a pop-up list, not a pull-down menu, without automatic
// enabling of its items) showing the title of its selected item. When the user chooses an
// item, the list selects and shows it, then calls GetEventsHandler().OnBeginSelect(),
// OnSelect(index) and OnEndSelect(), also when the item was already the selected one.
// Selecting from code (SelectItem) calls none of them. Made without a native pop-up button,
// 80 x 25, able to become the key view; the native pop-up button is made by the widget's
// creation operations (CreateInWidget and its kin). Subclasses provide the handler (the
// skin's parameter drop-down list edits its parameter there).
//
// Items are counted from 0 in the order they were added; the first item added becomes the
// selected one. They go to the native pop-up button only: items added without one (before
// creation, after DestroyNative) are lost (AddItem answers 0), and a new native pop-up button
// starts empty. Without one, GetItemCount answers 0 and SelectItem does nothing. The font is
// stored and applied when the native pop-up button is made.
//
// Choices reach the list through an item target of the shared menu item class
// (MenuItemTarget.h), named by every item the list adds. Ownership: the native pop-up button
// (and its menu) is held by its superview; the item target and the font clone belong to the
// list. When the native pop-up button goes away, and when the list is destroyed, its items
// stop naming the item target, so that a native menu that outlives the list chooses nothing.
// Threads: the GUI thread; choices arrive on it from inside the native menu tracking.
class CDropDownListWidgetBase : public CWidget
{
public:
    CDropDownListWidgetBase();
    // Detaches the native items from the item target and releases it, deletes the font
    // clone; then the native widget goes as CWidget lets it go.
    ~CDropDownListWidgetBase() override;

    CDropDownListWidgetBase(const CDropDownListWidgetBase&) = delete;
    CDropDownListWidgetBase& operator=(const CDropDownListWidgetBase&) = delete;

    // Appends an item with the title (null as empty) and answers its index: the number of
    // items before it. 0, with nothing added, without a native pop-up button.
    int AddItem(const char* title);
    // The number of native items; 0 without a native pop-up button.
    int GetItemCount() const;
    // Selects the item at the index and shows it, without calling the handler. An index
    // outside the items changes nothing.
    void SelectItem(int index);
    // Keeps a clone of the font (the previous clone is deleted) and shows the titles with it.
    void SetFont(const Graphics::IFont& font);
    // Has no effect here: the native list sizes itself. Answers itemCount (callers pass the
    // number of items they will add and a width hint in pixels).
    int SetListSizeHint(int itemCount, int width);

    // The handler of choices; called on the GUI thread, from inside the native menu tracking.
    virtual IDropDownListEventsHandler& GetEventsHandler() = 0;

protected:
    // The native pop-up button in the parent's view (CreateView), then: a pop-up list,
    // automatic enabling off, the stored font, and the item target serving its menu. Whether
    // the native pop-up button exists afterwards.
    bool CreateNativeView(IWidget& parent) override;
    // The native items stop naming the item target and the target forgets the menu (a native
    // menu that outlives this view chooses nothing), then CWidget's.
    void OnNativeDestroy(const INativeEvent& event) override;

private:
    // Run by the item target with the index of the chosen item in the native menu. An index
    // outside the items (an item of another menu) runs nothing.
    void OnItemChosen(int index);
    // The native items stop naming the item target, which forgets the menu.
    void DetachItemTarget();

    Core::TArgCommand<CDropDownListWidgetBase, int> m_itemChosenCommand;
    // A "CPopupMenu_CMenuItemTarget" running m_itemChosenCommand; owned (one reference).
    void* m_itemTarget = nullptr;
    std::unique_ptr<Graphics::IFont> m_font;
};

} // namespace Tavro::GUI::Widgets
