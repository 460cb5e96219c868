// Records what a piece of GL drawing sends to the rasteriser, for tests of code that draws
// with OpenGL: the drawing runs in GL feedback mode (glRenderMode(GL_FEEDBACK), Mesa's own),
// which rasterises nothing and instead reports every primitive after transformation,
// lighting and clipping, with its vertices in window coordinates and their colours. The
// drawing code runs unchanged; nothing is wrapped at link time.
//
// Header-only; a test that uses it links PlatformOpenGL and has a context current (with a
// view, so that the viewport is the view's). Quads and polygons reach the feedback as
// polygons, usually split into triangles; a glPassThrough(value) in the drawing shows up as a
// PassThrough entry, handy for telling parts of a drawing apart.
#pragma once

#include "Platform/OpenGL/OpenGL.h"

#include <cstddef>
#include <functional>
#include <ostream>
#include <vector>

namespace Tavro::Test {

struct GLFeedbackVertex
{
    float x, y, z;    // window coordinates: pixels from the viewport's bottom-left, depth 0..1
    float r, g, b, a; // the vertex's colour after lighting
};

struct GLFeedbackPrimitive
{
    enum class Kind
    {
        Point,
        Line, // lineReset: the first segment of a line strip or loop (stipple restarts)
        Polygon,
        Bitmap,
        DrawPixels,
        CopyPixels,
        PassThrough // value: what glPassThrough gave; no vertices
    };
    Kind kind = Kind::Point;
    bool lineReset = false;
    float value = 0.0f;
    std::vector<GLFeedbackVertex> vertices;
};

struct GLFeedback
{
    // False when the drawing produced more than the buffer holds (the primitives are then
    // missing), when no context was current, or when the feedback could not be read.
    bool complete = false;
    std::vector<GLFeedbackPrimitive> primitives;
};

// Runs draw in feedback mode with room for capacity floats and returns what it produced. The
// render mode is GL_RENDER again afterwards. Without a current context (or inside glBegin and
// glEnd, or already in feedback mode) draw is not run and the result is incomplete.
inline GLFeedback RecordGLFeedback(const std::function<void()>& draw, size_t capacity = 1 << 16)
{
    GLFeedback result;
    // Without a context the query leaves mode at 0.
    GLint mode = 0;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    if (mode != GL_RENDER)
        return result;
    std::vector<GLfloat> buffer(capacity);
    glFeedbackBuffer(static_cast<GLsizei>(capacity), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    glGetIntegerv(GL_RENDER_MODE, &mode);
    if (mode != GL_FEEDBACK)
        return result;
    draw();
    const GLint count = glRenderMode(GL_RENDER);
    if (count < 0 || static_cast<size_t>(count) > capacity)
        return result;

    // GL_3D_COLOR in RGBA mode: x, y, z, then four colour components.
    constexpr size_t kVertexFloats = 7;
    size_t i = 0;
    const size_t end = static_cast<size_t>(count);
    auto readVertices = [&](GLFeedbackPrimitive& primitive, size_t n) {
        if (n > (end - i) / kVertexFloats)
            return false;
        for (size_t k = 0; k < n; ++k, i += kVertexFloats)
            primitive.vertices.push_back(
                {buffer[i], buffer[i + 1], buffer[i + 2], buffer[i + 3], buffer[i + 4], buffer[i + 5], buffer[i + 6]});
        return true;
    };
    while (i < end)
    {
        const GLint token = static_cast<GLint>(buffer[i++]);
        GLFeedbackPrimitive primitive;
        size_t vertices = 1;
        switch (token)
        {
        case GL_POINT_TOKEN:
            primitive.kind = GLFeedbackPrimitive::Kind::Point;
            break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            primitive.kind = GLFeedbackPrimitive::Kind::Line;
            primitive.lineReset = token == GL_LINE_RESET_TOKEN;
            vertices = 2;
            break;
        case GL_POLYGON_TOKEN:
            if (i >= end)
                return result;
            primitive.kind = GLFeedbackPrimitive::Kind::Polygon;
            vertices = static_cast<size_t>(buffer[i++]);
            break;
        case GL_BITMAP_TOKEN:
            primitive.kind = GLFeedbackPrimitive::Kind::Bitmap;
            break;
        case GL_DRAW_PIXEL_TOKEN:
            primitive.kind = GLFeedbackPrimitive::Kind::DrawPixels;
            break;
        case GL_COPY_PIXEL_TOKEN:
            primitive.kind = GLFeedbackPrimitive::Kind::CopyPixels;
            break;
        case GL_PASS_THROUGH_TOKEN:
            if (i >= end)
                return result;
            primitive.kind = GLFeedbackPrimitive::Kind::PassThrough;
            primitive.value = buffer[i++];
            vertices = 0;
            break;
        default:
            return result;
        }
        if (!readVertices(primitive, vertices))
            return result;
        result.primitives.push_back(std::move(primitive));
    }
    result.complete = true;
    return result;
}

inline std::ostream& operator<<(std::ostream& out, const GLFeedbackVertex& v)
{
    return out << "(" << v.x << ", " << v.y << ", " << v.z << " rgba " << v.r << " " << v.g << " " << v.b << " " << v.a
               << ")";
}

} // namespace Tavro::Test
