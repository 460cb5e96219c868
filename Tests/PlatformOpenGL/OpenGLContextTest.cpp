// Contexts: what makes one current (and what leaves nothing current, so that GL calls do
// nothing), the current context per thread, buffer sizes after update, contexts keeping
// their own pixels, and the calls that must be safe in any order.

#include "Platform/Foundation/ObjCRuntime.h"
#include "PlatformOpenGL/GLTestObjects.h"

#include "Platform/OpenGL/OpenGL.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <limits>
#include <future>
#include <thread>

namespace Tavro::Test {
namespace {

using Platform::Foundation::Sel;

bool SomethingIsCurrent()
{
    return glGetString(GL_VENDOR) != nullptr;
}

// The colour (B, G, R, A) that the current context holds at pixel (x, y) from the bottom-left,
// or 0 when nothing is current or the pixel is outside its buffer.
uint32_t PixelAt(int x, int y)
{
    uint32_t pixel = 0;
    glReadPixels(x, y, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}

void ClearTo(float r, float g, float b)
{
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
}

constexpr uint32_t kRed = 0xFFFF0000u; // A R G B as a little-endian B, G, R, A word
constexpr uint32_t kBlue = 0xFF0000FFu;

class OpenGLContext : public ::testing::Test
{
protected:
    void TearDown() override { ClearCurrent(); }
};

TEST_F(OpenGLContext, CurrentWithAViewAnswersMesasStringsAndTheViewSize)
{
    id context = NewContext();
    ASSERT_NE(context, nullptr);
    id view = NewSizedView(32, 20);
    SetView(context, view);
    EXPECT_EQ(Send<id>(context, Sel("view")), view);
    MakeCurrent(context);
    const GLubyte* vendor = glGetString(GL_VENDOR);
    const GLubyte* renderer = glGetString(GL_RENDERER);
    const GLubyte* version = glGetString(GL_VERSION);
    ASSERT_NE(vendor, nullptr);
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(version, nullptr);
    EXPECT_GT(std::strlen(reinterpret_cast<const char*>(renderer)), 0u);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 32);
    EXPECT_EQ(viewport[3], 20);
    ClearCurrent();
    EXPECT_FALSE(SomethingIsCurrent()) << "clearCurrentContext leaves nothing current";
    Release(context);
    Release(view);
}

// Each case ends with nothing current, so that GL calls do nothing instead of drawing into
// another context (or crashing).
TEST_F(OpenGLContext, WithoutAViewOrWithAnEmptyOneNothingBecomesCurrent)
{
    const struct
    {
        const char* name;
        bool hasView;
        long width, height;
    } cases[] = {{"no view", false, 0, 0},
                 {"zero width", true, 0, 10},
                 {"zero height", true, 10, 0},
                 {"negative size", true, -5, -5}};
    id other = NewContext();
    id otherView = NewSizedView(8, 8);
    SetView(other, otherView);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MakeCurrent(other);
        ASSERT_TRUE(SomethingIsCurrent());
        id context = NewContext();
        id view = c.hasView ? NewSizedView(c.width, c.height) : nullptr;
        SetView(context, view);
        MakeCurrent(context);
        EXPECT_FALSE(SomethingIsCurrent());
        // GL calls now do nothing, and are harmless.
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        gluPerspective(45.0, std::numeric_limits<double>::infinity(), 0.1, 100.0);
        glBegin(GL_TRIANGLES);
        glVertex3f(0, 0, 0);
        glEnd();
        Send<void>(context, Sel("flushBuffer"));
        Release(context);
        Release(view);
    }
    Release(other);
    Release(otherView);
}

// What code asks before it makes GL calls: the context current on the calling thread.
TEST_F(OpenGLContext, CurrentContextNamesTheContextThatIsCurrentOnThisThreadOnly)
{
    auto current = [] { return Send<id>(objc_getClass("NSOpenGLContext"), Sel("currentContext")); };
    id context = NewContext();
    id view = NewSizedView(8, 6);
    EXPECT_EQ(current(), nullptr);
    MakeCurrent(context);
    EXPECT_EQ(current(), nullptr) << "without a view nothing became current";
    SetView(context, view);
    MakeCurrent(context);
    EXPECT_EQ(current(), context);
    id onOtherThread = context;
    std::thread([&] { onOtherThread = current(); }).join();
    EXPECT_EQ(onOtherThread, nullptr);
    SetSizedViewSize(view, 8, 0);
    Send<void>(context, Sel("update"));
    EXPECT_EQ(current(), nullptr) << "a buffer of no height cannot be current";
    SetSizedViewSize(view, 8, 6);
    MakeCurrent(context);
    ClearCurrent();
    EXPECT_EQ(current(), nullptr);
    MakeCurrent(context);
    Release(context);
    EXPECT_EQ(current(), nullptr) << "released while current";
    Release(view);
}

TEST_F(OpenGLContext, EachThreadHasItsOwnCurrentContext)
{
    id mainContext = NewContext();
    id mainView = NewSizedView(16, 8);
    SetView(mainContext, mainView);
    id threadContext = NewContext();
    id threadView = NewSizedView(4, 2);
    SetView(threadContext, threadView);
    MakeCurrent(mainContext);

    struct ThreadSaw
    {
        bool currentAtStart = true;
        GLint width = 0;
        bool currentAfterClear = true;
    };
    std::promise<ThreadSaw> seen;
    std::thread thread([&] {
        ThreadSaw saw;
        saw.currentAtStart = SomethingIsCurrent();
        MakeCurrent(threadContext);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        saw.width = viewport[2];
        ClearCurrent();
        saw.currentAfterClear = SomethingIsCurrent();
        seen.set_value(saw);
    });
    auto future = seen.get_future();
    const bool finished = future.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    if (!finished)
    {
        thread.detach();
        FAIL() << "waited 30 s for the second thread's GL checks";
    }
    thread.join();
    const ThreadSaw saw = future.get();
    EXPECT_FALSE(saw.currentAtStart) << "the main thread's context is not current on a new thread";
    EXPECT_EQ(saw.width, 4) << "the thread rendered with its own context";
    EXPECT_FALSE(saw.currentAfterClear);

    // The other thread's clearCurrentContext left this thread's context current.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 16);
    ClearCurrent();
    Release(mainContext);
    Release(threadContext);
    Release(mainView);
    Release(threadView);
}

TEST_F(OpenGLContext, UpdateResizesTheBufferToTheView)
{
    id context = NewContext();
    id view = NewSizedView(20, 10);
    SetView(context, view);
    MakeCurrent(context);
    ClearTo(1, 0, 0);
    EXPECT_EQ(PixelAt(19, 9), kRed);
    EXPECT_EQ(PixelAt(39, 29), 0u) << "outside the 20 x 10 buffer";

    SetSizedViewSize(view, 40, 30);
    EXPECT_EQ(PixelAt(39, 29), 0u) << "the buffer keeps its size until update";
    Send<void>(context, Sel("update"));
    ASSERT_TRUE(SomethingIsCurrent()) << "a current context stays current across update";
    glViewport(0, 0, 40, 30);
    ClearTo(0, 0, 1);
    EXPECT_EQ(PixelAt(0, 0), kBlue);
    EXPECT_EQ(PixelAt(39, 29), kBlue);

    // Shrinking to nothing leaves nothing current.
    SetSizedViewSize(view, 0, 30);
    Send<void>(context, Sel("update"));
    EXPECT_FALSE(SomethingIsCurrent());
    Release(context);
    Release(view);
}

TEST_F(OpenGLContext, TwoContextsKeepTheirOwnPixels)
{
    id first = NewContext();
    id second = NewContext(24, first); // sharing objects does not share pixels
    ASSERT_NE(second, nullptr);
    id firstView = NewSizedView(8, 8);
    id secondView = NewSizedView(8, 8);
    SetView(first, firstView);
    SetView(second, secondView);
    MakeCurrent(first);
    ClearTo(1, 0, 0);
    MakeCurrent(second);
    ClearTo(0, 0, 1);
    MakeCurrent(first);
    EXPECT_EQ(PixelAt(3, 3), kRed);
    MakeCurrent(second);
    EXPECT_EQ(PixelAt(3, 3), kBlue);
    ClearCurrent();
    Release(first);
    Release(second);
    Release(firstView);
    Release(secondView);
}

TEST_F(OpenGLContext, DetachingAndReleasingAreSafeInAnyOrder)
{
    id context = NewContext();
    id view = NewSizedView(8, 8);
    Send<void>(context, Sel("flushBuffer")); // no view yet
    Send<void>(context, Sel("update"));
    SetView(context, view);
    Release(view); // the context keeps the view it draws into
    Send<void>(context, Sel("update"));
    MakeCurrent(context);
    EXPECT_TRUE(SomethingIsCurrent());
    Send<void>(context, Sel("flushBuffer")); // a view outside any window: nothing to copy into
    EXPECT_TRUE(SomethingIsCurrent()) << "flushBuffer leaves the current context current";

    Send<void>(context, Sel("clearDrawable"));
    EXPECT_FALSE(SomethingIsCurrent()) << "a context without drawable is not current";
    EXPECT_EQ(Send<id>(context, Sel("view")), nullptr);
    Send<void>(context, Sel("clearDrawable"));
    Send<void>(context, Sel("update"));
    Send<void>(context, Sel("flushBuffer"));
    MakeCurrent(context);
    EXPECT_FALSE(SomethingIsCurrent());

    // Releasing the current context leaves nothing current.
    id again = NewContext();
    id againView = NewSizedView(8, 8);
    SetView(again, againView);
    MakeCurrent(again);
    Release(again);
    EXPECT_FALSE(SomethingIsCurrent());
    Release(againView);
    Release(context);
}

TEST_F(OpenGLContext, FlushingAnotherContextKeepsTheCurrentOne)
{
    id current = NewContext();
    id other = NewContext();
    id currentView = NewSizedView(6, 6);
    id otherView = NewSizedView(12, 12);
    SetView(current, currentView);
    SetView(other, otherView);
    MakeCurrent(current);
    Send<void>(other, Sel("flushBuffer"));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 6);
    ClearCurrent();
    Send<void>(other, Sel("flushBuffer"));
    EXPECT_FALSE(SomethingIsCurrent());
    Release(current);
    Release(other);
    Release(currentView);
    Release(otherView);
}

} // namespace
} // namespace Tavro::Test
