/*
 * Adds the button model to NSCell. A ButtonModel lives in the instance variable named by kState;
 * it is made on first need and freed in dealloc. The setters change the model and ask the control
 * view to redraw. setState: folds mixed to on unless mixed is allowed, then hands the value on to
 * NSCell's setState:.
 */
#include "Platform/AppKit/NSButtonCell.h"

#include "Platform/AppKit/AppKitRuntime.h"

namespace Platform::AppKit {
namespace {

using namespace Runtime;

constexpr const char* kState = "_buttonCellState";

struct ButtonModel
{
    NSUInteger type = NSButtonTypeMomentaryLight;
    NSUInteger bezel = NSBezelStyleRounded;
    bool allowsMixed = false;
    bool highlighted = false;
};

ButtonModel* Model(id cell)
{
    // Made on first access, so a cell that never ran an init still answers with the defaults.
    return MadeStateOf<ButtonModel>(cell, kState);
}

void Redisplay(id cell)
{
    // A cell without a control view only records the change.
    if (id view = Send<id>(cell, Sel("controlView")))
        Send<void, BOOL>(view, Sel("setNeedsDisplay:"), YES);
}

void Dealloc(id self, SEL)
{
    delete StateOf<ButtonModel>(self, kState);
    // Clearing the variable before NSCell's dealloc leaves no freed pointer behind for anything
    // that reads the model later.
    object_setInstanceVariable(self, kState, nullptr);
    DeallocAs(self, NSCellClass());
}

void SetButtonType(id self, SEL, NSUInteger type)
{
    Model(self)->type = type;
    Redisplay(self);
}

NSUInteger ButtonType(id self, SEL)
{
    return Model(self)->type;
}

void SetBezelStyle(id self, SEL, NSUInteger bezel)
{
    Model(self)->bezel = bezel;
}

NSUInteger BezelStyle(id self, SEL)
{
    return Model(self)->bezel;
}

void SetAllowsMixedState(id self, SEL, BOOL allows)
{
    Model(self)->allowsMixed = allows == YES;
    // Forbidding mixed moves a mixed cell to on through setState:, so that NSCell's version stores
    // the value.
    if (!Model(self)->allowsMixed && CellState(self) == NSControlStateValueMixed)
        Send<void, NSInteger>(self, Sel("setState:"), NSControlStateValueOn);
}

BOOL AllowsMixedState(id self, SEL)
{
    return Model(self)->allowsMixed ? YES : NO;
}

void SetState(id self, SEL selector, NSInteger state)
{
    if (state == NSControlStateValueMixed && !Model(self)->allowsMixed)
        state = NSControlStateValueOn;
    const objc_super super = {self, NSCellClass()};
    SendSuper<void, NSInteger>(&super, selector, state);
}

void SetHighlighted(id self, SEL, BOOL highlighted)
{
    // Only a real change redisplays, so tracking that repeats the same highlight causes no
    // drawing.
    if (Model(self)->highlighted == (highlighted == YES))
        return;
    Model(self)->highlighted = highlighted == YES;
    Redisplay(self);
}

BOOL IsHighlighted(id self, SEL)
{
    return Model(self)->highlighted ? YES : NO;
}

void AddMembers(Class cls)
{
    AddMethod(cls, "dealloc", &Dealloc);
    AddMethod(cls, "setButtonType:", &SetButtonType);
    AddMethod(cls, "buttonType", &ButtonType);
    AddMethod(cls, "setBezelStyle:", &SetBezelStyle);
    AddMethod(cls, "bezelStyle", &BezelStyle);
    AddMethod(cls, "setAllowsMixedState:", &SetAllowsMixedState);
    AddMethod(cls, "allowsMixedState", &AllowsMixedState);
    AddMethod(cls, "setState:", &SetState);
    AddMethod(cls, "setHighlighted:", &SetHighlighted);
    AddMethod(cls, "isHighlighted", &IsHighlighted);
}

const Class g_registeredAtLoad = NSButtonCellClass();

} // namespace

Class NSButtonCellClass()
{
    static const Class cls = MakeClass(NSCellClass(), "NSButtonCell", &AddMembers, kState);
    return cls;
}

NSUInteger ButtonCellType(id cell)
{
    // A nil cell answers type 0 and not highlighted, without making a model.
    return cell != nullptr ? Model(cell)->type : 0;
}

bool ButtonCellHighlighted(id cell)
{
    return cell != nullptr && Model(cell)->highlighted;
}

} // namespace Platform::AppKit
