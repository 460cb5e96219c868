/*
 * Implements the NSCell class at run time: each cell keeps a CellModel reached through the
 * _cellState instance variable, and every registered method reads or changes that model. Setters
 * of the text, state, enabled flag and font return early on an equal value and otherwise ask the
 * control view, when one is set, to redisplay. Controls make their cells through MakeCell, which
 * inits the cell and then points it back at the control, and read the model through the free
 * functions without a send, getting defaults for nil. Dealloc drops the font reference and frees
 * the model before NSObject's dealloc runs.
 */
#include "Platform/AppKit/NSCell.h"

#include "Platform/AppKit/AppKitRuntime.h"
#include "Platform/AppKit/ObjectSupport.h"

namespace Platform::AppKit {
namespace {

using namespace Runtime;

// The same name is given to MakeClass and to object_setInstanceVariable in Dealloc, so both reach
// the one variable that holds the CellModel pointer.
constexpr const char* kState = "_cellState";

// Per-cell state behind the messages; state only ever holds 0, 1 or -1, because SetStateValue maps
// every other value to 1.
struct CellModel
{
    std::string text;
    NSInteger state = 0;
    bool enabled = true;
    id font = nullptr; // retained
    // Not retained; NSControl's dealloc sets it back to nil before it releases the cell.
    id controlView = nullptr;
};

CellModel* Model(id cell)
{
    // MadeStateOf is used so that every message finds a model; Dealloc uses StateOf instead and
    // checks for null.
    return MadeStateOf<CellModel>(cell, kState);
}

void Redisplay(id cell)
{
    // Only marks the control view as needing display; a cell without a control view changes
    // without any redisplay.
    if (id view = Model(cell)->controlView)
        Send<void, BOOL>(view, Sel("setNeedsDisplay:"), YES);
}

id Init(id self, SEL)
{
    const objc_super super = {self, objc_getClass("NSObject")};
    self = SendSuper<id>(&super, Sel("init"));
    // Model is called here for its effect of making the state at init.
    if (self != nullptr)
        Model(self);
    return self;
}

id InitTextCell(id self, SEL, id text)
{
    // Sends init through the class, so that an init of a subclass runs before the text is set.
    self = Send<id>(self, Sel("init"));
    if (self != nullptr)
        Model(self)->text = ObjectSupport::TextOf(text);
    return self;
}

void Dealloc(id self, SEL)
{
    if (CellModel* model = StateOf<CellModel>(self, kState))
    {
        KeepRetained(model->font, nullptr);
        delete model;
        // Clearing the variable after delete leaves no pointer to the freed model for NSObject's
        // dealloc or anything after it.
        object_setInstanceVariable(self, kState, nullptr);
    }
    DeallocAs(self, objc_getClass("NSObject"));
}

id StringValue(id self, SEL)
{
    return ObjectSupport::AutoreleasedString(Model(self)->text);
}

void SetStringValue(id self, SEL, id text)
{
    const std::string value = ObjectSupport::TextOf(text);
    // An equal text changes nothing and triggers no redisplay.
    if (value == Model(self)->text)
        return;
    Model(self)->text = value;
    Redisplay(self);
}

NSInteger GetState(id self, SEL)
{
    return Model(self)->state;
}

void SetStateValue(id self, SEL, NSInteger state)
{
    // setState: 5 stores 1, so a later setState: 1 returns early with no redisplay; 0 and -1 are
    // kept as given.
    const NSInteger value = state == 0 || state == -1 ? state : 1;
    if (value == Model(self)->state)
        return;
    Model(self)->state = value;
    Redisplay(self);
}

BOOL IsEnabled(id self, SEL)
{
    return Model(self)->enabled ? YES : NO;
}

void SetEnabled(id self, SEL, BOOL enabled)
{
    // Only the exact value YES counts as enabled, so the comparison is made on that bool.
    if ((enabled == YES) == Model(self)->enabled)
        return;
    Model(self)->enabled = enabled == YES;
    Redisplay(self);
}

id Font(id self, SEL)
{
    return Model(self)->font;
}

void SetFont(id self, SEL, id font)
{
    CellModel* model = Model(self);
    if (font == model->font)
        return;
    // Replaces the retained font with the new one; the identity check above skips the swap and the
    // redisplay for the same font.
    KeepRetained(model->font, font);
    Redisplay(self);
}

id ControlView(id self, SEL)
{
    return Model(self)->controlView;
}

void SetControlView(id self, SEL, id view)
{
    // No retain and no redisplay; MakeCell and NSControl's init and dealloc set it.
    Model(self)->controlView = view;
}

void PerformClick(id self, SEL, id sender)
{
    // Clicking through the cell runs the control's own performClick:; without a control view
    // nothing happens.
    if (id view = Model(self)->controlView)
        Send<void, id>(view, Sel("performClick:"), sender);
}

void AddMembers(Class cls)
{
    AddMethod(cls, "init", &Init);
    AddMethod(cls, "initTextCell:", &InitTextCell);
    AddMethod(cls, "dealloc", &Dealloc);
    AddMethod(cls, "stringValue", &StringValue);
    AddMethod(cls, "setStringValue:", &SetStringValue);
    // title and setTitle: share the text methods, so both names read and write the same string.
    AddMethod(cls, "title", &StringValue);
    AddMethod(cls, "setTitle:", &SetStringValue);
    AddMethod(cls, "state", &GetState);
    AddMethod(cls, "setState:", &SetStateValue);
    AddMethod(cls, "isEnabled", &IsEnabled);
    AddMethod(cls, "setEnabled:", &SetEnabled);
    AddMethod(cls, "font", &Font);
    AddMethod(cls, "setFont:", &SetFont);
    AddMethod(cls, "controlView", &ControlView);
    AddMethod(cls, "setControlView:", &SetControlView);
    AddMethod(cls, "performClick:", &PerformClick);
}

// Made as the library loads, so that the class is found by name before NSCellClass is first
// called.
const Class g_registeredAtLoad = NSCellClass();

} // namespace

Class NSCellClass()
{
    // A function-local static, so the class is made only once.
    static const Class cls = MakeClass(objc_getClass("NSObject"), "NSCell", &AddMembers, kState);
    return cls;
}

std::string CellText(id cell)
{
    return cell != nullptr ? Model(cell)->text : std::string();
}

NSInteger CellState(id cell)
{
    return cell != nullptr ? Model(cell)->state : 0;
}

bool CellEnabled(id cell)
{
    return cell != nullptr && Model(cell)->enabled;
}

id CellFont(id cell)
{
    return cell != nullptr ? Model(cell)->font : nullptr;
}

id MakeCell(Class cls, id control)
{
    // The alloc reference is the one the caller receives; setControlView: follows init so the
    // model exists before it is changed.
    id cell = Send<id>(Send<id>(cls, Sel("alloc")), Sel("init"));
    Send<void, id>(cell, Sel("setControlView:"), control);
    return cell;
}

} // namespace Platform::AppKit
