/*
 * Implements NSColor at run time: each colour object holds a ColorState, a space and four
 * components, through ObjectSupport's SetState and State. Colours made from calibrated components
 * are clamped and autoreleased. colorUsingColorSpaceName: answers the receiver or a copy whose
 * only change is the space label, so components are never converted between spaces. The two system
 * colours are function-local statics made on first request; SetSystemColors changes their
 * components in place, so every holder of them sees the new values.
 */
#include "Platform/AppKit/NSColor.h"

#include "Platform/AppKit/ObjectSupport.h"

#include <cmath>
#include <string>

namespace {

using namespace Platform::AppKit::ObjectSupport;

enum class Space
{
    Named,
    CalibratedRGB,
    DeviceRGB
};

// These names are both compared by colorUsingColorSpaceName: and answered by colorSpaceName.
const char* SpaceName(Space space)
{
    switch (space)
    {
    case Space::Named:
        return "NSNamedColorSpace";
    case Space::CalibratedRGB:
        return "NSCalibratedRGBColorSpace";
    case Space::DeviceRGB:
        return "NSDeviceRGBColorSpace";
    }
    return "";
}

struct ColorState
{
    Space space;
    CGFloat red, green, blue, alpha;
};

Class ColorClass();

CGFloat Clamped(CGFloat component)
{
    // Written so that NaN fails the test and gives 0; -0.2 gives 0, 0.4 stays 0.4 and 1.7 gives 1.
    if (!(component > 0)) // NaN too
        return 0;
    return component < 1 ? component : 1;
}

// A new colour with one reference for the caller.
id MakeColor(const ColorState& state)
{
    // No extra bytes are allocated in the object; the state lives apart and Dealloc frees it.
    id color = class_createInstance(ColorClass(), 0);
    SetState(color, new ColorState(state));
    return color;
}

id SystemColor(Space space, CGFloat grey)
{
    // A grey with alpha 1: grey 0 is black and grey 1 is white.
    return MakeColor({space, grey, grey, grey, 1});
}

id TextColor(id, SEL)
{
    // Made on the first call; the static keeps the reference MakeColor returned.
    static id color = SystemColor(Space::Named, 0);
    return color;
}

id TextBackgroundColor(id, SEL)
{
    static id color = SystemColor(Space::Named, 1);
    return color;
}

id ColorWithCalibratedRGBA(id, SEL, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    return Send<id>(MakeColor({Space::CalibratedRGB, Clamped(red), Clamped(green), Clamped(blue), Clamped(alpha)}),
                    Sel("autorelease"));
}

const ColorState& StateOf(id self)
{
    // Answered for an object without state: every component 0, in the named space.
    static const ColorState none = {Space::Named, 0, 0, 0, 0};
    const ColorState* state = State<ColorState>(self);
    return state != nullptr ? *state : none;
}

id ColorUsingColorSpaceName(id self, SEL, id name)
{
    const std::string wanted = TextOf(name);
    Space space;
    // Only the two RGB spaces are accepted; the named space and any other name give nil.
    if (wanted == SpaceName(Space::CalibratedRGB))
        space = Space::CalibratedRGB;
    else if (wanted == SpaceName(Space::DeviceRGB))
        space = Space::DeviceRGB;
    else
        return nullptr;
    ColorState state = StateOf(self);
    // Already in that space: the receiver itself is answered, with no extra retain.
    if (state.space == space)
        return self;
    // Only the space label changes; the components are copied as they are.
    state.space = space;
    return Send<id>(MakeColor(state), Sel("autorelease"));
}

id ColorSpaceName(id self, SEL)
{
    return AutoreleasedString(SpaceName(StateOf(self).space));
}

CGFloat RedComponent(id self, SEL)
{
    return StateOf(self).red;
}

CGFloat GreenComponent(id self, SEL)
{
    return StateOf(self).green;
}

CGFloat BlueComponent(id self, SEL)
{
    return StateOf(self).blue;
}

CGFloat AlphaComponent(id self, SEL)
{
    return StateOf(self).alpha;
}

void Dealloc(id self, SEL)
{
    // The state is freed before the object itself.
    delete State<ColorState>(self);
    DeallocAsObject(self);
}

void AddMembers(Class cls)
{
    AddClassMethod(cls, "textColor", &TextColor);
    AddClassMethod(cls, "textBackgroundColor", &TextBackgroundColor);
    AddClassMethod(cls, "colorWithCalibratedRed:green:blue:alpha:", &ColorWithCalibratedRGBA);
    AddMethod(cls, "colorUsingColorSpaceName:", &ColorUsingColorSpaceName);
    AddMethod(cls, "colorSpaceName", &ColorSpaceName);
    AddMethod(cls, "redComponent", &RedComponent);
    AddMethod(cls, "greenComponent", &GreenComponent);
    AddMethod(cls, "blueComponent", &BlueComponent);
    AddMethod(cls, "alphaComponent", &AlphaComponent);
    AddMethod(cls, "dealloc", &Dealloc);
}

Class ColorClass()
{
    static Class cls = MakeClass(objc_getClass("NSObject"), "NSColor", &AddMembers);
    return cls;
}

// Registered as the library loads, so that the class is found by name before any use.
const Class g_registered = ColorClass();

// Clamps each of the three colour components in place; alpha keeps its value.
void SetComponents(id color, const CGFloat (&rgb)[3])
{
    ColorState* state = State<ColorState>(color);
    state->red = Clamped(rgb[0]);
    state->green = Clamped(rgb[1]);
    state->blue = Clamped(rgb[2]);
}

} // namespace

namespace Platform::AppKit {

void SetSystemColors(const CGFloat (&text)[3], const CGFloat (&textBackground)[3])
{
    // Null self and selector are passed because these methods ignore both.
    SetComponents(TextColor(nullptr, nullptr), text);
    SetComponents(TextBackgroundColor(nullptr, nullptr), textBackground);
}

} // namespace Platform::AppKit
