/*
 * Implements an OpenGL view with a mouse-driven camera. It keeps a translation, a rotation (stored
 * in radians, set and read in degrees) and per-axis scale ratios; each change invalidates the view
 * and, except for the ratios, fires its own event. Render clears the buffers and applies the
 * translation, then the rotation matrix, then the scale, before calling DrawScene, whose default
 * draws a sample pyramid and cube. The nested CMouseTarget turns a left drag into Drag (trackball
 * rotation, or a pan with Control or both buttons), the wheel into Zoom and a right press into
 * ResetTransform. Drag needs the context current to read the viewport and projection that
 * SetupView set.
 */
#include "Tavro/GUI/OpenGL/COpenGLWidget.h"

#include "Tavro/GUI/IMouseEvent.h"
#include "Tavro/GUI/IMouseWheelEvent.h"

#include "Platform/OpenGL/OpenGL.h"

#include <algorithm>
#include <cmath>

namespace Tavro::GUI::OpenGL {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Used in MatrixToRotation for the case where the y rotation is a right angle.
constexpr float kHalfPi = static_cast<float>(kPi / 2.0);

// Below this a trackball vector counts as null (the cosine of a right angle in float).
constexpr float kTiny = 4.37114e-05f;

// The wheel: translation z per notch, and the farthest it goes (the nearest is 0).
constexpr float kZoomStep = 0.3f;
// One tenth of the normal step, chosen while Shift is held.
constexpr float kFineZoomStep = 0.03f;
constexpr float kFarthestZ = -10.0f;

// Mouse event constants (IMouseEvent, IMouseWheelEvent).
constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;
constexpr int kShiftModifier = 1;
constexpr int kControlModifier = 2;

float DegreesToRadians(float degrees)
{
    // Computed in double, then narrowed: 90 degrees gives 1.5707964f.
    return static_cast<float>(static_cast<double>(degrees) * kPi / 180.0);
}

float RadiansToDegrees(float radians)
{
    // Inverse of DegreesToRadians: kHalfPi gives 90 (up to float rounding).
    return static_cast<float>(180.0f * radians * (1.0 / kPi));
}

// A plain 3-vector for the trackball arithmetic in Drag.
struct CVector
{
    float x, y, z;
};

// The drags work with the model-view set to the identity.
const GLdouble kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

} // namespace

// ---- construction

COpenGLWidget::COpenGLWidget() : m_mouseTarget(*this)
{
}

COpenGLWidget::~COpenGLWidget() = default;

// ---- scale ratios

void COpenGLWidget::SetXRatio(float ratio)
{
    // The ratios fire no event; a change only invalidates the view.
    Change(m_ratioX, ratio, nullptr);
}

void COpenGLWidget::SetYRatio(float ratio)
{
    Change(m_ratioY, ratio, nullptr);
}

void COpenGLWidget::SetZRatio(float ratio)
{
    Change(m_ratioZ, ratio, nullptr);
}

float COpenGLWidget::GetXRatio() const
{
    return m_ratioX;
}

float COpenGLWidget::GetYRatio() const
{
    return m_ratioY;
}

float COpenGLWidget::GetZRatio() const
{
    return m_ratioZ;
}

// ---- current translation

void COpenGLWidget::SetTranslationX(float x)
{
    Change(m_translationX, x, &m_translationXChanged);
}

void COpenGLWidget::SetTranslationY(float y)
{
    Change(m_translationY, y, &m_translationYChanged);
}

void COpenGLWidget::SetTranslationZ(float z)
{
    Change(m_translationZ, z, &m_translationZChanged);
}

float COpenGLWidget::GetTranslationX() const
{
    return m_translationX;
}

float COpenGLWidget::GetTranslationY() const
{
    return m_translationY;
}

float COpenGLWidget::GetTranslationZ() const
{
    return m_translationZ;
}

Core::IEventProvider& COpenGLWidget::GetTranslationXChangedEvent()
{
    return m_translationXChanged;
}

Core::IEventProvider& COpenGLWidget::GetTranslationYChangedEvent()
{
    return m_translationYChanged;
}

Core::IEventProvider& COpenGLWidget::GetTranslationZChangedEvent()
{
    return m_translationZChanged;
}

// ---- current rotation

void COpenGLWidget::SetRotationX(float degrees)
{
    // The comparison in Change is made in radians, so setting the same degrees again fires
    // nothing. GetRotationX converts back and may differ from the value set in the last bits.
    Change(m_rotationX, DegreesToRadians(degrees), &m_rotationXChanged);
}

void COpenGLWidget::SetRotationY(float degrees)
{
    Change(m_rotationY, DegreesToRadians(degrees), &m_rotationYChanged);
}

void COpenGLWidget::SetRotationZ(float degrees)
{
    Change(m_rotationZ, DegreesToRadians(degrees), &m_rotationZChanged);
}

float COpenGLWidget::GetRotationX() const
{
    return RadiansToDegrees(m_rotationX);
}

float COpenGLWidget::GetRotationY() const
{
    return RadiansToDegrees(m_rotationY);
}

float COpenGLWidget::GetRotationZ() const
{
    return RadiansToDegrees(m_rotationZ);
}

Core::IEventProvider& COpenGLWidget::GetRotationXChangedEvent()
{
    return m_rotationXChanged;
}

Core::IEventProvider& COpenGLWidget::GetRotationYChangedEvent()
{
    return m_rotationYChanged;
}

Core::IEventProvider& COpenGLWidget::GetRotationZChangedEvent()
{
    return m_rotationZChanged;
}

// ---- initial transform

void COpenGLWidget::SetInitialTranslationX(float x)
{
    // The initial values are only stored; they act only when ResetTransform copies them, and they
    // neither invalidate nor notify.
    m_initialTranslationX = x;
}

void COpenGLWidget::SetInitialTranslationY(float y)
{
    m_initialTranslationY = y;
}

void COpenGLWidget::SetInitialTranslationZ(float z)
{
    m_initialTranslationZ = z;
}

void COpenGLWidget::SetInitialRotationX(float degrees)
{
    // Stored in radians, like the current rotation, so ResetTransform can copy it directly.
    m_initialRotationX = DegreesToRadians(degrees);
}

void COpenGLWidget::SetInitialRotationY(float degrees)
{
    m_initialRotationY = DegreesToRadians(degrees);
}

void COpenGLWidget::SetInitialRotationZ(float degrees)
{
    m_initialRotationZ = DegreesToRadians(degrees);
}

void COpenGLWidget::ResetTransform()
{
    // Assigns the fields directly rather than through Change, so one Invalidate is followed by all
    // six events even for values that did not change.
    m_rotationX = m_initialRotationX;
    m_rotationY = m_initialRotationY;
    m_rotationZ = m_initialRotationZ;
    m_translationX = m_initialTranslationX;
    m_translationY = m_initialTranslationY;
    m_translationZ = m_initialTranslationZ;
    Invalidate();
    m_translationXChanged.Notify();
    m_translationYChanged.Notify();
    m_translationZChanged.Notify();
    m_rotationXChanged.Notify();
    m_rotationYChanged.Notify();
    m_rotationZChanged.Notify();
}

// ---- input

Core::CCapture& COpenGLWidget::GetCapture()
{
    return m_capture;
}

IMouseTarget& COpenGLWidget::GetMouseTarget()
{
    return m_mouseTarget;
}

// ---- rotation matrices

void COpenGLWidget::RotationToMatrix(float rx, float ry, float rz, float m[16])
{
    const float sa = std::sin(rx), ca = std::cos(rx);
    const float sb = std::sin(ry), cb = std::cos(ry);
    const float sc = std::sin(rz), cc = std::cos(rz);
    // Column-major storage of the transpose of Rz * Ry * Rx is that product row by row.
    m[0] = cc * cb;
    m[1] = cc * sb * sa - sc * ca;
    m[2] = cc * sb * ca + sc * sa;
    m[3] = 0.0f;
    m[4] = sc * cb;
    m[5] = sc * sb * sa + cc * ca;
    m[6] = sc * sb * ca - cc * sa;
    m[7] = 0.0f;
    // m[8] holds -sin(ry), the entry MatrixToRotation reads first. All three angles at 0 give the
    // identity matrix.
    m[8] = -sb;
    m[9] = cb * sa;
    m[10] = cb * ca;
    m[11] = 0.0f;
    m[12] = 0.0f;
    m[13] = 0.0f;
    m[14] = 0.0f;
    m[15] = 1.0f;
}

void COpenGLWidget::MatrixToRotation(const float m[16], float& rx, float& ry, float& rz)
{
    // m[8] is -sin(ry). At ry = +-pi/2 (and past it, where float rounding of a product of
    // rotations can push m[8], and where asin has no answer) the matrix only fixes rx - rz
    // (ry = pi/2) or rx + rz (ry = -pi/2): rz is taken as 0 and rx carries the rest.
    if (!(std::fabs(m[8]) < 1.0f))
    {
        // sinY is the sign of sin(ry): m[8] = 1 means ry = -pi/2. Then m[1] = -sin(rx + rz) and
        // m[2] = -cos(rx + rz), so atan2 of the negated pair yields rx + rz, all given to rx.
        const float sinY = m[8] > 0.0f ? -1.0f : 1.0f;
        rz = 0.0f;
        ry = sinY * kHalfPi;
        rx = std::atan2(sinY * m[1], sinY * m[2]);
        return;
    }
    // asin gives ry within [-pi/2, pi/2]. Example: a pure x rotation of 30 degrees has m[8] = 0,
    // so ry = 0, and atan2(m[9], m[10]) = atan2(sin 30, cos 30) gives rx = 30 degrees.
    ry = -std::asin(m[8]);
    const float k = std::cos(ry) >= 0.0f ? 1.0f : -1.0f;
    rx = std::atan2(k * m[9], k * m[10]);
    rz = std::atan2(k * m[4], k * m[0]);
}

// ---- drawing

void COpenGLWidget::DrawScene()
{
    // A pyramid: the apex red, the base corners alternately green and blue.
    glTranslatef(-1.5f, 0.0f, 0.0f);
    const float apex[3] = {0.0f, 1.0f, 0.0f};
    const float base[4][3] = {{-1.0f, -1.0f, 1.0f}, {1.0f, -1.0f, 1.0f}, {1.0f, -1.0f, -1.0f}, {-1.0f, -1.0f, -1.0f}};
    const float baseColours[2][3] = {{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    glBegin(GL_TRIANGLES);
    for (int side = 0; side < 4; ++side)
    {
        // next wraps from corner 3 back to corner 0, closing the fourth side.
        const int next = (side + 1) % 4;
        glColor3f(1.0f, 0.0f, 0.0f);
        glVertex3fv(apex);
        // Colours follow the corner's index parity, so a corner shared by two sides has the same
        // colour in both triangles.
        glColor3fv(baseColours[side % 2]);
        glVertex3fv(base[side]);
        glColor3fv(baseColours[next % 2]);
        glVertex3fv(base[next]);
    }
    glEnd();

    // A cube, one colour per face, each face counter-clockwise seen from outside.
    glTranslatef(3.0f, 0.0f, 0.0f);
    // The earlier translation of -1.5 still applies, so the cube is centred at x = +1.5 and the
    // pyramid at x = -1.5.
    struct CFace
    {
        float colour[3];
        float corners[4][3];
    };
    // Static, so the face table is built once for all draws.
    static const CFace faces[] = {{{0.0f, 1.0f, 0.0f}, {{1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}}},     // top
                                  {{1.0f, 0.5f, 0.0f}, {{1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}}}, // bottom
                                  {{1.0f, 0.0f, 0.0f}, {{1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}}},     // front
                                  {{1.0f, 1.0f, 0.0f}, {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}}}, // back
                                  {{0.0f, 0.0f, 1.0f}, {{-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}}}, // left
                                  {{1.0f, 0.0f, 1.0f}, {{1, 1, -1}, {1, 1, 1}, {1, -1, 1}, {1, -1, -1}}}};    // right
    // GL_QUADS takes each group of four vertices as one face.
    glBegin(GL_QUADS);
    for (const CFace& face : faces)
    {
        glColor3fv(face.colour);
        for (const auto& corner : face.corners)
            glVertex3fv(corner);
    }
    glEnd();
}

void COpenGLWidget::SetupView()
{
    const Core::C2DSize size = GetSize();
    glViewport(0, 0, size.cx, size.cy);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A view collapsed to no height (a layout can do that) keeps a finite projection.
    const int32_t height = std::max(size.cy, 1);
    // A 45-degree vertical field of view with aspect width over height (800 by 600 gives 1.333),
    // and clipping planes at 0.1 and 100 in front of the eye.
    gluPerspective(45.0, static_cast<float>(size.cx) / static_cast<float>(height), 0.1f, 100.0);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    // Leaves GL_MODELVIEW as the current mode, which C3DObjectBase::Draw relies on.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    // Alpha blending, so content drawn with a source alpha below 1 shows what lies behind it.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_POLYGON_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_MULTISAMPLE);
}

void COpenGLWidget::Render()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    // The push and pop leave the model-view matrix as SetupView left it for the next pass.
    glPushMatrix();
    glLoadIdentity();
    // The transforms apply to vertices in reverse call order: the scene is scaled, rotated about
    // its own origin and then moved by the translation.
    glTranslatef(m_translationX, m_translationY, m_translationZ);
    float rotation[16];
    RotationToMatrix(m_rotationX, m_rotationY, m_rotationZ, rotation);
    glMultMatrixf(rotation);
    glScalef(m_ratioX, m_ratioY, m_ratioZ);
    DrawScene();
    glPopMatrix();
}

// ---- private

void COpenGLWidget::Change(float& field, float value, Core::CEventProvider* changed)
{
    // NaN never compares equal, so setting NaN always counts as a change.
    if (value == field)
        return;
    field = value;
    Invalidate();
    if (changed != nullptr)
        changed->Notify();
}

void COpenGLWidget::Zoom(int delta, bool fine)
{
    const float step = fine ? kFineZoomStep : kZoomStep;
    // fmax also brings a NaN translation back to the farthest place.
    float z = std::fmax(m_translationZ - static_cast<float>(delta) * step, kFarthestZ);
    // A delta of -5 from -1 would give 0.5; the nearest place is 0.
    if (z >= 0.0f)
        z = 0.0f;
    // Goes through SetTranslationZ, so the event fires only when the value actually changes.
    SetTranslationZ(z);
}

void COpenGLWidget::Drag(const Core::C2DPoint& from, const Core::C2DPoint& to, bool pan)
{
    const Core::C2DSize size = GetSize();
    const int32_t w = size.cx;
    const int32_t h = size.cy;
    // w - 1 and h - 1 are divisors in the trackball mapping, so views narrower than 2 pixels in
    // either direction are left alone.
    if (w <= 1 || h <= 1)
        return;
    // Without a current context (no pixel format, nothing drawn yet) the viewport and the
    // projection are unknown: the drag is ignored.
    if (!MakeCurrent())
    {
        // ClearCurrent follows MakeCurrent on every exit path of this function.
        ClearCurrent();
        return;
    }
    GLint viewport[4] = {0, 0, w, h};
    GLdouble projection[16] = {};
    // The starting values are overwritten by the queries, which return the viewport and projection
    // that SetupView set.
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);

    if (pan)
    {
        // The points under the pointer on the plane z = translation z (window y not
        // flipped: the sign of the y step makes up for it).
        const float tz = m_translationZ;
        auto onPlane = [&](const Core::C2DPoint& p, float& x, float& y) {
            GLdouble nearPoint[3] = {}, farPoint[3] = {};
            // With an identity model-view, the unprojected points are in eye coordinates, the same
            // space in which the translation is applied.
            auto unProject = [&](GLdouble depth, GLdouble* out) {
                return gluUnProject(p.x, p.y, depth, kIdentity, projection, viewport, &out[0], &out[1], &out[2]) ==
                       GL_TRUE;
            };
            const bool projected = unProject(0.0, nearPoint) && unProject(1.0, farPoint);
            if (!projected || nearPoint[2] == farPoint[2])
            {
                x = y = 0.0f;
                return;
            }
            // t is how far along the near-to-far segment z reaches tz. With near z = -0.1, far z =
            // -100 and tz = -5, t = 4.9 / 99.9, about 0.049.
            const float t = static_cast<float>((nearPoint[2] - tz) / (nearPoint[2] - farPoint[2]));
            x = static_cast<float>(nearPoint[0] + t * (farPoint[0] - nearPoint[0]));
            y = static_cast<float>(nearPoint[1] + t * (farPoint[1] - nearPoint[1]));
        };
        float ax = 0, ay = 0, bx = 0, by = 0;
        onPlane(from, ax, ay);
        onPlane(to, bx, by);
        ClearCurrent();
        // The scene moves by the distance between the two points on its plane, so what was under
        // the pointer stays under it.
        SetTranslationX(m_translationX + (bx - ax));
        SetTranslationY(m_translationY + (ay - by));
        return;
    }

    // The trackball's centre: where the translation lands in the window (y downwards). A
    // translation in the eye's plane projects nowhere: the view's centre then.
    GLdouble winX = w / 2.0, winY = h / 2.0, winZ = 0.0;
    // Projects the translation, as the scene's origin, into window coordinates. gluProject's y
    // points up, so it is flipped below to match the events.
    if (gluProject(m_translationX, m_translationY, m_translationZ, kIdentity, projection, viewport, &winX, &winY,
                   &winZ) != GL_TRUE)
    {
        winX = w / 2.0;
        winY = h / 2.0;
    }
    const float cx = static_cast<float>(winX);
    const float cy = static_cast<float>(h - winY);
    auto spherePoint = [&](const Core::C2DPoint& p) {
        // Maps the point into about [-1, 1] around the centre, with y up. With w = 201 and cx =
        // 100, x = 200 gives 2 * 100 / 200 = 1.
        CVector v{2.0f * (static_cast<float>(p.x) - cx) / static_cast<float>(w - 1),
                  -2.0f * (static_cast<float>(p.y) - cy) / static_cast<float>(h - 1), 0.0f};
        const float zz = 1.0f - v.x * v.x - v.y * v.y;
        // A point outside the unit circle lands on the sphere's rim (z = 0) and is then
        // normalised.
        v.z = zz > 0.0f ? std::sqrt(zz) : 0.0f;
        const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        if (length > kTiny)
            return CVector{v.x / length, v.y / length, v.z / length};
        return CVector{0.0f, 0.0f, 0.0f};
    };
    const CVector a = spherePoint(from);
    const CVector b = spherePoint(to);
    // Rounding can push the dot product just past +-1, where acos would return NaN.
    const float d = std::clamp(a.x * b.x + a.y * b.y + a.z * b.z, -1.0f, 1.0f);
    // Converted to degrees because glRotatef takes degrees.
    const float angle = RadiansToDegrees(std::acos(d));
    const CVector axis{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    // Parallel or null vectors give no axis and no rotation; the negated test also rejects a NaN
    // length.
    if (!(length > kTiny))
    {
        ClearCurrent();
        return;
    }
    float matrix[16];
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // The drag's rotation is multiplied to the left of the current one, so the drag turns the
    // scene about screen axes whatever its present orientation. The GL matrix stack is used to
    // form the product.
    glRotatef(angle, axis.x / length, axis.y / length, axis.z / length);
    RotationToMatrix(m_rotationX, m_rotationY, m_rotationZ, matrix);
    glMultMatrixf(matrix);
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
    // Writes the angles directly, so the three rotation events below fire even if the drag changed
    // only some of them.
    MatrixToRotation(matrix, m_rotationX, m_rotationY, m_rotationZ);
    glPopMatrix();
    ClearCurrent();
    Invalidate();
    m_rotationXChanged.Notify();
    m_rotationYChanged.Notify();
    m_rotationZChanged.Notify();
}

// ---- the mouse target

COpenGLWidget::CMouseTarget::CMouseTarget(COpenGLWidget& owner)
    : GUI::CMouseTarget(&owner.CWidget::GetMouseTarget()),
      m_owner(&owner)
{
}

void COpenGLWidget::CMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
    m_owner->m_capture.BeginCapture();
    // The press point is the start of the first drag step.
    m_lastPoint = event.GetPosition();
    m_dragging = true;
}

void COpenGLWidget::CMouseTarget::OnLeftButtonUp(const IMouseEvent&)
{
    m_dragging = false;
    m_owner->m_capture.EndCapture();
}

void COpenGLWidget::CMouseTarget::OnRightButtonDown(const IMouseEvent&)
{
    m_owner->m_capture.BeginCapture();
    m_owner->ResetTransform();
    m_owner->m_capture.EndCapture();
}

void COpenGLWidget::CMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
    // Only a drag that began with the left button on this view moves the camera.
    if (!m_dragging)
        return;
    const Core::C2DPoint point = event.GetPosition();
    // A pan is chosen with Control held or with both buttons down; otherwise the drag rotates.
    const bool pan = event.IsModifierKeyDown(kControlModifier) ||
                     (event.IsButtonDown(kLeftButton) && event.IsButtonDown(kRightButton));
    m_owner->Drag(m_lastPoint, point, pan);
    // Each event moves from the previous point, so the steps of a drag add up.
    m_lastPoint = point;
}

void COpenGLWidget::CMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    m_owner->m_capture.BeginCapture();
    // Shift selects the fine step of 0.03 instead of 0.3.
    m_owner->Zoom(event.GetWheelDelta(), event.IsModifierKeyDown(kShiftModifier));
    m_owner->m_capture.EndCapture();
}

} // namespace Tavro::GUI::OpenGL
