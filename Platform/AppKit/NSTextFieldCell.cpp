/*
 * Registers NSTextFieldCell, an NSCell subclass whose only added state is a scrollable flag. The
 * flag lives directly in an instance variable that the message setter writes and that both the
 * isScrollable getter and the C++ query read.
 */
#include "Platform/AppKit/NSTextFieldCell.h"

#include "Platform/AppKit/AppKitRuntime.h"

namespace Platform::AppKit {
namespace {

using namespace Runtime;

// The flag itself is the variable (0 or 1), so no state needs freeing.
constexpr const char* kScrollable = "_scrollable";

bool Scrollable(id cell)
{
    return StateOf<void>(cell, kScrollable) != nullptr;
}

void SetScrollable(id self, SEL, BOOL scrollable)
{
    object_setInstanceVariable(self, kScrollable, scrollable == YES ? reinterpret_cast<void*>(1) : nullptr);
    // A cell with no control view only records the flag. A cell with one also has that view
    // redrawn, because the flag changes how the text is placed.
    if (id view = Send<id>(self, Sel("controlView")))
        Send<void, BOOL>(view, Sel("setNeedsDisplay:"), YES);
}

BOOL IsScrollable(id self, SEL)
{
    return Scrollable(self) ? YES : NO;
}

void AddMembers(Class cls)
{
    AddMethod(cls, "setScrollable:", &SetScrollable);
    AddMethod(cls, "isScrollable", &IsScrollable);
}

// This runs during static initialisation, so the class is registered as soon as the library loads.
const Class g_registeredAtLoad = NSTextFieldCellClass();

} // namespace

Class NSTextFieldCellClass()
{
    static const Class cls = MakeClass(NSCellClass(), "NSTextFieldCell", &AddMembers, kScrollable);
    return cls;
}

bool TextFieldCellScrollable(id cell)
{
    return cell != nullptr && Scrollable(cell);
}

} // namespace Platform::AppKit
