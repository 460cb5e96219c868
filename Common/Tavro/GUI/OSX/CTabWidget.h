#pragma once

#include "Tavro/GUI/OSX/CWidget.h"

namespace Tavro::GUI::Widgets {

// A native tab view (a run-time subclass of NSTabView named "CTabWidget") whose pages are
// native widgets: one tab per page, the selected page shown in the content area below the
// tabs. The first page added to an empty tab widget is selected; later pages are not.
//
// Pages are added after both the tab widget and the page have their views; AddPage moves the
// page's view out of wherever it was into the tab view. Without either view it does nothing.
//
// Ownership: the page widgets stay the caller's. Their views belong to the tab view from
// AddPage on: RemoveAllPages, DestroyNative and the tab widget's destruction let them go
// (each page then has no view, as after its own DestroyNative). A page deleted while it is
// in the tab view leaves its view there, without owner.
// Threads: the GUI thread.
class CTabWidget : public CWidget
{
public:
    // 200 x 200, able to become the key view.
    CTabWidget();

    // Adds a tab labelled label (UTF-8; null: no label) showing page, and places the page at
    // the top left of the content area.
    void AddPage(IWidget* page, const char* label);
    // Removes every tab; nothing for a tab widget without tabs or without a view.
    void RemoveAllPages();

protected:
    // An NSTabView in the parent's view.
    bool CreateNativeView(IWidget& parent) override;
};

} // namespace Tavro::GUI::Widgets
