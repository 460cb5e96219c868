// OpenGL views in windows: a view that renders with its own context in drawRect: and flushes
// into the window during the display pass, as the toolkit's OpenGL widget does, checked in
// the window's pixels.

#include "Platform/Foundation/ObjCRuntime.h"
#include "PlatformOpenGL/GLTestObjects.h"

#include "Platform/AppKit/NSView.h"
#include "Platform/AppKit/NSWindow.h"
#include "Platform/Foundation/AutoreleasePool.h"
#include "Platform/Headless/WindowServer.h"
#include "Platform/OpenGL/OpenGL.h"
#include "Support/GoldenImage.h"
#include "Support/WindowPixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>

namespace Tavro::Test {
namespace {

using Platform::Foundation::Sel;

// What a GL view draws: a black (cleared, transparent) background and a quad of one colour
// over the middle half of its width and the upper half of its height.
struct GLViewScript
{
    id context = nullptr;
    float red = 0, green = 0, blue = 0;
    int draws = 0;
    long drawnWidth = 0, drawnHeight = 0;
};

GLViewScript* ScriptOf(id view)
{
    void* script = nullptr;
    object_getInstanceVariable(view, "_glScript", &script);
    return static_cast<GLViewScript*>(script);
}

// The toolkit's lockFocus: the default first, then the context attached on the first draw
// (or after it was detached), and in every case brought to the view's size.
void LockFocus(id self, SEL)
{
    const objc_super super = {self, Platform::AppKit::NSViewClass()};
    SendSuper<void>(&super, Sel("lockFocus"));
    GLViewScript* script = ScriptOf(self);
    if (Send<id>(script->context, Sel("view")) != self)
        SetView(script->context, self);
    Send<void>(script->context, Sel("update"));
}

void DrawRect(id self, SEL, NSRect)
{
    GLViewScript* script = ScriptOf(self);
    const NSRect bounds = Send<NSRect>(self, Sel("bounds"));
    ++script->draws;
    script->drawnWidth = std::lround(bounds.size.width);
    script->drawnHeight = std::lround(bounds.size.height);
    MakeCurrent(script->context);
    glViewport(0, 0, static_cast<GLsizei>(script->drawnWidth), static_cast<GLsizei>(script->drawnHeight));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(script->red, script->green, script->blue);
    glBegin(GL_QUADS);
    glVertex2f(0.25f, 0.5f);
    glVertex2f(0.75f, 0.5f);
    glVertex2f(0.75f, 1.0f);
    glVertex2f(0.25f, 1.0f);
    glEnd();
    Send<void>(script->context, Sel("flushBuffer"));
    ClearCurrent();
}

Class GLViewClass()
{
    static Class cls = [] {
        Class c = objc_allocateClassPair(Platform::AppKit::NSViewClass(), "TestOpenGLWindowView", 0);
        class_addIvar(c, "_glScript", sizeof(void*), 3, "^v");
        class_addMethod(c, Sel("lockFocus"), reinterpret_cast<IMP>(&LockFocus), "v@:");
        class_addMethod(c, Sel("drawRect:"), reinterpret_cast<IMP>(&DrawRect), "v@:{CGRect={CGPoint=dd}{CGSize=dd}}");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

constexpr WindowPixel kWhite{255, 255, 255, 255};
constexpr WindowPixel kBlack{0, 0, 0, 255};
constexpr WindowPixel kRed{0, 0, 255, 255};
constexpr WindowPixel kBlue{255, 0, 0, 255};

class OpenGLView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pool = Platform::Foundation::AutoreleasePoolPush();
        window = Send<id>(Platform::AppKit::NSWindowClass(), Sel("alloc"));
        window = Send<id, NSRect, NSUInteger, NSUInteger, BOOL>(
            window, Sel("initWithContentRect:styleMask:backing:defer:"), CGRectMake(100, 100, kWidth, kHeight),
            NSWindowStyleMaskBorderless, NSBackingStoreBuffered, YES);
        content = Send<id>(window, Sel("contentView"));
        Send<void, id>(window, Sel("orderFront:"), nullptr);
    }
    void TearDown() override
    {
        // As the widget does: the contexts let go of their views before the views go.
        for (GLViewScript& script : scripts)
        {
            Send<void>(script.context, Sel("clearDrawable"));
            Release(script.context);
        }
        Send<void>(window, Sel("release"));
        Platform::Foundation::AutoreleasePoolPop(pool);
    }

    // A GL view in parent (retained by it) with its own context, drawing a quad of one colour.
    id AddGLView(id parent, NSRect frame, float red, float green, float blue)
    {
        GLViewScript& script = scripts.emplace_back();
        script.context = NewContext();
        script.red = red;
        script.green = green;
        script.blue = blue;
        id view = Send<id, NSRect>(Send<id>(GLViewClass(), Sel("alloc")), Sel("initWithFrame:"), frame);
        object_setInstanceVariable(view, "_glScript", &script);
        Send<void, id>(parent, Sel("addSubview:"), view);
        Send<void>(view, Sel("release"));
        return view;
    }

    void Display() { Send<void>(window, Sel("displayIfNeeded")); }

    // Checks every pixel of a GL view drawn at frame (window base coordinates, whole pixels)
    // whose quad has colour quad: the quad over the middle half of the width and the upper
    // half of the height, black around it, alpha 255 throughout. Returns the mismatches.
    int CheckGLView(NSRect frame, WindowPixel quad)
    {
        const long left = std::lround(frame.origin.x), bottom = std::lround(frame.origin.y);
        const long width = std::lround(frame.size.width), height = std::lround(frame.size.height);
        int mismatches = 0;
        for (long y = 0; y < height; ++y) // view rows from the bottom
            for (long x = 0; x < width; ++x)
            {
                const bool inQuad = 4 * x >= width && 4 * x < 3 * width && 2 * y >= height;
                const WindowPixel expected = inQuad ? quad : kBlack;
                const WindowPixel actual = WindowPixelAt(window, left + x, kHeight - 1 - (bottom + y));
                if (!(actual == expected) && mismatches++ < 5)
                    ADD_FAILURE() << "view pixel (" << x << ", " << y << " from the bottom) is " << actual
                                  << ", expected " << expected;
            }
        return mismatches;
    }

    static constexpr long kWidth = 80;
    static constexpr long kHeight = 60;
    void* pool = nullptr;
    std::deque<GLViewScript> scripts;
    id window = nullptr;
    id content = nullptr;
};

TEST_F(OpenGLView, RendersIntoItsRectangleOfTheWindowTopRowAtTheTop)
{
    const NSRect frame = CGRectMake(10, 10, 40, 30);
    id view = AddGLView(content, frame, 1, 0, 0);
    Display();
    ASSERT_EQ(scripts[0].draws, 1);
    EXPECT_EQ(Send<id>(scripts[0].context, Sel("view")), view) << "attached at the first draw";
    EXPECT_EQ(CheckGLView(frame, kRed), 0);
    // The quad sits in the upper half of the view: bitmap rows 20 to 34 (view y 15 to 29).
    EXPECT_EQ(WindowPixelAt(window, 30, 20), kRed);
    EXPECT_EQ(WindowPixelAt(window, 30, 34), kRed);
    EXPECT_EQ(WindowPixelAt(window, 30, 35), kBlack);
    EXPECT_EQ(WindowPixelAt(window, 9, 30), kWhite) << "left of the view";
    EXPECT_EQ(WindowPixelAt(window, 30, 19), kWhite) << "above the view";
    EXPECT_EQ(WindowPixelAt(window, 30, 50), kWhite) << "below the view";

    CGImageRef snapshot = Platform::Headless::SnapshotWindow(window);
    EXPECT_TRUE(MatchesGolden(snapshot, "OpenGLViewRedQuad", kOpenGLGolden));
    CGImageRelease(snapshot);
}

TEST_F(OpenGLView, RendersAtTheNewSizeAfterAResize)
{
    id view = AddGLView(content, CGRectMake(10, 10, 40, 30), 1, 0, 0);
    Display();
    const NSRect larger = CGRectMake(4, 6, 64, 48);
    Send<void, NSRect>(view, Sel("setFrame:"), larger);
    Display();
    ASSERT_EQ(scripts[0].draws, 2);
    EXPECT_EQ(scripts[0].drawnWidth, 64);
    EXPECT_EQ(CheckGLView(larger, kRed), 0);

    const NSRect smaller = CGRectMake(20, 20, 12, 8);
    Send<void, NSRect>(view, Sel("setFrame:"), smaller);
    Display();
    EXPECT_EQ(CheckGLView(smaller, kRed), 0);
    EXPECT_EQ(WindowPixelAt(window, 40, 20), kWhite) << "where the larger view was";
}

TEST_F(OpenGLView, TwoViewsKeepTheirOwnContextsAndPixels)
{
    const NSRect left = CGRectMake(4, 4, 32, 24);
    const NSRect right = CGRectMake(44, 30, 28, 20);
    id redView = AddGLView(content, left, 1, 0, 0);
    id blueView = AddGLView(content, right, 0, 0, 1);
    Display();
    EXPECT_EQ(Send<id>(scripts[0].context, Sel("view")), redView);
    EXPECT_EQ(Send<id>(scripts[1].context, Sel("view")), blueView);
    EXPECT_EQ(CheckGLView(left, kRed), 0);
    EXPECT_EQ(CheckGLView(right, kBlue), 0);

    // Redrawing one leaves the other's pixels alone.
    scripts[1].red = 1;
    scripts[1].blue = 0;
    Send<void, BOOL>(blueView, Sel("setNeedsDisplay:"), YES);
    Display();
    EXPECT_EQ(scripts[0].draws, 1);
    EXPECT_EQ(CheckGLView(left, kRed), 0);
    EXPECT_EQ(CheckGLView(right, kRed), 0);
}

TEST_F(OpenGLView, FlushesOnlyThePartThatShows)
{
    // A 20 x 20 container at (0, 0) clips a GL view that sticks out to its top right.
    id container = Send<id, NSRect>(Send<id>(Platform::AppKit::NSViewClass(), Sel("alloc")), Sel("initWithFrame:"),
                                    CGRectMake(0, 0, 20, 20));
    Send<void, id>(content, Sel("addSubview:"), container);
    Send<void>(container, Sel("release"));
    AddGLView(container, CGRectMake(10, 10, 20, 20), 1, 0, 0);
    Display();
    ASSERT_EQ(scripts[0].draws, 1);
    // Inside the container: the view's lower-left quarter, black (the quad is in its upper half).
    EXPECT_EQ(WindowPixelAt(window, 15, kHeight - 1 - 15), kBlack);
    // Outside the container, where the rest of the view would be: untouched.
    EXPECT_EQ(WindowPixelAt(window, 25, kHeight - 1 - 15), kWhite);
    EXPECT_EQ(WindowPixelAt(window, 15, kHeight - 1 - 25), kWhite);
    EXPECT_EQ(WindowPixelAt(window, 20, kHeight - 1 - 28), kWhite) << "the quad, had it not been clipped";
}

} // namespace
} // namespace Tavro::Test
