/*
 * Implements NSCursor at run time with no per-object state: a cursor is only its identity. Each
 * class method, one per name in kCursorNames, answers one object made on its first call and kept
 * in a static array at the same index. set retains the receiver as the current cursor, and
 * CurrentCursor falls back to the first entry. CursorName finds a name by the cursor's index in
 * that array.
 */
#include "Platform/AppKit/NSCursor.h"

#include "Platform/AppKit/AppKitRuntime.h"

#include <array>

namespace Platform::AppKit {
namespace {

using namespace Runtime;

// The order matters: index 0 is the default current cursor, and each index ties one class method
// to its name and its slot.
constexpr std::array<const char*, 9> kCursorNames = {
    "arrowCursor",        "pointingHandCursor",        "crosshairCursor", "resizeUpCursor", "resizeLeftRightCursor",
    "resizeUpDownCursor", "operationNotAllowedCursor", "IBeamCursor",     "openHandCursor"};

// nil until the first set.
id g_current = nullptr; // retained

// The class cursors, made on first use and never freed (each keeps the reference it was
// made with).
std::array<id, kCursorNames.size()>& ClassCursors()
{
    static std::array<id, kCursorNames.size()> cursors{};
    return cursors;
}

id ClassCursor(size_t index)
{
    id& cursor = ClassCursors()[index];
    // Made on first request only, so a cursor never asked for stays null in the array.
    if (cursor == nullptr)
        cursor = Send<id>(Send<id>(NSCursorClass(), Sel("alloc")), Sel("init"));
    return cursor;
}

// One function per index, since a method added to the runtime gets no index of its own.
template <size_t Index>
id ClassCursorMethod(id, SEL)
{
    return ClassCursor(Index);
}

id CurrentCursorMethod(id, SEL)
{
    return CurrentCursor();
}

// The current cursor is retained, so that a cursor of one's own stays valid while current.
void Set(id self, SEL)
{
    // Releases the previous current cursor and retains this one.
    KeepRetained(g_current, self);
}

void AddMembers(Class cls)
{
    AddClassMethod(cls, kCursorNames[0], &ClassCursorMethod<0>);
    AddClassMethod(cls, kCursorNames[1], &ClassCursorMethod<1>);
    AddClassMethod(cls, kCursorNames[2], &ClassCursorMethod<2>);
    AddClassMethod(cls, kCursorNames[3], &ClassCursorMethod<3>);
    AddClassMethod(cls, kCursorNames[4], &ClassCursorMethod<4>);
    AddClassMethod(cls, kCursorNames[5], &ClassCursorMethod<5>);
    AddClassMethod(cls, kCursorNames[6], &ClassCursorMethod<6>);
    AddClassMethod(cls, kCursorNames[7], &ClassCursorMethod<7>);
    AddClassMethod(cls, kCursorNames[8], &ClassCursorMethod<8>);
    AddClassMethod(cls, "currentCursor", &CurrentCursorMethod);
    AddMethod(cls, "set", &Set);
}

const Class g_registeredAtLoad = NSCursorClass();

} // namespace

Class NSCursorClass()
{
    static const Class cls = MakeClass(objc_getClass("NSObject"), "NSCursor", &AddMembers);
    return cls;
}

id CurrentCursor()
{
    // Before any set, the arrow cursor.
    return g_current != nullptr ? g_current : ClassCursor(0);
}

std::string CursorName(id cursor)
{
    if (cursor == nullptr)
        return std::string();
    const auto& cursors = ClassCursors();
    // A linear search; only slots already made can match, so a cursor made with alloc and init
    // gives "".
    for (size_t i = 0; i < cursors.size(); ++i)
        if (cursors[i] == cursor)
            return kCursorNames[i];
    return std::string();
}

} // namespace Platform::AppKit
