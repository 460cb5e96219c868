// The 3-D colour surface, grid and XYZ curves: what they send to the rasteriser, read through
// GL feedback in an orthographic view where a unit of the scene is 100 pixels and the scene's
// origin lies at pixel (50, 50); a scene z maps to depth 0.5 - z / 4.

#include "GUIWidgets/ColorWidgetsTestSupport.h"

#include "GUI/OpenGLFakes.h"
#include "Support/RecordingListener.h"
#include "Tavro/DataModel/GUIWidgets/C3DColorSurface.h"
#include "Tavro/DataModel/GUIWidgets/C3DGrid.h"
#include "Tavro/DataModel/GUIWidgets/C3DXYZCurves.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <set>

namespace {

using namespace ColorWidgetsTest;
using Tavro::DataModel::GUIWidgets::C3DColorSurface;
using Tavro::DataModel::GUIWidgets::C3DGrid;
using Tavro::DataModel::GUIWidgets::C3DXYZCurves;
using Tavro::DataModel::Objects::CCaptureCurve;
using Tavro::DataModel::Objects::CCaptureSurface;
using Tavro::DataModel::Objects::CParamInfo;
using Tavro::Graphics::CRGBColor;
using Tavro::Test::GLFeedback;
using Tavro::Test::GLFeedbackPrimitive;
using Kind = GLFeedbackPrimitive::Kind;

// The fixture gives every test a 200 by 200 context and a known projection and polygon mode, so
// feedback coordinates and read-back GL state mean the same thing in each test.
class Objects3DTest : public ::testing::Test
{
protected:
    // The context is built in the member initializer, so it exists before the constructor body
    // makes its first GL call.
    Objects3DTest() : m_context(200, 200)
    {
        glViewport(0, 0, 200, 200);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Worked example: x runs over -0.5..1.5, which is 2 units across 200 pixels, so 100 pixels
        // per unit and scene 0 lands on pixel 50. With near -2 and far 2, normalised z is -z/2, so
        // scene z 1 gives depth 0.25.
        glOrtho(-0.5, 1.5, -0.5, 1.5, -2.0, 2.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Fill is the starting mode. The style tests read the mode back after drawing, and the
        // axis tests replace it with GL_LINE to detect a draw that made no GL call.
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    }

    // Runs the object's Draw under feedback capture with a buffer bound of 4194304. Truncated
    // feedback is reported as a failure but is still returned, so the test's own checks still run.
    static GLFeedback Record(Tavro::GUI::OpenGL::I3DObject& object)
    {
        GLFeedback feedback = Tavro::Test::RecordGLFeedback([&] { object.Draw(); }, size_t(1) << 22);
        EXPECT_TRUE(feedback.complete) << "the feedback holds the whole drawing";
        return feedback;
    }
    // Tallies the feedback primitives of one kind, for example the triangles that a mesh's
    // quadrilaterals split into.
    static size_t Count(const GLFeedback& feedback, Kind kind)
    {
        size_t n = 0;
        for (const GLFeedbackPrimitive& p : feedback.primitives)
            n += p.kind == kind ? 1 : 0;
        return n;
    }
    // A scene coordinate from a window one.
    static float SceneX(float window) { return window / 100.0f - 0.5f; }
    // Inverse of the depth mapping: depth 0.25 gives (0.5 - 0.25) * 4 = 1.0.
    static float SceneZ(float depth) { return (0.5f - depth) * 4.0f; }

    // The context the constructor sizes to match the 200 by 200 viewport.
    GUITest::CCurrentTestContext m_context;
};

// ---- the colour surface

// A surface over continuous x and y counting its evaluations.
struct CCountedSurface
{
    // The default height is the plane z = x. The constructor body can copy evaluations because the
    // member initializer has already allocated it. The wrapper lambda shares the count through the
    // shared_ptr, so calls made by the surface, which holds its own copy, show up here.
    explicit CCountedSurface(std::function<float(float, float)> z = [](float x, float) { return x; })
    {
        auto counter = evaluations;
        DescribeSurface(surface, [counter, z](float x, float y) {
            ++*counter;
            return z(x, y);
        });
    }
    int Evaluations() const { return *evaluations; }
    // Shared between this struct and the wrapped evaluator. Tests set it back to 0 to count only
    // the calls made by one draw.
    std::shared_ptr<int> evaluations = std::make_shared<int>(0);
    CCaptureSurface surface;
};

// Worked numbers: a continuous axis is sampled at 128 positions, which gives 128 * 128 = 16384
// evaluations. There are 127 * 127 quadrilaterals, so 32258 triangles. The count is reset after
// construction so that only the evaluations made during Record are measured.
TEST_F(Objects3DTest, AContinuousSurfaceIsA127By127MeshOf128By128Evaluations)
{
    CCountedSurface source;
    C3DColorSurface mesh(source.surface);
    *source.evaluations = 0;
    const GLFeedback feedback = Record(mesh);
    EXPECT_EQ(source.Evaluations(), 128 * 128);
    // Each quadrilateral reaches the feedback as two triangles.
    EXPECT_EQ(Count(feedback, Kind::Polygon), size_t(2 * 127 * 127));
}

// style is the value passed to SetDrawStyle, kind is the only primitive expected in the feedback,
// and mode is the front polygon mode expected once drawing ends.
struct StyleCase
{
    const char* name;
    int style;
    Kind kind;
    GLint mode;
};

class Objects3DStyles : public Objects3DTest, public ::testing::WithParamInterface<StyleCase>
{
};

// Integer axes 0..2 keep the mesh small. Only mode[0], the front-face mode, is compared.
TEST_P(Objects3DStyles, DrawsPointsEdgesOrFilledQuads)
{
    const StyleCase& c = GetParam();
    CCountedSurface source;
    Describe(source.surface.GetSurfaceInfo().GetWritableXInfo(), kIntType, 0, 2, 0);
    Describe(source.surface.GetSurfaceInfo().GetWritableYInfo(), kIntType, 0, 2, 0);
    C3DColorSurface mesh(source.surface);
    mesh.SetDrawStyle(c.style);
    const GLFeedback feedback = Record(mesh);
    EXPECT_GT(Count(feedback, c.kind), 0u);
    EXPECT_EQ(Count(feedback, c.kind), feedback.primitives.size()) << "nothing else is drawn";
    GLint mode[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], c.mode);
}

// Style 7 lies outside 0..2 and is expected to draw exactly like style 2.
INSTANTIATE_TEST_SUITE_P(Table, Objects3DStyles,
                         ::testing::Values(StyleCase{"Points", 0, Kind::Point, GL_POINT},
                                           StyleCase{"Wireframe", 1, Kind::Line, GL_LINE},
                                           StyleCase{"Solid", 2, Kind::Polygon, GL_FILL},
                                           StyleCase{"SevenIsSolid", 7, Kind::Polygon, GL_FILL}),
                         CCaseNameOf<StyleCase>());

// A constant surface: where its vertices lie and in which colour.
struct LevelCase
{
    const char* name;
    // The constant height the surface returns at every point.
    float level;
    // The expected scene height of every vertex.
    float z;
    float rgba[4];
    float opacity = 1.0f;
};

class Objects3DLevels : public Objects3DTest, public ::testing::WithParamInterface<LevelCase>
{
};

// Integer axes 0..1 give a single quadrilateral, so exactly two triangles. Low is red and high is
// blue, so each vertex's red and blue channels show where its value falls in the colour range.
TEST_P(Objects3DLevels, PlacesAndColoursEveryVertex)
{
    const LevelCase& c = GetParam();
    CCountedSurface source([level = c.level](float, float) { return level; });
    Describe(source.surface.GetSurfaceInfo().GetWritableXInfo(), kIntType, 0, 1, 0);
    Describe(source.surface.GetSurfaceInfo().GetWritableYInfo(), kIntType, 0, 1, 0);
    C3DColorSurface mesh(source.surface);
    mesh.SetLowColor(CRGBColor(255, 0, 0));
    mesh.SetHighColor(CRGBColor(0, 0, 255));
    mesh.SetOpacity(c.opacity);
    const GLFeedback feedback = Record(mesh);
    ASSERT_EQ(Count(feedback, Kind::Polygon), 2u);
    for (const GLFeedbackPrimitive& p : feedback.primitives)
        for (const auto& v : p.vertices)
        {
            EXPECT_NEAR(SceneZ(v.z), c.z, 1e-4);
            EXPECT_NEAR(v.r, c.rgba[0], 1e-3);
            EXPECT_NEAR(v.g, c.rgba[1], 1e-3);
            EXPECT_NEAR(v.b, c.rgba[2], 1e-3);
            EXPECT_NEAR(v.a, c.rgba[3], 1e-3);
        }
}

// Heights outside 0..1 keep their own z and take the end colour: 1.3 is drawn at 1.3 in blue.
// Opacity only scales alpha: 0.5 keeps red at full strength.
INSTANTIATE_TEST_SUITE_P(Table, Objects3DLevels,
                         ::testing::Values(LevelCase{"AboveTheRange", 1.3f, 1.3f, {0, 0, 1, 1}},
                                           LevelCase{"BelowTheRange", -0.2f, -0.2f, {1, 0, 0, 1}},
                                           LevelCase{"HalfOpaque", 0.0f, 0.0f, {1, 0, 0, 0.5f}, 0.5f},
                                           // Values that are not finite are drawn at the end of the range they lean to.
                                           LevelCase{"NaNAtTheLowEnd", kNaN, 0.0f, {1, 0, 0, 1}},
                                           LevelCase{"PlusInfinityAtTheHighEnd", kInf, 1.0f, {0, 0, 1, 1}},
                                           LevelCase{"MinusInfinityAtTheLowEnd", -kInf, 0.0f, {1, 0, 0, 1}}),
                         CCaseNameOf<LevelCase>());

struct AxisCase
{
    const char* name;
    float xMax; // an integer X axis 0..xMax
    // Evaluations expected during one draw: columns along X times the 128 rows of the continuous Y
    // axis.
    int evaluations;
    size_t polygons; // kNotCounted where the mesh is too thin to count its rasterised polygons
};

// The largest size_t, which no real primitive count can reach.
constexpr size_t kNotCounted = size_t(-1);

class Objects3DAxes : public Objects3DTest, public ::testing::WithParamInterface<AxisCase>
{
};

// Only X is made an integer axis, and Y keeps its continuous description. GL_LINE is set before
// recording, so a mesh that draws nothing leaves it in place, unlike one that sets its own mode.
TEST_P(Objects3DAxes, MeshesOneColumnPerPositionWithinTheBound)
{
    const AxisCase& c = GetParam();
    CCountedSurface source;
    Describe(source.surface.GetSurfaceInfo().GetWritableXInfo(), kIntType, 0, c.xMax, 0);
    C3DColorSurface mesh(source.surface);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    *source.evaluations = 0;
    const GLFeedback feedback = Record(mesh);
    EXPECT_EQ(source.Evaluations(), c.evaluations);
    if (c.polygons != kNotCounted)
    {
        EXPECT_EQ(Count(feedback, Kind::Polygon), c.polygons);
    }
    if (c.polygons == 0)
    {
        EXPECT_TRUE(feedback.primitives.empty());
        GLint mode[2] = {};
        glGetIntegerv(GL_POLYGON_MODE, mode);
        EXPECT_EQ(mode[0], GL_LINE) << "no GL call at all";
    }
}

// Worked numbers for TwoPositions: 2 columns by 128 rows give 256 evaluations, and 1 by 127
// quadrilaterals give 254 triangles. A single position gives no quadrilateral and no evaluation.
INSTANTIATE_TEST_SUITE_P(Table, Objects3DAxes,
                         ::testing::Values(AxisCase{"SinglePosition", 0, 0, 0},
                                           AxisCase{"TwoPositions", 1, 2 * 128, 2 * 127},
                                           // 2^20 + 1 positions: at most 512 columns of points (a sliver one position
                                           // apart each, too thin for every quadrilateral to be rasterised).
                                           AxisCase{"ManyPositionsBounded", 1048576.0f, 512 * 128, kNotCounted}),
                         CCaseNameOf<AxisCase>());

// A redraw is requested only for a real change while visible. Setting low colour black and style 2
// requests none, because the mesh already holds those values. Style 1 is a change and requests the
// second redraw.
TEST_F(Objects3DTest, AHiddenSurfaceAsksForNoRedraw)
{
    CCountedSurface source;
    C3DColorSurface mesh(source.surface);
    Tavro::Tests::CRecordingListener redraws;
    mesh.GetRedrawEvent().AddListener(&redraws);
    source.surface.SetValue(CLambdaSurface([](float, float y) { return y; }));
    EXPECT_EQ(redraws.GetCount(), 1) << "a new value redraws the visible surface";
    mesh.SetLowColor(CRGBColor(0, 0, 0));
    mesh.SetDrawStyle(2);
    EXPECT_EQ(redraws.GetCount(), 1) << "values already held do not";
    mesh.SetDrawStyle(1);
    EXPECT_EQ(redraws.GetCount(), 2);
    mesh.SetVisible(false);
    const int afterHiding = redraws.GetCount();
    source.surface.SetValue(CLambdaSurface([](float x, float) { return x; }));
    mesh.SetHighColor(CRGBColor(1, 2, 3));
    EXPECT_EQ(redraws.GetCount(), afterHiding) << "a hidden surface asks for nothing";
    // Locals are destroyed in reverse order, so redraws goes before mesh. Detaching first leaves
    // the event no pointer to it.
    mesh.GetRedrawEvent().DetachListener(&redraws);
}

// ---- the grid

struct CGridModel
{
    // Float axes 0..1 with the default in the middle, at 0.5.
    CGridModel() { Set(kFloatType, 1.0f, 0.5f); }
    // Gives all three axes the same type, range and default.
    void Set(int type, float maxValue, float defaultValue)
    {
        for (CParamInfo* info : {&x, &y, &z})
            Describe(*info, type, 0, maxValue, defaultValue);
    }
    CParamInfo x, y, z;
};

// The x positions of the lines across x: the first segments, two per line.
std::vector<float> LinesAcrossX(const GLFeedback& feedback, size_t lines)
{
    std::vector<float> xs;
    // Takes the first segment of each pair and stops early if the feedback runs short, so a short
    // result shows up as a size mismatch.
    for (size_t i = 0; i < 2 * lines && i < feedback.primitives.size(); i += 2)
        xs.push_back(std::round((feedback.primitives[i].vertices[0].x / 100.0f - 0.5f) * 10.0f) / 10.0f);
    return xs;
}

// 3 axes * 11 lines * 2 segments = 66 lines. Lines start at the default, 0.5, step up to 1.0, then
// continue down from 0.4 to 0.0. The first line's red component is 225/255.
TEST_F(Objects3DTest, AGridRulesElevenPositionsFromTheDefaultOutward)
{
    CGridModel model;
    C3DGrid grid(model.x, model.y, model.z);
    const GLFeedback feedback = Record(grid);
    ASSERT_EQ(Count(feedback, Kind::Line), size_t(3 * 11 * 2));
    const std::vector<float> xs = LinesAcrossX(feedback, 11);
    const std::vector<float> expected = {0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f};
    ASSERT_EQ(xs.size(), expected.size());
    for (size_t i = 0; i < xs.size(); ++i)
        EXPECT_FLOAT_EQ(xs[i], expected[i]) << "line " << i;
    for (const auto& v : feedback.primitives[0].vertices)
        EXPECT_NEAR(v.r, 225.0f / 255.0f, 1e-3);
}

// With the default at the low end, the lines simply rise in tenths: 0.0, 0.1, ..., 1.0.
TEST_F(Objects3DTest, AGridWithTheDefaultAtTheLowEndRulesUpwardOnly)
{
    CGridModel model;
    model.Set(kFloatType, 1.0f, 0.0f);
    C3DGrid grid(model.x, model.y, model.z);
    const GLFeedback feedback = Record(grid);
    ASSERT_EQ(Count(feedback, Kind::Line), size_t(3 * 11 * 2));
    const std::vector<float> xs = LinesAcrossX(feedback, 11);
    for (size_t i = 0; i < xs.size(); ++i)
        EXPECT_FLOAT_EQ(xs[i], 0.1f * float(i)) << "line " << i;
}

// A single-position y axis, 3..3, suppresses the whole grid, including the lines along the other
// two axes.
TEST_F(Objects3DTest, AGridWithASinglePositionAxisDrawsNothing)
{
    CGridModel model;
    Describe(model.y, kIntType, 3, 3, 3);
    C3DGrid grid(model.x, model.y, model.z);
    EXPECT_TRUE(Record(grid).primitives.empty());
}

// 2^20 + 1 integer positions per axis are capped at kMaxLinesPerAxis lines per axis, still two
// segments each.
TEST_F(Objects3DTest, AGridOfManyPositionsStopsAtItsBound)
{
    CGridModel model;
    model.Set(kIntType, 1048576.0f, 0.0f);
    C3DGrid grid(model.x, model.y, model.z);
    const GLFeedback feedback = Record(grid);
    EXPECT_EQ(Count(feedback, Kind::Line), size_t(3 * C3DGrid::kMaxLinesPerAxis * 2));
}

// A zoom change on an axis configuration is a redraw-worthy change, but only while the grid is
// visible.
TEST_F(Objects3DTest, AGridRedrawsOnAConfigurationChangeWhileVisible)
{
    CGridModel model;
    C3DGrid grid(model.x, model.y, model.z);
    Tavro::Tests::CRecordingListener redraws;
    grid.GetRedrawEvent().AddListener(&redraws);
    grid.GetZConfig().SetZoom(2.0f);
    EXPECT_EQ(redraws.GetCount(), 1);
    grid.SetVisible(false);
    const int afterHiding = redraws.GetCount();
    grid.GetXConfig().SetZoom(2.0f);
    EXPECT_EQ(redraws.GetCount(), afterHiding);
    grid.GetRedrawEvent().DetachListener(&redraws);
}

// ---- the XYZ curves

struct CCurvesModel
{
    // Both curves are t mapped to t. They differ only in the third argument passed to
    // DescribeCurve.
    CCurvesModel()
    {
        DescribeCurve(
            x, [](float t) { return t; }, 0.25f);
        DescribeCurve(
            y, [](float t) { return t; }, 0.75f);
    }
    CCaptureCurve x, y;
};

struct CountCase
{
    const char* name;
    // The value passed to SetPositionsCount.
    int count;
    // The expected line segments. Each one also brings one ribbon quadrilateral.
    size_t lines;
};

class Objects3DCurveCounts : public Objects3DTest, public ::testing::WithParamInterface<CountCase>
{
};

// The count is stored exactly as given, even when negative or above kMaxPositions, so any bound
// applies only while drawing.
TEST_P(Objects3DCurveCounts, DrawsCountMinusOneSegmentsAndRibbonQuads)
{
    const CountCase& c = GetParam();
    CCurvesModel model;
    C3DXYZCurves curves(model.x, model.y);
    curves.SetPositionsCount(c.count);
    EXPECT_EQ(curves.GetPositionsCount(), c.count) << "stored as given";
    const GLFeedback feedback = Record(curves);
    EXPECT_EQ(Count(feedback, Kind::Line), c.lines);
    // Each ribbon quadrilateral reaches the feedback as two triangles.
    EXPECT_EQ(Count(feedback, Kind::Polygon), 2 * c.lines);
}

// Counts of 1 or less draw nothing. INT_MAX draws as kMaxPositions positions.
INSTANTIATE_TEST_SUITE_P(Table, Objects3DCurveCounts,
                         ::testing::Values(CountCase{"Two", 2, 1}, CountCase{"One", 1, 0}, CountCase{"Zero", 0, 0},
                                           CountCase{"Negative", -4, 0}, CountCase{"Default", 1024, 1023},
                                           CountCase{"IntMaxBounded", INT_MAX, C3DXYZCurves::kMaxPositions - 1}),
                         CCaseNameOf<CountCase>());

// 5 positions give 4 segments. With equal curves, window x equals window y, and the height follows
// the input. Lines carry the full colour, red 255 becoming 1.0, at opacity 0.8, while the ribbon
// gets 0.4.
TEST_F(Objects3DTest, IdenticalCurvesLieInThePlaneXEqualsYAtTheirInputsHeight)
{
    CCurvesModel model;
    C3DXYZCurves curves(model.x, model.y);
    curves.SetPositionsCount(5);
    curves.SetColor(CRGBColor(255, 0, 0));
    curves.SetOpacity(0.8f);
    const GLFeedback feedback = Record(curves);
    ASSERT_EQ(Count(feedback, Kind::Line), 4u);
    for (const GLFeedbackPrimitive& p : feedback.primitives)
    {
        if (p.kind == Kind::Line)
            for (const auto& v : p.vertices)
            {
                EXPECT_NEAR(v.x, v.y, 1e-3);
                EXPECT_NEAR(SceneZ(v.z), SceneX(v.x), 1e-4) << "z is the input, here equal to x";
                EXPECT_NEAR(v.a, 0.8f, 1e-4);
                EXPECT_NEAR(v.r, 1.0f, 1e-4);
            }
        else
            for (const auto& v : p.vertices)
                EXPECT_NEAR(v.a, 0.4f, 1e-4) << "the ribbon at half the opacity";
    }
}

// A NaN x curve and an infinite y curve must still yield finite coordinates. Curve lines sit at
// window x 50, which is scene 0. 3 positions give 2 segments.
TEST_F(Objects3DTest, CurvesThatAreNotFiniteStayInTheUnitCube)
{
    CCurvesModel model;
    model.x.SetValue(CLambdaCurve([](float) { return kNaN; }));
    model.y.SetValue(CLambdaCurve([](float) { return kInf; }));
    C3DXYZCurves curves(model.x, model.y);
    curves.SetPositionsCount(3);
    const GLFeedback feedback = Record(curves);
    ASSERT_EQ(Count(feedback, Kind::Line), 2u);
    for (const GLFeedbackPrimitive& p : feedback.primitives)
        for (const auto& v : p.vertices)
        {
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
            if (p.kind == Kind::Line)
            {
                EXPECT_NEAR(v.x, 50.0f, 1e-3) << "x at 0";
            }
        }
}

// Black and 1024 positions are already held, so setting them again requests nothing. Colour, count
// and the x curve value each request one redraw, for 3 in all.
TEST_F(Objects3DTest, CurvesRedrawOnAChangeWhileVisible)
{
    CCurvesModel model;
    C3DXYZCurves curves(model.x, model.y);
    Tavro::Tests::CRecordingListener redraws;
    curves.GetRedrawEvent().AddListener(&redraws);
    curves.SetColor(CRGBColor(0, 0, 0));
    curves.SetPositionsCount(1024);
    EXPECT_EQ(redraws.GetCount(), 0) << "values already held";
    curves.SetColor(CRGBColor(1, 0, 0));
    curves.SetPositionsCount(10);
    model.x.SetValue(CLambdaCurve([](float t) { return 1 - t; }));
    EXPECT_EQ(redraws.GetCount(), 3);
    curves.SetVisible(false);
    const int afterHiding = redraws.GetCount();
    model.y.SetValue(CLambdaCurve([](float t) { return 1 - t; }));
    EXPECT_EQ(redraws.GetCount(), afterHiding);
    curves.GetRedrawEvent().DetachListener(&redraws);
}

} // namespace
