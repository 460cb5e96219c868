// The OpenGL widget: its camera (setters, events, the initial transform and its reset), the
// rotation matrix and its inverse (against GL's own rotations), the wheel, pan and trackball
// gestures scripted through the window server at a fixed viewport, the pixel-format fallback,
// a view collapsed to no height, and the default scene rendered through the off-screen GL
// renderer into a window, against a golden picture.

#include "Support/GUI/HeadlessFixtures.h"
#include "OpenGLFakes.h"
#include "TestWidget.h"

#include "Tavro/GUI/OSX/CCustomWidget.h"
#include "Tavro/GUI/OpenGL/COpenGLWidget.h"

#include "Platform/AppKit/NSEvent.h"
#include "Platform/Headless/EventInjection.h"
#include "Platform/Headless/WindowServer.h"
#include "Platform/OpenGL/OpenGL.h"
#include "PlatformOpenGL/GLTestObjects.h"
#include "Support/GoldenImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace GUITest;
using Platform::Headless::Delivery;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::GUI::OpenGL::COpenGLWidget;

namespace {

// Used for the degree and radian conversions and for the tangent of the half field of view in the
// drag and projection checks below.
constexpr double kPi = 3.14159265358979323846;

// Converts the radians the widget hands back into degrees for comparison; for example, pi / 2
// gives 90.
double Degrees(double radians)
{
    return radians * 180.0 / kPi;
}

// The widget with its protected hooks reachable and its invalidations counted.
class CProbeWidget : public COpenGLWidget
{
public:
    using COpenGLWidget::Render;
    using COpenGLWidget::SetupView;

    // Counts every redraw request before passing it on. The count never resets, so tests read it
    // first and compare with that value afterwards.
    void Invalidate() override
    {
        ++invalidations;
        COpenGLWidget::Invalidate();
    }

    // The native view behind the widget as an Objective-C id, so that tests can retain it and read
    // its retain count.
    id View() const { return static_cast<id>(GetNativeHandle()); }

    int invalidations = 0;
};

// Counts the six transform events and the capture's begin and end.
struct CTransformEvents
{
    // Each counter subscribes at construction, so only events fired after this object exists are
    // counted. Tests build it after setup steps such as ResetTransform to keep those steps' events
    // out.
    explicit CTransformEvents(COpenGLWidget& widget)
        : tx(widget.GetTranslationXChangedEvent()),
          ty(widget.GetTranslationYChangedEvent()),
          tz(widget.GetTranslationZChangedEvent()),
          rx(widget.GetRotationXChangedEvent()),
          ry(widget.GetRotationYChangedEvent()),
          rz(widget.GetRotationZChangedEvent()),
          begin(widget.GetCapture().GetCaptureBeginEvent()),
          end(widget.GetCapture().GetCaptureEndEvent())
    {
    }

    // Zeroes all eight counts, including begin and end, so that a later step's events can be
    // counted alone without subscribing again.
    void Reset()
    {
        for (CEventCounter* counter : {&tx, &ty, &tz, &rx, &ry, &rz, &begin, &end})
            counter->count = 0;
    }
    // "tx ty tz rx ry rz" counts, for readable failures.
    std::string Transform() const
    {
        // Gives the counts in the order tx ty tz rx ry rz. A change of translation z alone reads
        // "0 0 1 0 0 0". The capture's begin and end are left out and are read directly.
        return std::to_string(tx.count) + " " + std::to_string(ty.count) + " " + std::to_string(tz.count) + " " +
               std::to_string(rx.count) + " " + std::to_string(ry.count) + " " + std::to_string(rz.count);
    }

    CEventCounter tx, ty, tz, rx, ry, rz, begin, end;
};

// ---- the camera's setters

struct CRotationCase
{
    // Pointers to members let one loop drive each axis through its own setter and getter.
    const char* axis;
    void (COpenGLWidget::*set)(float);
    float (COpenGLWidget::*get)() const;
};

TEST(OpenGLWidgetCamera, RotationsAreGivenAndReadInDegrees)
{
    const CRotationCase axes[] = {{"x", &COpenGLWidget::SetRotationX, &COpenGLWidget::GetRotationX},
                                  {"y", &COpenGLWidget::SetRotationY, &COpenGLWidget::GetRotationY},
                                  {"z", &COpenGLWidget::SetRotationZ, &COpenGLWidget::GetRotationZ}};
    // A widget that is never created: the setters and getters need no native view or GL context.
    COpenGLWidget widget;
    for (const CRotationCase& axis : axes)
        for (float degrees : {90.0f, -45.0f, 180.0f, 0.5f, 720.0f, -1000.25f})
        {
            // Labels any failure with the axis and angle, since one test runs eighteen pairs.
            SCOPED_TRACE(std::string(axis.axis) + " " + std::to_string(degrees));
            (widget.*axis.set)(degrees);
            // The relative term allows for float rounding as the angle is stored and read back.
            // The checks also show that 720 and -1000.25 come back as given, with no folding into
            // one turn.
            EXPECT_NEAR((widget.*axis.get)(), degrees, 1e-6 * std::fabs(degrees) + 1e-6);
        }
}

TEST(OpenGLWidgetCamera, SetRotationXOfNinetyStoresHalfPiWhichRenderApplies)
{
    // A context current on a 40 x 30 view lets Render issue its GL calls with no window.
    CCurrentTestContext context(40, 30);
    // Records the model-view matrix the scene is drawn with.
    class CMatrixProbe : public CProbeWidget
    {
    public:
        // Filled by DrawScene; zero until Render reaches it.
        float modelView[16] = {};

    protected:
        // Reads the model-view matrix at the moment the scene would be drawn. It captures exactly
        // what Render set up beforehand, and no default scene is drawn.
        void DrawScene() override { glGetFloatv(GL_MODELVIEW_MATRIX, modelView); }
    } widget;
    widget.SetRotationX(90.0f);
    EXPECT_FLOAT_EQ(widget.GetRotationX(), 90.0f);
    // Render is reachable through CProbeWidget's using-declaration.
    widget.Render();
    float expected[16];
    // With translations at 0 and ratios at 1, the rendered matrix must equal the bare rotation. It
    // is compared exactly below, element by element.
    COpenGLWidget::RotationToMatrix(static_cast<float>(kPi / 2), 0.0f, 0.0f, expected);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(widget.modelView[i], expected[i]) << "element " << i;
    // The rotation of pi / 2 about x: y goes to z (the matrix is that of -pi / 2 for column vectors).
    EXPECT_FLOAT_EQ(widget.modelView[6], -1.0f);
    // GL matrices are column-major, so element 6 is row 2 of column 1 and element 9 is row 1 of
    // column 2.
    EXPECT_FLOAT_EQ(widget.modelView[9], 1.0f);
}

// One setter of the current transform or of a ratio, and what it must fire.
struct CSetterCase
{
    // Used by PrintTo and as the instance's name.
    const char* name;
    std::function<void(COpenGLWidget&, float)> set;
    // Setting this value again must be a no-op.
    float initial;      // the value the widget starts with
    const char* events; // the counts ("tx ty tz rx ry rz") after one change
};

// Makes gtest print the case by its name rather than its bytes.
void PrintTo(const CSetterCase& c, std::ostream* out)
{
    *out << c.name;
}

class OpenGLWidgetSetters : public ::testing::TestWithParam<CSetterCase>
{
};

// Each case sets the widget's starting value, then a new value twice. Only the first change may
// redraw and fire.
TEST_P(OpenGLWidgetSetters, FireAndRedrawOnlyOnAChange)
{
    const CSetterCase& c = GetParam();
    CProbeWidget widget;
    CTransformEvents events(widget);
    // The widget already holds this value, so neither a redraw nor an event may follow.
    c.set(widget, c.initial);
    EXPECT_EQ(widget.invalidations, 0) << "the current value again redraws nothing";
    EXPECT_EQ(events.Transform(), "0 0 0 0 0 0");

    c.set(widget, 2.5f);
    EXPECT_EQ(widget.invalidations, 1);
    EXPECT_EQ(events.Transform(), c.events);
    // Repeating 2.5 checks that the comparison is made against the stored value.
    c.set(widget, 2.5f);
    EXPECT_EQ(widget.invalidations, 1);
    EXPECT_EQ(events.Transform(), c.events);
}

// The ratios start at 1 and redraw on a change without firing any of the six transform events.
// Each translation and rotation fires only its own event. The last lambda names every instance
// after its case.
INSTANTIATE_TEST_SUITE_P(
    Camera, OpenGLWidgetSetters,
    ::testing::Values(
        CSetterCase{"XRatio", [](COpenGLWidget& w, float v) { w.SetXRatio(v); }, 1.0f, "0 0 0 0 0 0"},
        CSetterCase{"YRatio", [](COpenGLWidget& w, float v) { w.SetYRatio(v); }, 1.0f, "0 0 0 0 0 0"},
        CSetterCase{"ZRatio", [](COpenGLWidget& w, float v) { w.SetZRatio(v); }, 1.0f, "0 0 0 0 0 0"},
        CSetterCase{"TranslationX", [](COpenGLWidget& w, float v) { w.SetTranslationX(v); }, 0.0f, "1 0 0 0 0 0"},
        CSetterCase{"TranslationY", [](COpenGLWidget& w, float v) { w.SetTranslationY(v); }, 0.0f, "0 1 0 0 0 0"},
        CSetterCase{"TranslationZ", [](COpenGLWidget& w, float v) { w.SetTranslationZ(v); }, 0.0f, "0 0 1 0 0 0"},
        CSetterCase{"RotationX", [](COpenGLWidget& w, float v) { w.SetRotationX(v); }, 0.0f, "0 0 0 1 0 0"},
        CSetterCase{"RotationY", [](COpenGLWidget& w, float v) { w.SetRotationY(v); }, 0.0f, "0 0 0 0 1 0"},
        CSetterCase{"RotationZ", [](COpenGLWidget& w, float v) { w.SetRotationZ(v); }, 0.0f, "0 0 0 0 0 1"}),
    [](const ::testing::TestParamInfo<CSetterCase>& info) { return info.param.name; });

// The initial values are only stored until ResetTransform copies them into the current transform.
TEST(OpenGLWidgetCamera, TheInitialTransformIsStoredOnlyUntilAResetWhichAlwaysFiresAllSix)
{
    CProbeWidget widget;
    CTransformEvents events(widget);
    // None of these six setters may fire, redraw or touch the current transform, as the next four
    // checks show.
    widget.SetInitialTranslationX(1.0f);
    widget.SetInitialTranslationY(-2.0f);
    widget.SetInitialTranslationZ(-6.0f);
    widget.SetInitialRotationX(30.0f);
    widget.SetInitialRotationY(-60.0f);
    widget.SetInitialRotationZ(90.0f);
    EXPECT_EQ(events.Transform(), "0 0 0 0 0 0");
    EXPECT_EQ(widget.invalidations, 0);
    EXPECT_EQ(widget.GetTranslationZ(), 0.0f);
    EXPECT_EQ(widget.GetRotationX(), 0.0f);

    // The reset fires each of the six events once, yet asks for a single redraw, not one per
    // value.
    widget.ResetTransform();
    EXPECT_EQ(events.Transform(), "1 1 1 1 1 1");
    EXPECT_EQ(widget.invalidations, 1);
    EXPECT_EQ(widget.GetTranslationX(), 1.0f);
    EXPECT_EQ(widget.GetTranslationY(), -2.0f);
    EXPECT_EQ(widget.GetTranslationZ(), -6.0f);
    // The rotations are compared with a tolerance because they pass through the widget's stored
    // form.
    EXPECT_NEAR(widget.GetRotationX(), 30.0f, 1e-5);
    EXPECT_NEAR(widget.GetRotationY(), -60.0f, 1e-5);
    EXPECT_NEAR(widget.GetRotationZ(), 90.0f, 1e-5);

    // Nothing changes, and still all six fire.
    widget.ResetTransform();
    // Unlike the setters, a reset fires every event again even when no value changes.
    EXPECT_EQ(events.Transform(), "2 2 2 2 2 2");
}

// ---- rotation matrices

struct CAngles
{
    // All three angles are in degrees; MatrixOf converts them to radians.
    float rx, ry, rz; // degrees
};

// Lets SCOPED_TRACE print a case through PrintToString.
std::ostream& operator<<(std::ostream& out, const CAngles& a)
{
    return out << "(" << a.rx << ", " << a.ry << ", " << a.rz << ")";
}

// Converts a float of degrees to float radians through double arithmetic; 90 gives about
// 1.5707964.
float Radians(float degrees)
{
    return static_cast<float>(degrees * kPi / 180.0);
}

void MatrixOf(const CAngles& a, float m[16])
{
    // The widget's static conversion; it needs no instance and no GL context.
    COpenGLWidget::RotationToMatrix(Radians(a.rx), Radians(a.ry), Radians(a.rz), m);
}

// The table mixes single-axis turns, general angles, a near pole at -89, and exact poles where ry
// is plus or minus 90. At the poles the x and z turns fall onto one axis.
const CAngles kAngleTable[] = {{0, 0, 0},     {30, 0, 0},       {0, 45, 0},      {0, 0, -60},  {10, 20, 30},
                               {-170, 80, 5}, {120, -89, -150}, {179, -30, 179}, {30, 90, 0},  {30, 90, 40},
                               {-50, -90, 0}, {-50, -90, 25},   {0, 90, 0},      {0, -90, 180}};

TEST(OpenGLWidgetRotationMatrix, IsGLsRotationsByTheNegatedAnglesXThenYThenZ)
{
    // GL's matrix stack needs a current context; the 8 x 8 view is never drawn.
    CCurrentTestContext context(8, 8);
    glMatrixMode(GL_MODELVIEW);
    for (const CAngles& a : kAngleTable)
    {
        SCOPED_TRACE(::testing::PrintToString(a));
        glLoadIdentity();
        // glRotatef multiplies on the right. The loaded matrix is therefore Rx(-rx) Ry(-ry)
        // Rz(-rz), so a vertex is turned about z first.
        glRotatef(-a.rx, 1, 0, 0);
        glRotatef(-a.ry, 0, 1, 0);
        glRotatef(-a.rz, 0, 0, 1);
        float gl[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, gl);
        float m[16];
        MatrixOf(a, m);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(m[i], gl[i], 2e-6) << "element " << i;
        // Row 0 of Rx is (1, 0, 0), so element 8 (row 0, column 2) depends only on ry and equals
        // sin(-ry). The inverse can read ry from it, and a magnitude of 1 marks the poles.
        EXPECT_FLOAT_EQ(m[8], -std::sin(Radians(a.ry)));
    }
}

// A pure computation, so no context is made.
TEST(OpenGLWidgetRotationMatrix, ItsInverseGivesAnglesOfTheSameMatrix)
{
    for (const CAngles& a : kAngleTable)
    {
        SCOPED_TRACE(::testing::PrintToString(a));
        float m[16];
        MatrixOf(a, m);
        float rx = 0, ry = 0, rz = 0;
        // The angles come back in radians, which is why they are compared through Degrees.
        COpenGLWidget::MatrixToRotation(m, rx, ry, rz);
        float back[16];
        // Rebuilding the matrix must reproduce it even at the poles, where the angles themselves
        // are not unique.
        COpenGLWidget::RotationToMatrix(rx, ry, rz, back);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(back[i], m[i], 2e-6) << "element " << i;
        // A magnitude below 1 means ry is not plus or minus 90, so the inverse is unique there.
        if (std::fabs(m[8]) < 1.0f)
        {
            // Away from the poles the angles themselves come back.
            EXPECT_NEAR(Degrees(rx), a.rx, 1e-3);
            EXPECT_NEAR(Degrees(ry), a.ry, 1e-3);
            EXPECT_NEAR(Degrees(rz), a.rz, 1e-3);
        }
        else
        {
            // At the poles y comes back and z is folded into x.
            EXPECT_NEAR(Degrees(ry), a.ry, 1e-3);
            // At a pole the whole x and z turn is given back as x, with z exactly 0.
            EXPECT_EQ(rz, 0.0f);
        }
    }
}

TEST(OpenGLWidgetRotationMatrix, AMatrixRoundedPastThePoleStillGivesFiniteAngles)
{
    for (float pole : {-1.0000001f, 1.0000001f})
    {
        float m[16];
        // Since element 8 is -sin(ry), ry of +90 puts it at -1. The next line then pushes it just
        // past -1, as rounding in a product of matrices could.
        COpenGLWidget::RotationToMatrix(0.3f, pole < 0 ? Radians(90) : Radians(-90), 0.0f, m);
        m[8] = pole;
        float rx = 0, ry = 0, rz = 0;
        // An asin of a value beyond 1 would be NaN, so finite angles here mean the inverse copes
        // with the overshoot.
        COpenGLWidget::MatrixToRotation(m, rx, ry, rz);
        EXPECT_TRUE(std::isfinite(rx) && std::isfinite(ry) && std::isfinite(rz)) << rx << " " << ry << " " << rz;
        EXPECT_NEAR(Degrees(ry), pole < 0 ? 90.0 : -90.0, 1e-4);
        // With rz 0 at build time, nothing is folded into x, so the 0.3 given comes back.
        EXPECT_NEAR(rx, 0.3f, 1e-5);
    }
}

// ---- in a window

// A key window (content 200 x 150 at (100, 100)) holding the widget at (10, 10), 100 x 80,
// with its camera 5 units back (as a skin sets it: initial translation, then the reset).
// Each test chooses when the view is drawn, which attaches the context.
class OpenGLWidgetInWindow : public HeadlessWindowTest
{
protected:
    // Used to flip widget y, which runs down, into window base y, which runs up.
    static constexpr double kContentHeight = 150;

    // The window frame: origin (100, 100), content 200 x 150.
    OpenGLWidgetInWindow() : HeadlessWindowTest({{100, 100}, {200, kContentHeight}}) {}

    void SetUp() override
    {
        // The base fixture makes the window before the host view is made in it.
        HeadlessWindowTest::SetUp();
        m_host.SetSize(C2DSize(200, 150));
        ASSERT_TRUE(m_host.CreateCustomView(m_content));
        m_widget = std::make_unique<CProbeWidget>();
        m_widget->SetPosition(C2DPoint(10, 10));
        m_widget->SetSize(C2DSize(100, 80));
        // Setting the initial z and then resetting leaves the current z at -5. The events of that
        // reset fire before any test subscribes.
        m_widget->SetInitialTranslationZ(-5.0f);
        m_widget->ResetTransform();
    }
    void TearDown() override
    {
        // A pixel-format test may leave refusals pending; clearing them keeps the next test
        // unaffected.
        Platform::OpenGL::RefuseNextPixelFormatsForTesting(0);
        // The widget goes before the native view of its parent.
        m_widget.reset();
        m_host.DestroyNative();
        HeadlessWindowTest::TearDown();
    }

    // An ASSERT in a helper leaves only the helper, so the calling test goes on after a failure
    // here.
    void Create() { ASSERT_TRUE(m_widget->CreateInWidget(m_host)); }
    // Draws what is pending now; per the fixture, the first draw attaches the context.
    void Display() { Send<void>(m_window, S("displayIfNeeded")); }
    void CreateAndDisplay()
    {
        Create();
        Display();
    }

    // A point of the widget (top-left coordinates) in the window's base coordinates.
    static CGPoint Base(double x, double y) { return CGPoint{10 + x, kContentHeight - 1 - (10 + y)}; }

    // Injects a mouse event at a widget point. Widget (50, 40) becomes window (60, 150 - 1 - 50 =
    // 99).
    void Mouse(NSUInteger type, double x, double y, NSUInteger modifiers = 0)
    {
        Platform::Headless::InjectMouse(m_window, Base(x, y), type, 1, modifiers, Delivery::Now);
    }
    void Wheel(double deltaY, NSUInteger modifiers = 0)
    {
        // The wheel always goes to the widget's centre, (50, 40).
        Platform::Headless::InjectWheel(m_window, Base(50, 40), deltaY, modifiers, Delivery::Now);
    }

    // A plain view filling the content: the widget's parent.
    Tavro::GUI::CCustomWidget m_host;
    // Held by pointer so that TearDown can destroy the widget before the host.
    std::unique_ptr<CProbeWidget> m_widget;
};

TEST_F(OpenGLWidgetInWindow, TheFirstDrawAttachesTheContextAndReadsTheStrings)
{
    Create();
    // Before any draw there is no context, and the strings read as empty.
    EXPECT_STREQ(m_widget->GetVendor(), "") << "not attached yet";
    EXPECT_STREQ(m_widget->GetRenderer(), "");
    EXPECT_STREQ(m_widget->GetVersion(), "");
    Display();
    EXPECT_STRNE(m_widget->GetVendor(), "");
    EXPECT_STRNE(m_widget->GetRenderer(), "");
    EXPECT_STRNE(m_widget->GetVersion(), "");
    // The cleared background between the pyramid and the cube, opaque black in the window.
    EXPECT_EQ(Pixel(10 + 50, 10 + 40), "0,0,0");
    // (5, 5) lies outside the widget, which starts at (10, 10), so the window's white shows there.
    EXPECT_EQ(Pixel(5, 5), "255,255,255") << "outside the view";
    EXPECT_EQ(Send<id>(objc_getClass("NSOpenGLContext"), S("currentContext")), nullptr)
        << "the context is never left current";
}

TEST_F(OpenGLWidgetInWindow, DestroyNativeLetsTheContextGoOfTheView)
{
    CreateAndDisplay();
    // The test takes its own reference so that the view outlives DestroyNative for the count
    // below.
    id view = Send<id>(m_widget->View(), S("retain"));
    EXPECT_EQ(3u, Send<NSUInteger>(view, S("retainCount"))) << "the superview, the context and the test";
    // After this, the superview and the context have both let go of the view, leaving the count at
    // 1.
    m_widget->DestroyNative();
    EXPECT_EQ(1u, Send<NSUInteger>(view, S("retainCount"))) << "only the test holds it now";
    // Balances the retain above; the view is freed here.
    Send<void>(view, S("release"));

    // Made again, the widget draws with a context of its new view.
    CreateAndDisplay();
    // Creating and displaying again must attach a new context to the new view.
    EXPECT_EQ(Pixel(10 + 50, 10 + 40), "0,0,0");
    EXPECT_STRNE(m_widget->GetRenderer(), "");
}

// ---- the wheel

struct CWheelCase
{
    const char* name;
    float startZ;
    // Positive deltas move away from the scene, negative ones towards it.
    double deltaY;
    bool shift;
    float expectedZ;
};

void PrintTo(const CWheelCase& c, std::ostream* out)
{
    *out << c.name;
}

class OpenGLWidgetWheel : public OpenGLWidgetInWindow, public ::testing::WithParamInterface<CWheelCase>
{
};

TEST_P(OpenGLWidgetWheel, MovesTranslationZWithinZeroToMinusTen)
{
    const CWheelCase& c = GetParam();
    CreateAndDisplay();
    // Set after the first draw. The events object is made after this, so this change is not
    // counted.
    m_widget->SetTranslationZ(c.startZ);
    CTransformEvents events(*m_widget);
    Wheel(c.deltaY, c.shift ? NSUInteger(NSEventModifierFlagShift) : 0);
    EXPECT_FLOAT_EQ(m_widget->GetTranslationZ(), c.expectedZ);
    // Exact comparison: the clamped cases land on 0 or -10 exactly.
    const bool changed = !(c.expectedZ == c.startZ);
    EXPECT_EQ(events.Transform(), changed ? "0 0 1 0 0 0" : "0 0 0 0 0 0");
    // Each wheel event is one gesture with one capture begin and end, even when z does not move.
    EXPECT_EQ(events.begin.count, 1) << "one gesture";
    EXPECT_EQ(events.end.count, 1);
    EXPECT_FALSE(m_widget->GetCapture().IsCaptured());
}

// One notch moves z by 0.3, and shift moves it by a tenth of that. Three notches from -2 give
// -2.9, and shift with -2 from -5 gives -4.94. The result is kept within -10 to 0, so a start of 3
// returns to 0. A delta of 0.9 moves nothing.
INSTANTIATE_TEST_SUITE_P(Wheel, OpenGLWidgetWheel,
                         ::testing::Values(CWheelCase{"AwayZoomsOut", -5.0f, 1.0, false, -5.3f},
                                           CWheelCase{"TowardsZoomsIn", -5.0f, -1.0, false, -4.7f},
                                           CWheelCase{"ShiftTakesATenth", -5.0f, 1.0, true, -5.03f},
                                           CWheelCase{"ThreeNotches", -2.0f, 3.0, false, -2.9f},
                                           CWheelCase{"ShiftTowardsIn", -5.0f, -2.0, true, -4.94f},
                                           CWheelCase{"PastZeroStopsAtZero", -0.1f, -1.0, false, 0.0f},
                                           CWheelCase{"AtZeroStaysWithoutEvent", 0.0f, -3.0, false, 0.0f},
                                           CWheelCase{"PastMinusTenStopsThere", -9.9f, 1.0, false, -10.0f},
                                           CWheelCase{"AtMinusTenStaysWithoutEvent", -10.0f, 5.0, false, -10.0f},
                                           CWheelCase{"FarBeyondTheFarEnd", -5.0f, 1e6, false, -10.0f},
                                           CWheelCase{"FarBeyondTheNearEnd", -5.0f, -1e6, false, 0.0f},
                                           CWheelCase{"AboveZeroComesBack", 3.0f, 1.0, false, 0.0f},
                                           CWheelCase{"HalfANotchIsNone", -5.0f, 0.9, false, -5.0f}),
                         [](const ::testing::TestParamInfo<CWheelCase>& info) { return info.param.name; });

// ---- drags, at the fixed viewport of 100 x 80 with the camera 5 units back

// The move of the plane z = -5 under the pointer for a pointer step (dx, dy) in widget
// pixels: the view shows 2 * 5 * tan(22.5 degrees) units over its 80 pixels of height.
double PlaneUnits(double pixels)
{
    // 22.5 degrees is half the vertical field of view. For 10 pixels: 2 * 10 / 80 * 5 * tan(22.5)
    // ≈ 0.518 units.
    return 2.0 * pixels / 80.0 * 5.0 * std::tan(22.5 * kPi / 180.0);
}

struct CPanCase
{
    const char* name;
    // The right press resets the transform, which a following pan must not undo.
    bool rightHeld;       // the right button pressed (and so the transform reset) first
    NSUInteger modifiers; // of the drag
};

void PrintTo(const CPanCase& c, std::ostream* out)
{
    *out << c.name;
}

class OpenGLWidgetPan : public OpenGLWidgetInWindow, public ::testing::WithParamInterface<CPanCase>
{
};

TEST_P(OpenGLWidgetPan, MovesThePlaneUnderThePointerWithIt)
{
    const CPanCase& c = GetParam();
    CreateAndDisplay();
    // The right press resets the transform before the left press begins the pan.
    if (c.rightHeld)
        Mouse(NSEventTypeRightMouseDown, 50, 40);
    Mouse(NSEventTypeLeftMouseDown, 50, 40);
    // Made after both presses, so the reset's six events are not counted.
    CTransformEvents events(*m_widget);
    const int invalidations = m_widget->invalidations;
    // From (50, 40) to (60, 30): 10 pixels right and 10 up, since widget y runs down.
    Mouse(NSEventTypeLeftMouseDragged, 60, 30, c.modifiers);
    EXPECT_NEAR(m_widget->GetTranslationX(), PlaneUnits(10), 1e-5) << "right by 10 pixels";
    EXPECT_NEAR(m_widget->GetTranslationY(), PlaneUnits(10), 1e-5) << "up by 10 pixels";
    EXPECT_FLOAT_EQ(m_widget->GetTranslationZ(), -5.0f);
    EXPECT_EQ(events.Transform(), "1 1 0 0 0 0");
    // Each translation asks for a redraw of its own.
    EXPECT_EQ(m_widget->invalidations, invalidations + 2) << "one for each translation";

    // The next step goes from where the last one ended: down only.
    Mouse(NSEventTypeLeftMouseDragged, 60, 50, c.modifiers);
    // A step of 20 pixels down takes y from +10 pixels' worth to -10.
    EXPECT_NEAR(m_widget->GetTranslationX(), PlaneUnits(10), 1e-5);
    EXPECT_NEAR(m_widget->GetTranslationY(), PlaneUnits(-10), 1e-5);
    EXPECT_EQ(events.Transform(), "1 2 0 0 0 0") << "x did not change";
    Mouse(NSEventTypeLeftMouseUp, 60, 50);
    if (c.rightHeld)
        Mouse(NSEventTypeRightMouseUp, 60, 50);
    // One end is counted in either case after both buttons are released.
    EXPECT_EQ(events.end.count, 1);
    EXPECT_FALSE(m_widget->GetCapture().IsCaptured());
}

// Either the control key or both buttons held turns a left drag into a pan.
INSTANTIATE_TEST_SUITE_P(Drag, OpenGLWidgetPan,
                         ::testing::Values(CPanCase{"WithControl", false, NSEventModifierFlagControl},
                                           CPanCase{"WithBothButtons", true, 0}),
                         [](const ::testing::TestParamInfo<CPanCase>& info) { return info.param.name; });

TEST_F(OpenGLWidgetInWindow, ALeftDragTurnsTheSceneAboutTheAxisAcrossTheDrag)
{
    // From the trackball's centre (the camera's target, at the middle of the view) a step of
    // d pixels turns the scene by asin(2 d / (size - 1)): to the right about y, down about x.
    // The angles are kept as the matrix that undoes them, so they read negative.
    CreateAndDisplay();
    Mouse(NSEventTypeLeftMouseDown, 50, 40);
    // A left press begins the capture that the drag's steps go through.
    EXPECT_TRUE(m_widget->GetCapture().IsCaptured());
    CTransformEvents events(*m_widget);
    Mouse(NSEventTypeLeftMouseDragged, 70, 40);
    // Width 100 gives 99 as size - 1, so asin(40 / 99) ≈ 23.8 degrees, read as -23.8.
    EXPECT_NEAR(m_widget->GetRotationY(), -Degrees(std::asin(2.0 * 20 / 99)), 1e-3);
    EXPECT_NEAR(m_widget->GetRotationX(), 0.0, 1e-3);
    EXPECT_NEAR(m_widget->GetRotationZ(), 0.0, 1e-3);
    // All three rotation events fire even though x and z stay at 0.
    EXPECT_EQ(events.Transform(), "0 0 0 1 1 1") << "all three rotation events";
    Mouse(NSEventTypeLeftMouseUp, 70, 40);
    EXPECT_EQ(events.end.count, 1);

    // Starts the second drag from no rotation, so only x turns.
    m_widget->ResetTransform();
    Mouse(NSEventTypeLeftMouseDown, 50, 40);
    Mouse(NSEventTypeLeftMouseDragged, 50, 55);
    // Height 80 gives 79: asin(30 / 79) ≈ 22.3 degrees, read negative.
    EXPECT_NEAR(m_widget->GetRotationX(), -Degrees(std::asin(2.0 * 15 / 79)), 1e-3);
    EXPECT_NEAR(m_widget->GetRotationY(), 0.0, 1e-3);
    EXPECT_NEAR(m_widget->GetRotationZ(), 0.0, 1e-3);
    EXPECT_FLOAT_EQ(m_widget->GetTranslationZ(), -5.0f) << "turning moves nothing";
    Mouse(NSEventTypeLeftMouseUp, 50, 55);
}

TEST_F(OpenGLWidgetInWindow, ADragWhoseTrackballPointsCoincideTurnsAndFiresNothing)
{
    CreateAndDisplay();
    // A non-zero rotation shows that nothing is reset or rebuilt when the drag turns nothing.
    m_widget->SetRotationY(30.0f);
    struct
    {
        const char* name;
        double fromX, fromY, toX, toY;
    } cases[] = {{"the same point", 30, 20, 30, 20},
                 // Off the ball to the right, both land on its rim at the same place.
                 {"along one ray beyond the ball", 50 + 60, 40, 50 + 90, 40}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Presses at 110 and 140 fall outside the 100-pixel widget; the capture still delivers the
        // steps.
        Mouse(NSEventTypeLeftMouseDown, c.fromX, c.fromY);
        CTransformEvents events(*m_widget);
        const int invalidations = m_widget->invalidations;
        // Both ends map to the same trackball point, so neither an event nor a redraw may follow.
        Mouse(NSEventTypeLeftMouseDragged, c.toX, c.toY);
        EXPECT_EQ(events.Transform(), "0 0 0 0 0 0");
        EXPECT_EQ(m_widget->invalidations, invalidations);
        EXPECT_NEAR(m_widget->GetRotationY(), 30.0f, 1e-5);
        Mouse(NSEventTypeLeftMouseUp, c.toX, c.toY);
    }
}

TEST_F(OpenGLWidgetInWindow, ARightPressResetsAndARightDragDoesNothingMore)
{
    CreateAndDisplay();
    m_widget->SetTranslationX(1.0f);
    m_widget->SetRotationZ(45.0f);
    CTransformEvents events(*m_widget);
    // The right press alone resets the transform: the six events fire, and it counts as one
    // gesture of its own.
    Mouse(NSEventTypeRightMouseDown, 50, 40);
    EXPECT_EQ(events.Transform(), "1 1 1 1 1 1") << "the reset, even for what did not change";
    EXPECT_EQ(events.begin.count, 1);
    EXPECT_EQ(events.end.count, 1);
    EXPECT_EQ(m_widget->GetTranslationX(), 0.0f);
    EXPECT_EQ(m_widget->GetRotationZ(), 0.0f);
    // The reset returns to the initial transform, so the camera stays 5 units back.
    EXPECT_EQ(m_widget->GetTranslationZ(), -5.0f);

    events.Reset();
    Mouse(NSEventTypeRightMouseDragged, 80, 20);
    // Even with control held, a right drag neither pans nor turns.
    Mouse(NSEventTypeRightMouseDragged, 20, 60, NSEventModifierFlagControl);
    Mouse(NSEventTypeRightMouseUp, 20, 60);
    EXPECT_EQ(events.Transform(), "0 0 0 0 0 0");
    EXPECT_EQ(events.begin.count, 0);
    EXPECT_EQ(m_widget->GetRotationY(), 0.0f);
    EXPECT_EQ(m_widget->GetTranslationY(), 0.0f);
}

TEST_F(OpenGLWidgetInWindow, ARightPressDuringALeftDragResetsAndTheDragThenPans)
{
    CreateAndDisplay();
    CTransformEvents events(*m_widget);
    Mouse(NSEventTypeLeftMouseDown, 50, 40);
    Mouse(NSEventTypeLeftMouseDragged, 70, 40);
    // Checks that the left drag turned the scene, so the reset has something to undo.
    ASSERT_NE(m_widget->GetRotationY(), 0.0f);
    events.Reset();

    Mouse(NSEventTypeRightMouseDown, 70, 40);
    EXPECT_EQ(events.Transform(), "1 1 1 1 1 1");
    EXPECT_EQ(m_widget->GetRotationY(), 0.0f);
    // The reset ends the capture that the left press began, without beginning one of its own.
    EXPECT_EQ(events.begin.count, 0) << "the left press began the capture";
    EXPECT_EQ(events.end.count, 1) << "the reset ended it";

    // Both buttons held now: the drag pans.
    events.Reset();
    // With both buttons now down, a 10-pixel step to the right pans rather than turns.
    Mouse(NSEventTypeLeftMouseDragged, 80, 40);
    EXPECT_NEAR(m_widget->GetTranslationX(), PlaneUnits(10), 1e-5);
    EXPECT_EQ(m_widget->GetRotationY(), 0.0f);
    EXPECT_EQ(events.Transform(), "1 0 0 0 0 0") << "y did not move";
    Mouse(NSEventTypeRightMouseUp, 80, 40);
    Mouse(NSEventTypeLeftMouseUp, 80, 40);
    // The capture already ended at the right press, so releasing both buttons ends nothing more.
    EXPECT_EQ(events.end.count, 0) << "already ended";
}

// ---- pixel formats

struct CFallbackCase
{
    // Each refusal makes the platform deny one pixel-format request.
    int refusals;     // pixel formats the platform refuses from the widget's creation on
    bool hasContext;  // one of the three lists was served
    int stillRefused; // refusals left for the next asker: the widget asks three times at most
};

void PrintTo(const CFallbackCase& c, std::ostream* out)
{
    *out << c.refusals << " refused";
}

class OpenGLWidgetPixelFormat : public OpenGLWidgetInWindow, public ::testing::WithParamInterface<CFallbackCase>
{
};

TEST_P(OpenGLWidgetPixelFormat, FallsBackThroughThreeListsAndWithoutAnyMakesNoGLCall)
{
    const CFallbackCase& c = GetParam();
    // Refusals are counted from here on, so the widget's creation meets them first.
    Platform::OpenGL::RefuseNextPixelFormatsForTesting(c.refusals);
    CreateAndDisplay();
    int refusedProbes = 0;
    // Three probe requests after the display count the refusals the widget left. With 4 refused,
    // the widget uses three and one probe is denied.
    for (int probe = 0; probe < 3; ++probe)
    {
        id format = Tavro::Test::NewPixelFormat({NSOpenGLPFADepthSize, 24});
        if (format == nullptr)
            ++refusedProbes;
        else
            Tavro::Test::Release(format);
    }
    EXPECT_EQ(refusedProbes, c.stillRefused);

    // The strings are empty exactly when every pixel-format list was refused.
    EXPECT_EQ(std::string(m_widget->GetRenderer()).empty(), !c.hasContext);
    EXPECT_EQ(std::string(m_widget->GetVendor()).empty(), !c.hasContext);
    EXPECT_EQ(std::string(m_widget->GetVersion()).empty(), !c.hasContext);
    // Without a context nothing is drawn: the window's white shows through.
    EXPECT_EQ(Pixel(10 + 50, 10 + 40), c.hasContext ? "0,0,0" : "255,255,255");

    // Without a context a drag turns nothing, while the wheel, which needs no GL, still zooms.
    CTransformEvents events(*m_widget);
    Mouse(NSEventTypeLeftMouseDown, 50, 40);
    Mouse(NSEventTypeLeftMouseDragged, 70, 40);
    Mouse(NSEventTypeLeftMouseDragged, 80, 30, NSEventModifierFlagControl);
    Mouse(NSEventTypeLeftMouseUp, 80, 30);
    // With a context, the turn fires the three rotation events and the control-pan fires x and y.
    // Without one, nothing fires.
    EXPECT_EQ(events.Transform(), c.hasContext ? "1 1 0 1 1 1" : "0 0 0 0 0 0");
    Wheel(1.0);
    // Starting from -5, one notch gives -5.3 whether or not there is a context.
    EXPECT_FLOAT_EQ(m_widget->GetTranslationZ(), -5.3f);
    // Resizing and redrawing must not leave a context current, even when there is none to draw
    // with.
    m_widget->SetSize(C2DSize(120, 90));
    Display();
    EXPECT_EQ(Send<id>(objc_getClass("NSOpenGLContext"), S("currentContext")), nullptr);
}

// Zero to two refusals still leave a list that is served; three refuse all three lists; four leave
// one refusal for the probes.
INSTANTIATE_TEST_SUITE_P(Fallback, OpenGLWidgetPixelFormat,
                         ::testing::Values(CFallbackCase{0, true, 0}, CFallbackCase{1, true, 0},
                                           CFallbackCase{2, true, 0}, CFallbackCase{3, false, 0},
                                           CFallbackCase{4, false, 1}),
                         [](const ::testing::TestParamInfo<CFallbackCase>& info) {
                             return std::to_string(info.param.refusals) + "Refused";
                         });

// ---- a view collapsed to no height

TEST(OpenGLWidgetViewSetUp, AViewOfNoHeightKeepsAFiniteProjection)
{
    // SetupView issues GL calls, so a context is made current on an 80 x 60 view.
    CCurrentTestContext context(80, 60);
    for (const C2DSize size : {C2DSize(80, 0), C2DSize(80, 1), C2DSize(80, 60), C2DSize(0, 0)})
    {
        SCOPED_TRACE(Text(size));
        CProbeWidget widget;
        widget.SetSize(size);
        // Called directly with no native view, to test the projection alone.
        widget.SetupView();
        double projection[16];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        for (int i = 0; i < 16; ++i)
            EXPECT_TRUE(std::isfinite(projection[i])) << "element " << i;
        // gluPerspective's x scale: cot(22.5 degrees) over the aspect (height at least 1).
        if (size.cx > 0)
        {
            // The height is taken as at least 1. At 80 x 0 the aspect is 80 and the x scale is
            // about 2.414 / 80 ≈ 0.030. A zero width is skipped, as its aspect would be 0.
            const double aspect = double(size.cx) / std::max(size.cy, 1);
            EXPECT_NEAR(projection[0], 1.0 / std::tan(22.5 * kPi / 180.0) / aspect, 1e-6);
        }
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        // The viewport keeps the real height, including 0.
        EXPECT_EQ(viewport[3], size.cy);
    }
}

TEST_F(OpenGLWidgetInWindow, AViewOfNoHeightDrawsNothingIgnoresDragsAndRecovers)
{
    CreateAndDisplay();
    CTransformEvents events(*m_widget);
    // The capture must be on before the collapse, so that the later steps still arrive.
    Mouse(NSEventTypeLeftMouseDown, 50, 40);
    ASSERT_TRUE(m_widget->GetCapture().IsCaptured());
    // A layout collapses the view while the button is held.
    m_widget->SetSize(C2DSize(100, 0));
    Display();
    // At height 0 this turning step must be ignored.
    Mouse(NSEventTypeLeftMouseDragged, 70, 30);
    // A width of 1 is also too small for drags, as the steps below show.
    m_widget->SetSize(C2DSize(1, 80));
    Display();
    Mouse(NSEventTypeLeftMouseDragged, 0, 60);
    Mouse(NSEventTypeLeftMouseDragged, 0, 20, NSEventModifierFlagControl);
    Mouse(NSEventTypeLeftMouseUp, 0, 20);
    EXPECT_EQ(events.Transform(), "0 0 0 0 0 0") << "a view of width or height 1 or less ignores drags";
    // The release still ends the capture begun before the collapse.
    EXPECT_EQ(events.end.count, 1);
    EXPECT_EQ(Send<id>(objc_getClass("NSOpenGLContext"), S("currentContext")), nullptr);

    m_widget->SetSize(C2DSize(100, 80));
    Display();
    EXPECT_EQ(Pixel(10 + 50, 10 + 40), "0,0,0") << "drawn again at its full height";
    GLint viewport[4] = {};
    // The widget's context is made current only to read its viewport, then cleared so that none
    // stays current.
    ASSERT_TRUE(m_widget->MakeCurrent());
    glGetIntegerv(GL_VIEWPORT, viewport);
    m_widget->ClearCurrent();
    EXPECT_EQ(viewport[2], 100);
    EXPECT_EQ(viewport[3], 80);
}

// ---- the default scene

TEST_F(OpenGLWidgetInWindow, TheDefaultSceneMatchesItsGolden)
{
    // The widget fills the content, with its camera 6 units back and turned -20 degrees about x
    // and -30 about y. The reset makes these current before the first draw.
    m_widget->SetPosition(C2DPoint(0, 0));
    m_widget->SetSize(C2DSize(200, 150));
    m_widget->SetInitialTranslationZ(-6.0f);
    m_widget->SetInitialRotationX(-20.0f);
    m_widget->SetInitialRotationY(-30.0f);
    m_widget->ResetTransform();
    CreateAndDisplay();
    // The test holds the snapshot and releases it after comparing it with the golden picture.
    CGImageRef snapshot = Platform::Headless::SnapshotWindow(m_window);
    EXPECT_TRUE(Tavro::Test::MatchesGolden(snapshot, "OpenGLWidgetDefaultScene", Tavro::Test::kOpenGLGolden));
    CGImageRelease(snapshot);
}

} // namespace
