#pragma once

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/CCapture.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/GUI/CMouseTarget.h"
#include "Tavro/GUI/OpenGL/COpenGLWidgetBase.h"

namespace Tavro::GUI::OpenGL {

// An OpenGL view with a camera: the scene (DrawScene) is drawn in perspective (45 degrees
// vertically, near plane 0.1, far plane 100) after the camera's translation, its rotation and
// its per-axis ratios (scale factors). The user turns the scene with a virtual trackball
// (left drag), pans it (left drag with Control, or with both buttons held), zooms it (the
// wheel moves translation z by 0.3 per notch, 0.03 with Shift, kept within [-10, 0]) and
// returns to the initial transform with a right press. Each gesture is bracketed by the
// capture (GetCapture), so the parameters bound to the transform see one user gesture.
//
// The camera. Rotations are given and read in degrees and kept in radians (x, y and z angles,
// applied as the matrix RotationToMatrix describes). Setters of the current transform compare
// with the stored value and, on a change only, store it, invalidate the view and fire the
// event of that axis; a ratio set to its current value redraws nothing (ratios have no
// events). The initial transform is stored only, and ResetTransform restores it, invalidates
// and fires all six events whether or not anything changed. Values are stored as given (NaN
// and infinities included; the wheel brings a NaN translation z back to -10).
//
// Drags work in the view's fixed viewport with the identity model-view: a view of width or
// height 1 or less ignores them, and so does a widget whose context cannot be made current
// (no pixel format, or not drawn yet): nothing is computed, nothing fires. A drag whose two
// trackball points coincide rotates nothing and fires nothing; a turning drag fires all three
// rotation events.
//
// The view set-up divides by the view's height: a view of height 0 keeps a finite projection
// (aspect taken over a height of 1).
//
// Threads: the thread that created the view (the GUI thread); no lock.
class COpenGLWidget : public COpenGLWidgetBase
{
public:
    // Translations and rotations 0, ratios 1, not captured.
    COpenGLWidget();
    ~COpenGLWidget() override;

    // ---- scale ratios (no events)

    void SetXRatio(float ratio);
    void SetYRatio(float ratio);
    void SetZRatio(float ratio);
    float GetXRatio() const;
    float GetYRatio() const;
    float GetZRatio() const;

    // ---- current translation

    void SetTranslationX(float x);
    void SetTranslationY(float y);
    void SetTranslationZ(float z);
    float GetTranslationX() const;
    float GetTranslationY() const;
    float GetTranslationZ() const;
    Core::IEventProvider& GetTranslationXChangedEvent();
    Core::IEventProvider& GetTranslationYChangedEvent();
    Core::IEventProvider& GetTranslationZChangedEvent();

    // ---- current rotation, in degrees (stored as degrees * pi / 180, computed in double)

    void SetRotationX(float degrees);
    void SetRotationY(float degrees);
    void SetRotationZ(float degrees);
    float GetRotationX() const;
    float GetRotationY() const;
    float GetRotationZ() const;
    Core::IEventProvider& GetRotationXChangedEvent();
    Core::IEventProvider& GetRotationYChangedEvent();
    Core::IEventProvider& GetRotationZChangedEvent();

    // ---- initial transform (stored only: no redraw, no event)

    void SetInitialTranslationX(float x);
    void SetInitialTranslationY(float y);
    void SetInitialTranslationZ(float z);
    void SetInitialRotationX(float degrees);
    void SetInitialRotationY(float degrees);
    void SetInitialRotationZ(float degrees);
    // Current = initial, Invalidate, then the translation x, y, z and rotation x, y, z events.
    void ResetTransform();

    // ---- input

    // Begun and ended by each gesture on the view.
    Core::CCapture& GetCapture();
    // The camera's mouse target; what it does not handle goes to the native one.
    IMouseTarget& GetMouseTarget() override;

    // ---- rotation matrices (radians)

    // The column-major matrix Rx(-rx) * Ry(-ry) * Rz(-rz) (right-handed rotations of column
    // vectors), i.e. the transpose of Rz(rz) * Ry(ry) * Rx(rx); m[8] is -sin(ry).
    static void RotationToMatrix(float rx, float ry, float rz, float m[16]);
    // The angles of such a matrix: ry in [-pi/2, pi/2], rx and rz in (-pi, pi]. When m[8] is
    // exactly -1 or 1 only rx - rz or rx + rz is defined: rz is then 0.
    static void MatrixToRotation(const float m[16], float& rx, float& ry, float& rz);

protected:
    // Draws the scene in model coordinates. Here a test scene: a colour-shaded pyramid at
    // x = -1.5 and a cube of coloured faces at x = 1.5, each 2 units across.
    virtual void DrawScene();

    // Viewport, perspective and the fixed GL state for the widget's size.
    void SetupView() override;
    // Clears, applies the camera and draws the scene, leaving the model-view matrix as it was.
    void Render() override;

private:
    // The camera's mouse target: left drag turns or pans, right press resets, wheel zooms.
    class CMouseTarget : public GUI::CMouseTarget
    {
    public:
        explicit CMouseTarget(COpenGLWidget& owner);

        void OnLeftButtonDown(const IMouseEvent& event) override;
        void OnLeftButtonUp(const IMouseEvent& event) override;
        void OnRightButtonDown(const IMouseEvent& event) override;
        void OnMouseDrag(const IMouseEvent& event) override;
        void OnMouseWheel(const IMouseWheelEvent& event) override;

    private:
        bool m_dragging = false;
        Core::C2DPoint m_lastPoint;
        COpenGLWidget* m_owner;
    };

    // One step of a drag from one point to the next (widget coordinates).
    void Drag(const Core::C2DPoint& from, const Core::C2DPoint& to, bool pan);
    // Wheel zoom by a number of notches.
    void Zoom(int delta, bool fine);

    // Compares, and on a change stores, invalidates and fires changed (when given).
    void Change(float& field, float value, Core::CEventProvider* changed);

    float m_translationX = 0.0f;
    float m_translationY = 0.0f;
    float m_translationZ = 0.0f;
    float m_initialTranslationX = 0.0f;
    float m_initialTranslationY = 0.0f;
    float m_initialTranslationZ = 0.0f;
    float m_ratioX = 1.0f;
    float m_ratioY = 1.0f;
    float m_ratioZ = 1.0f;
    float m_rotationX = 0.0f;
    float m_rotationY = 0.0f;
    float m_rotationZ = 0.0f;
    float m_initialRotationX = 0.0f;
    float m_initialRotationY = 0.0f;
    float m_initialRotationZ = 0.0f;
    CMouseTarget m_mouseTarget;
    Core::CEventProvider m_translationXChanged;
    Core::CEventProvider m_translationYChanged;
    Core::CEventProvider m_translationZChanged;
    Core::CEventProvider m_rotationXChanged;
    Core::CEventProvider m_rotationYChanged;
    Core::CEventProvider m_rotationZChanged;
    Core::CCapture m_capture;
};

} // namespace Tavro::GUI::OpenGL
