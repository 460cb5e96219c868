// Input events made in the test, handed straight to a widget's mouse and keyboard targets, and a
// small script of them: each step names the handler and carries position, modifiers, wheel
// delta or key. Main thread.
#pragma once

#include "Tavro/GUI/IKeyEvent.h"
#include "Tavro/GUI/IKeyboardTarget.h"
#include "Tavro/GUI/IMouseEvent.h"
#include "Tavro/GUI/IMouseTarget.h"
#include "Tavro/GUI/IMouseWheelEvent.h"
#include "Tavro/GUI/OSX/CDummyEvent.h"

#include <vector>

namespace GUIWidgetsTest {

// Modifier bits of a step.
constexpr int kOptionHeld = 1;
// The modifier bits combine: 3 holds both Option and Shift.
constexpr int kShiftHeld = 2;

// One event object serves the mouse, wheel and key interfaces at once, so Play can hand the same
// object to whichever handler a step names; its values are fixed at construction.
class CSyntheticEvent : public Tavro::GUI::IMouseEvent,
                        public Tavro::GUI::IMouseWheelEvent,
                        public Tavro::GUI::IKeyEvent,
                        public Tavro::GUI::Private::CDummyEvent
{
public:
    CSyntheticEvent(Tavro::Core::C2DPoint position, int modifiers, int delta, int key, int character)
        : m_position(position),
          m_modifiers(modifiers),
          m_delta(delta),
          m_key(key),
          m_character(character)
    {
    }
    Tavro::Core::C2DPoint GetPosition() const override { return m_position; }
    // Modifier index 0 reads the Option bit and index 1 the Shift bit; any other index is false.
    // With modifiers 2, index 1 is true and index 0 is false.
    bool IsModifierKeyDown(int modifier) const override
    {
        return (modifier == 0 && (m_modifiers & kOptionHeld) != 0) ||
               (modifier == 1 && (m_modifiers & kShiftHeld) != 0);
    }
    // No button is ever reported as down, not even during a drag step.
    bool IsButtonDown(int) const override { return false; }
    bool IsAnyButtonDown() const override { return false; }
    int GetWheelDelta() const override { return m_delta; }
    int GetKey() const override { return m_key; }
    int GetCharacter() const override { return m_character; }
    int GetCount() const override { return 1; }

private:
    Tavro::Core::C2DPoint m_position;
    int m_modifiers;
    int m_delta;
    int m_key;
    int m_character;
};

// One scripted event. The helpers below fill it by position (kind, x, y, modifiers, delta, key,
// character), so reordering these fields would change what every helper builds.
struct SStep
{
    enum EKind
    {
        kDown,
        kUp,
        kDrag,
        kDoubleClick,
        kRightDown,
        kRightUp,
        kWheel,
        kKeyDown,
        kKeyUp,
        kEnter,
        kLeave
    };
    EKind kind;
    int x = 0;
    int y = 0;
    int modifiers = 0;
    int delta = 0;
    int key = 0;
    // -1 leaves a key step without a character; only CharDown and CharUp set it, and they leave
    // the key at 0.
    int character = -1;
};

inline SStep Down(int x, int y, int mods = 0)
{
    return {SStep::kDown, x, y, mods};
}
inline SStep Up(int x, int y, int mods = 0)
{
    return {SStep::kUp, x, y, mods};
}
inline SStep DragTo(int x, int y, int mods = 0)
{
    return {SStep::kDrag, x, y, mods};
}
inline SStep DoubleClick(int x, int y)
{
    return {SStep::kDoubleClick, x, y};
}
inline SStep RightDown()
{
    return {SStep::kRightDown};
}
inline SStep RightUp()
{
    return {SStep::kRightUp};
}
// A wheel step carries no position, so its event is at (0, 0).
inline SStep WheelBy(int delta, int mods = 0)
{
    return {SStep::kWheel, 0, 0, mods, delta};
}
inline SStep KeyDown(int key, int mods = 0)
{
    return {SStep::kKeyDown, 0, 0, mods, 0, key};
}
inline SStep KeyUp(int key, int mods = 0)
{
    return {SStep::kKeyUp, 0, 0, mods, 0, key};
}
// The char becomes the step's character with key 0, so a handler sees a character event rather
// than a named key.
inline SStep CharDown(char c, int mods = 0)
{
    return {SStep::kKeyDown, 0, 0, mods, 0, 0, c};
}
inline SStep CharUp(char c, int mods = 0)
{
    return {SStep::kKeyUp, 0, 0, mods, 0, 0, c};
}
inline SStep Enter(int x, int y)
{
    return {SStep::kEnter, x, y};
}
inline SStep Leave()
{
    return {SStep::kLeave};
}

// Delivers the steps; a key event goes to OnKeyDown / OnKeyUp only when WantsKey accepts it,
// as the host does.
inline void Play(const std::vector<SStep>& steps, Tavro::GUI::IMouseTarget& mouse, Tavro::GUI::IKeyboardTarget& keys)
{
    // Each step gets a fresh event built from all of its fields, whatever its kind; fields a kind
    // does not use keep their defaults.
    for (const SStep& step : steps)
    {
        CSyntheticEvent event({step.x, step.y}, step.modifiers, step.delta, step.key, step.character);
        // The switch covers every step kind, one handler per kind.
        switch (step.kind)
        {
        case SStep::kDown:
            mouse.OnLeftButtonDown(event);
            break;
        case SStep::kUp:
            mouse.OnLeftButtonUp(event);
            break;
        case SStep::kDrag:
            mouse.OnMouseDrag(event);
            break;
        case SStep::kDoubleClick:
            mouse.OnLeftDoubleClick(event);
            break;
        case SStep::kRightDown:
            mouse.OnRightButtonDown(event);
            break;
        case SStep::kRightUp:
            mouse.OnRightButtonUp(event);
            break;
        case SStep::kWheel:
            mouse.OnMouseWheel(event);
            break;
        case SStep::kEnter:
            mouse.OnMouseEnter(event);
            break;
        case SStep::kLeave:
            mouse.OnMouseLeave(event);
            break;
        case SStep::kKeyDown:
            // A key step that WantsKey refuses produces no call at all.
            if (keys.WantsKey(event))
                keys.OnKeyDown(event);
            break;
        case SStep::kKeyUp:
            if (keys.WantsKey(event))
                keys.OnKeyUp(event);
            break;
        }
    }
}

} // namespace GUIWidgetsTest
