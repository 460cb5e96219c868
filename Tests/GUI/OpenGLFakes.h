// What the tests of the OpenGL widget, the 3-D objects and the 3-D viewer draw with: an
// off-screen context current on a view of a chosen size (the objects of Tests/PlatformOpenGL),
// a 3-D object that marks what it draws, and the marks a drawing sends to the rasteriser, read
// through the GL feedback recorder. Main thread.
#pragma once

#include "Tavro/GUI/OpenGL/C3DObjectBase.h"
#include "Tavro/GUI/OpenGL/I3DObject.h"

#include "Platform/OpenGL/OpenGL.h"
#include "PlatformOpenGL/GLTestObjects.h"
#include "Support/GLFeedbackRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace GUITest {

// An off-screen context made current on a view of width x height pixels; while it lives, code
// that runs with its widget's context current can run without a widget. None is current once
// it goes.
class CCurrentTestContext
{
public:
    CCurrentTestContext(long width, long height)
        : m_context(Tavro::Test::NewContext()),
          m_view(Tavro::Test::NewSizedView(width, height))
    {
        Tavro::Test::SetView(m_context, m_view);
        Tavro::Test::MakeCurrent(m_context);
    }
    ~CCurrentTestContext()
    {
        Tavro::Test::ClearCurrent();
        Send<void>(m_context, sel_registerName("clearDrawable"));
        Tavro::Test::Release(m_context);
        Tavro::Test::Release(m_view);
    }
    CCurrentTestContext(const CCurrentTestContext&) = delete;
    CCurrentTestContext& operator=(const CCurrentTestContext&) = delete;

private:
    id m_context;
    id m_view;
};

// Draws a pass-through token with its mark, then one point at its origin, so that the feedback
// shows which object drew and where its origin landed. Counts its deletion and, when asked,
// requests a redraw on its way out (as an object releasing its data might).
class CMarkerObject : public Tavro::GUI::OpenGL::C3DObjectBase
{
public:
    explicit CMarkerObject(float mark = 0.0f, int* deletions = nullptr) : m_mark(mark), m_deletions(deletions) {}
    ~CMarkerObject() override
    {
        if (m_deletions != nullptr)
            ++*m_deletions;
        if (m_requestOnDeletion)
            RequestRedraw();
    }

    bool m_requestOnDeletion = false;

protected:
    void DrawContent() override
    {
        glPassThrough(m_mark);
        glBegin(GL_POINTS);
        glVertex3f(0.0f, 0.0f, 0.0f);
        glEnd();
    }

private:
    float m_mark;
    int* m_deletions;
};

inline void Place(Tavro::GUI::OpenGL::I3DObject& object, float x, float y, float z)
{
    const float xyz[3] = {x, y, z};
    object.SetPosition(xyz);
}

// A mark and the window position of the point drawn after it (pixels from the viewport's
// bottom-left, depth 0..1); -1 where no point followed.
struct CDrawnMark
{
    float mark;
    float x, y, depth;
};

// The marks that draw sends to the rasteriser of the current context, in drawing order. The
// test fails where anything but the markers' points is drawn or the feedback is incomplete.
inline std::vector<CDrawnMark> DrawnMarks(const std::function<void()>& draw)
{
    using Kind = Tavro::Test::GLFeedbackPrimitive::Kind;
    const Tavro::Test::GLFeedback feedback = Tavro::Test::RecordGLFeedback(draw);
    EXPECT_TRUE(feedback.complete);
    std::vector<CDrawnMark> marks;
    for (const Tavro::Test::GLFeedbackPrimitive& primitive : feedback.primitives)
    {
        if (primitive.kind == Kind::PassThrough)
            marks.push_back({primitive.value, -1, -1, -1});
        else if (primitive.kind == Kind::Point && primitive.vertices.size() == 1 && !marks.empty())
        {
            const Tavro::Test::GLFeedbackVertex& v = primitive.vertices[0];
            marks.back().x = v.x;
            marks.back().y = v.y;
            marks.back().depth = v.z;
        }
        else
            ADD_FAILURE() << "only the markers' points are drawn";
    }
    return marks;
}

} // namespace GUITest
