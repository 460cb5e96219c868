// The GL test recorder (Tests/Support/GLFeedbackRecorder.h): what one drawing reports.

#include "Support/GLFeedbackRecorder.h"

#include "PlatformOpenGL/GLTestObjects.h"

#include <gtest/gtest.h>

namespace Tavro::Test {
namespace {

class GLFeedbackRecorderTest : public ::testing::Test
{
protected:
    // Each test draws in a fresh context made current over a 40 x 20 view. The orthographic
    // projection maps one unit to one pixel, so object coordinates equal window coordinates.
    // Smooth shading keeps each vertex's own colour in the feedback.
    void SetUp() override
    {
        context = NewContext();
        view = NewSizedView(40, 20);
        SetView(context, view);
        MakeCurrent(context);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 40, 0, 20, -1, 1); // one unit per pixel
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glShadeModel(GL_SMOOTH);
    }
    void TearDown() override
    {
        // Nothing is left current when the context and view are released.
        ClearCurrent();
        Release(context);
        Release(view);
    }
    id context = nullptr;
    id view = nullptr;
};

TEST_F(GLFeedbackRecorderTest, ReportsOneTriangleWithItsWindowPositionsAndColours)
{
    const GLFeedback feedback = RecordGLFeedback([] {
        // The pass-through marker comes first in the feedback because it is issued before the
        // triangle. The translation moves (0,0), (20,0) and (10,10) to (10,5), (30,5) and (20,15).
        glPassThrough(7.0f);
        glTranslatef(10.0f, 5.0f, 0.0f);
        glBegin(GL_TRIANGLES);
        glColor4f(1, 0, 0, 1);
        glVertex2f(0, 0);
        glColor4f(0, 1, 0, 0.5f);
        glVertex2f(20, 0);
        glColor4f(0, 0, 1, 1);
        glVertex2f(10, 10);
        glEnd();
    });
    ASSERT_TRUE(feedback.complete);
    ASSERT_EQ(feedback.primitives.size(), 2u);
    EXPECT_EQ(feedback.primitives[0].kind, GLFeedbackPrimitive::Kind::PassThrough);
    EXPECT_EQ(feedback.primitives[0].value, 7.0f);
    const GLFeedbackPrimitive& triangle = feedback.primitives[1];
    EXPECT_EQ(triangle.kind, GLFeedbackPrimitive::Kind::Polygon);
    ASSERT_EQ(triangle.vertices.size(), 3u);
    // Under an orthographic near of -1 and far of 1, z = 0 becomes normalized depth 0, which the
    // default depth range maps to 0.5.
    const GLFeedbackVertex expected[] = {
        {10, 5, 0.5f, 1, 0, 0, 1}, {30, 5, 0.5f, 0, 1, 0, 0.5f}, {20, 15, 0.5f, 0, 0, 1, 1}};
    for (int i = 0; i < 3; ++i)
    {
        const GLFeedbackVertex& v = triangle.vertices[i];
        const GLFeedbackVertex& e = expected[i];
        EXPECT_FLOAT_EQ(v.x, e.x) << "vertex " << i << " " << v;
        EXPECT_FLOAT_EQ(v.y, e.y) << "vertex " << i << " " << v;
        EXPECT_NEAR(v.z, e.z, 1e-6) << "vertex " << i << " " << v;
        EXPECT_FLOAT_EQ(v.r, e.r) << "vertex " << i << " " << v;
        EXPECT_FLOAT_EQ(v.g, e.g) << "vertex " << i << " " << v;
        EXPECT_FLOAT_EQ(v.b, e.b) << "vertex " << i << " " << v;
        EXPECT_FLOAT_EQ(v.a, e.a) << "vertex " << i << " " << v;
    }
    GLint mode = 0;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    EXPECT_EQ(mode, GL_RENDER) << "rendering again afterwards";
}

TEST_F(GLFeedbackRecorderTest, ReportsAnOverflowAndNoContextAsIncomplete)
{
    const GLFeedback overflow = RecordGLFeedback(
        [] {
            glBegin(GL_TRIANGLES);
            glVertex2f(0, 0);
            glVertex2f(20, 0);
            glVertex2f(10, 10);
            glEnd();
        },
        8); // a triangle needs 2 + 3 * 7 floats
    EXPECT_FALSE(overflow.complete);

    // With nothing current, the recorder neither runs the drawing nor reports it complete.
    ClearCurrent();
    bool drew = false;
    const GLFeedback none = RecordGLFeedback([&] { drew = true; });
    EXPECT_FALSE(none.complete);
    EXPECT_FALSE(drew) << "without a context the drawing is not run";
}

} // namespace
} // namespace Tavro::Test
