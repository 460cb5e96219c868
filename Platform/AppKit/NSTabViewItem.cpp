/*
 * Implements NSTabViewItem as an NSObject subclass. Its ItemModel, kept in the "_tabItemState"
 * instance variable, holds the retained identifier and view, the label text and an unretained
 * pointer to the owning tab view. That back pointer is set through SetTabViewItemTabView, which
 * NSTabView calls when it adds, removes or releases items. The free functions at the end give
 * NSTabView direct reads of the model without messaging. setLabel: and setView: use the back
 * pointer to refresh the tab view that holds this item.
 */
#include "Platform/AppKit/NSTabViewItem.h"

#include "Platform/AppKit/AppKitRuntime.h"
#include "Platform/AppKit/NSTabView.h"
#include "Platform/AppKit/ObjectSupport.h"

namespace Platform::AppKit {
namespace {

using namespace Runtime;

constexpr const char* kState = "_tabItemState";

struct ItemModel
{
    id identifier = nullptr; // retained
    std::string label;
    id view = nullptr; // retained
    // Not retained: the tab view retains the item and clears this pointer when it removes or
    // releases it.
    id tabView = nullptr;
};

ItemModel* Model(id item)
{
    return MadeStateOf<ItemModel>(item, kState);
}

// Runs NSObject's init and then makes the model, so every initialised item has state before any
// setter runs.
id Init(id self, SEL)
{
    const objc_super super = {self, objc_getClass("NSObject")};
    self = SendSuper<id>(&super, Sel("init"));
    if (self != nullptr)
        Model(self);
    return self;
}

// Goes through -init by message, so an overriding init still runs, then retains the identifier;
// nil is stored as nil.
id InitWithIdentifier(id self, SEL, id identifier)
{
    self = Send<id>(self, Sel("init"));
    if (self != nullptr)
        KeepRetained(Model(self)->identifier, identifier);
    return self;
}

// Releases the identifier and view by storing nil through KeepRetained; the tab view pointer was
// never retained and is only dropped.
void Dealloc(id self, SEL)
{
    if (ItemModel* model = StateOf<ItemModel>(self, kState))
    {
        KeepRetained(model->identifier, nullptr);
        KeepRetained(model->view, nullptr);
        delete model;
        object_setInstanceVariable(self, kState, nullptr);
    }
    DeallocAs(self, objc_getClass("NSObject"));
}

id Identifier(id self, SEL)
{
    return Model(self)->identifier;
}

id Label(id self, SEL)
{
    return ObjectSupport::AutoreleasedString(Model(self)->label);
}

// Also redraws the owning tab view, because both the tab widths and the tab text come from the
// labels.
void SetLabel(id self, SEL, id label)
{
    Model(self)->label = ObjectSupport::TextOf(label);
    if (id tabView = Model(self)->tabView)
        Send<void, BOOL>(tabView, Sel("setNeedsDisplay:"), YES);
}

id View(id self, SEL)
{
    return Model(self)->view;
}

// Setting the same view again does nothing. When this item is its tab view's selected item, the
// old view leaves the tab view before the new one is retained and shown; otherwise the view is
// only stored. Setting nil on a shown item just removes the old view.
void SetView(id self, SEL, id view)
{
    ItemModel* model = Model(self);
    if (view == model->view)
        return;
    id tabView = model->tabView;
    const bool shown = tabView != nullptr && Send<id>(tabView, Sel("selectedTabViewItem")) == self;
    if (shown && model->view != nullptr && Send<id>(model->view, Sel("superview")) == tabView)
        Send<void>(model->view, Sel("removeFromSuperview"));
    KeepRetained(model->view, view);
    if (shown)
        ShowSelectedTabViewItem(tabView);
}

id TabView(id self, SEL)
{
    return Model(self)->tabView;
}

void AddMembers(Class cls)
{
    AddMethod(cls, "init", &Init);
    AddMethod(cls, "initWithIdentifier:", &InitWithIdentifier);
    AddMethod(cls, "dealloc", &Dealloc);
    AddMethod(cls, "identifier", &Identifier);
    AddMethod(cls, "label", &Label);
    AddMethod(cls, "setLabel:", &SetLabel);
    AddMethod(cls, "view", &View);
    AddMethod(cls, "setView:", &SetView);
    AddMethod(cls, "tabView", &TabView);
}

// Makes the class when the library loads.
const Class g_registeredAtLoad = NSTabViewItemClass();

} // namespace

Class NSTabViewItemClass()
{
    static const Class cls = MakeClass(objc_getClass("NSObject"), "NSTabViewItem", &AddMembers, kState);
    return cls;
}

// Read by NSTabView without messaging; a null item gives an empty label. A missing model is made
// on this read.
std::string TabViewItemLabel(id item)
{
    return item != nullptr ? Model(item)->label : std::string();
}

id TabViewItemView(id item)
{
    return item != nullptr ? Model(item)->view : nullptr;
}

id TabViewItemTabView(id item)
{
    return item != nullptr ? Model(item)->tabView : nullptr;
}

// A null item is ignored.
void SetTabViewItemTabView(id item, id tabView)
{
    if (item != nullptr)
        Model(item)->tabView = tabView;
}

} // namespace Platform::AppKit
