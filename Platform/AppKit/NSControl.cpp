/*
 * Implements NSControl at run time: a ControlModel reached through _controlState holds the
 * retained cell, the target and action, neither retained, and an enabled flag. initWithFrame:
 * makes the cell from the object's own +cellClass, so a subclass gets its own cell type, and links
 * it back to the control; dealloc unlinks and then releases it. Font, text and enabled messages
 * are passed on to the cell when it answers them. Actions leave through sendAction:to:, which
 * SendControlAction calls only for an enabled control.
 */
#include "Platform/AppKit/NSControl.h"

#include "Platform/AppKit/AppKitRuntime.h"
#include "Platform/AppKit/NSCell.h"
#include "Platform/AppKit/ObjectSupport.h"

namespace Platform::AppKit {
namespace {

using namespace Runtime;

constexpr const char* kState = "_controlState";

struct ControlModel
{
    id cell = nullptr; // retained
    id target = nullptr;
    SEL action = nullptr;
    bool enabled = true;
};

ControlModel* Model(id control)
{
    return MadeStateOf<ControlModel>(control, kState);
}

// A cell here is any non-nil object that answers setControlView:, so an object of another class is
// kept but gets no cell messages.
bool IsCell(id cell)
{
    return cell != nullptr && ObjectSupport::Responds(cell, Sel("setControlView:"));
}

Class CellClass(id, SEL)
{
    return NSCellClass();
}

id InitWithFrame(id self, SEL selector, NSRect frame)
{
    const objc_super super = {self, NSViewClass()};
    self = SendSuper<id, NSRect>(&super, selector, frame);
    // An existing cell is left alone, so a second initWithFrame: makes no second cell.
    if (self != nullptr && Model(self)->cell == nullptr)
    {
        // The actual class of the object is asked, so a subclass overriding +cellClass gets its
        // own cell.
        const Class cls = Send<Class>(object_getClass(self), Sel("cellClass"));
        id cell = Send<id>(Send<id>(cls, Sel("alloc")), Sel("init"));
        if (IsCell(cell))
            Send<void, id>(cell, Sel("setControlView:"), self);
        // Stored even when it is not a cell; dealloc releases it either way.
        Model(self)->cell = cell;
    }
    return self;
}

void Dealloc(id self, SEL)
{
    if (ControlModel* model = StateOf<ControlModel>(self, kState))
    {
        if (model->cell != nullptr)
        {
            // Unlinked before the release, so a cell still held elsewhere keeps no pointer to the
            // freed control.
            if (IsCell(model->cell))
                Send<void, id>(model->cell, Sel("setControlView:"), nullptr);
            Send<void>(model->cell, Sel("release"));
        }
        delete model;
        object_setInstanceVariable(self, kState, nullptr);
    }
    DeallocAs(self, NSViewClass());
}

id Cell(id self, SEL)
{
    return Model(self)->cell;
}

BOOL IsEnabled(id self, SEL)
{
    return Model(self)->enabled ? YES : NO;
}

void SetEnabled(id self, SEL, BOOL enabled)
{
    ControlModel* model = Model(self);
    // Only YES enables; the cell is given the original BOOL.
    model->enabled = enabled == YES;
    if (IsCell(model->cell))
        Send<void, BOOL>(model->cell, Sel("setEnabled:"), enabled);
    // Redisplays on every call, even when the flag did not change.
    Send<void, BOOL>(self, Sel("setNeedsDisplay:"), YES);
}

id Target(id self, SEL)
{
    return Model(self)->target;
}

void SetTarget(id self, SEL, id target)
{
    Model(self)->target = target;
}

SEL Action(id self, SEL)
{
    return Model(self)->action;
}

void SetAction(id self, SEL, SEL action)
{
    Model(self)->action = action;
}

id Font(id self, SEL)
{
    id cell = Model(self)->cell;
    // nil when the cell does not answer font.
    return ObjectSupport::Responds(cell, Sel("font")) ? Send<id>(cell, Sel("font")) : nullptr;
}

void SetFont(id self, SEL, id font)
{
    id cell = Model(self)->cell;
    if (ObjectSupport::Responds(cell, Sel("setFont:")))
        Send<void, id>(cell, Sel("setFont:"), font);
    Send<void, BOOL>(self, Sel("setNeedsDisplay:"), YES);
}

id StringValue(id self, SEL)
{
    id cell = Model(self)->cell;
    if (IsCell(cell))
        return Send<id>(cell, Sel("stringValue"));
    // Without a cell, an empty autoreleased string.
    return ObjectSupport::AutoreleasedString("");
}

void SetStringValue(id self, SEL, id text)
{
    id cell = Model(self)->cell;
    if (IsCell(cell))
        Send<void, id>(cell, Sel("setStringValue:"), text);
}

BOOL SendActionTo(id self, SEL, SEL action, id target)
{
    // Dropped without an action or when the target does not answer it; NO tells the caller nothing
    // was sent.
    if (action == nullptr || !ObjectSupport::Responds(target, action))
        return NO;
    // Both are held across the call, so the action may release the control or its target without
    // either being freed while it runs.
    Send<id>(self, Sel("retain"));
    Send<id>(target, Sel("retain"));
    Send<void, id>(target, action, self);
    Send<void>(target, Sel("release"));
    Send<void>(self, Sel("release"));
    return YES;
}

void AddMembers(Class cls)
{
    AddClassMethod(cls, "cellClass", &CellClass);
    AddMethod(cls, "initWithFrame:", &InitWithFrame);
    AddMethod(cls, "dealloc", &Dealloc);
    AddMethod(cls, "cell", &Cell);
    AddMethod(cls, "isEnabled", &IsEnabled);
    AddMethod(cls, "setEnabled:", &SetEnabled);
    AddMethod(cls, "target", &Target);
    AddMethod(cls, "setTarget:", &SetTarget);
    AddMethod(cls, "action", &Action);
    AddMethod(cls, "setAction:", &SetAction);
    AddMethod(cls, "font", &Font);
    AddMethod(cls, "setFont:", &SetFont);
    AddMethod(cls, "stringValue", &StringValue);
    AddMethod(cls, "setStringValue:", &SetStringValue);
    AddMethod(cls, "sendAction:to:", &SendActionTo);
}

const Class g_registeredAtLoad = NSControlClass();

} // namespace

Class NSControlClass()
{
    static const Class cls = MakeClass(NSViewClass(), "NSControl", &AddMembers, kState);
    return cls;
}

BOOL SendControlAction(id control)
{
    // The enabled flag is checked only here, from the model rather than through isEnabled;
    // sendAction:to: itself sends whatever the flag.
    if (control == nullptr || !Model(control)->enabled)
        return NO;
    // Sent as a message, so that a subclass's sendAction:to: is the one used.
    return Send<BOOL, SEL, id>(control, Sel("sendAction:to:"), Model(control)->action, Model(control)->target);
}

} // namespace Platform::AppKit
