// The 3-D view elements: nesting errors, the view's transform and ratio properties, the
// OpenGL strings, the reset after a drag bracketed by one capture of the skin, the objects'
// attributes and properties, and one view drawn against its golden picture.

#include "SkinUIBuilderFixture.h"

#include "Support/FunctionCommand.h"
#include "Support/GoldenImage.h"

#include "Platform/AppKit/NSEvent.h"
#include "Platform/Headless/EventInjection.h"
#include "Platform/Headless/WindowServer.h"
#include "Platform/OpenGL/OpenGL.h"
#include "Tavro/Core/ICommand.h"
#include "Tavro/DataModel/Objects/IParamValueToText.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace SkinUITest;
using Tavro::SkinEngine::SkinModelTypes::IConstParamObject;
using Tavro::SkinEngine::SkinModelTypes::IConstStringObject;
using Tavro::SkinEngine::SkinModelTypes::IParamObject;
using Tavro::Testing::CFunctionCommand;

// Model objects the 3-D elements bind to.
const char* const kObjects = "<FORMULA_CURVE id='c' formula='x' x_max='1' y_max='1'/>"
                             "<FORMULA_SURFACE id='s' formula='x*y' x_max='1' y_max='1' z_max='1'/>"
                             "<PARAM id='p' max='1'/>";

class SkinUI3D : public SkinUIBuilder
{
protected:
    void TearDown() override
    {
        // Resets the pixel-format refusal count before the base teardown, so a test that refuses
        // formats does not leak that into later tests.
        Platform::OpenGL::RefuseNextPixelFormatsForTesting(0);
        SkinUIBuilder::TearDown();
    }

    // Puts the body inside a 100×80 SKIN after the kObjects definitions, so bodies can bind to c,
    // s and p. EXPOSED_OBJECTS is added only when an exposure list is given.
    bool LoadSkin(const std::string& body, const std::string& exposed = "")
    {
        std::string skin = std::string("<SKIN width='100' height='80'>") + kObjects;
        if (!exposed.empty())
            skin += "<EXPOSED_OBJECTS object_ids='" + exposed + "'/>";
        return Load(skin + body + "</SKIN>");
    }

    // Sends displayIfNeeded to the native window so the skin draws now. The OpenGL strings and the
    // golden image depend on this.
    void Display() { Send<void>(NativeWindow(), GUITest::S("displayIfNeeded")); }
    // A mouse event at (x, y) of the skin (row 0 the top), delivered at once.
    void Mouse(NSUInteger type, double x, double y)
    {
        // The injected point counts y from the bottom, so skin y is flipped: y = 40 becomes 300 -
        // 1 - 40 = 259.
        Platform::Headless::InjectMouse(NativeWindow(), CGPoint{x, 300 - 1 - y}, type, 1, 0,
                                        Platform::Headless::Delivery::Now);
    }

    // Returns "(null)" when the object is missing or its value is null, so the string comparisons
    // still run and can tell a null value from an empty one. A missing object also fails the
    // EXPECT_NE.
    std::string Text(const char* name)
    {
        IConstStringObject* object = Find<IConstStringObject>(name);
        EXPECT_NE(nullptr, object) << name;
        const char* text = object != nullptr ? object->GetValue() : nullptr;
        return text != nullptr ? text : "(null)";
    }
};

// The six transform ids joined with ';', the separator that object_ids uses.
const std::string kTransform = "v.transform.rx;v.transform.ry;v.transform.rz;v.transform.tx;v.transform.ty;"
                               "v.transform.tz";

// ---- nesting -----------------------------------------------------------------------------------

struct SNestingCase
{
    const char* name;
    const char* body;
    // A null error means the load must succeed and log no errors.
    const char* error;
};

// Lets gtest print the case's name instead of the raw struct.
void PrintTo(const SNestingCase& c, std::ostream* out)
{
    *out << c.name;
}

class View3DNesting : public SkinUI3D, public ::testing::WithParamInterface<SNestingCase>
{
};

TEST_P(View3DNesting, MisplacedElementsFailTheLoadWithTheirError)
{
    const SNestingCase& c = GetParam();
    const bool loaded = LoadSkin(c.body);
    // The messages at level 0, compared with the case's expected error.
    const std::vector<std::string> errors = Entries(0);
    if (c.error == nullptr)
    {
        EXPECT_TRUE(loaded) << c.name << ::testing::PrintToString(errors);
        EXPECT_TRUE(errors.empty()) << c.name;
    }
    else
    {
        EXPECT_FALSE(loaded) << c.name;
        EXPECT_EQ(std::vector<std::string>{c.error}, errors) << c.name;
    }
    // Each close popped what its open pushed, also after an error.
    EXPECT_EQ(nullptr, Handler().GetCurrent3DContainer()) << c.name;
    // The current light container must equal the base state's, showing the view's container was
    // popped.
    EXPECT_EQ(Handler().GetBaseState().lightContainer, Handler().GetCurrentLightContainer()) << c.name;
}

// Only the first case is valid. A ROW between two views does not make the inner one legal, and an
// object after a closed view counts as outside any view.
INSTANTIATE_TEST_SUITE_P(
    Elements, View3DNesting,
    ::testing::Values(
        SNestingCase{"objects nested in a view",
                     "<VIEW_3D width='100' height='80'><COLOR_SURFACE_3D surface_id='s'>"
                     "<GRID_3D x_param_info_id='p.info' y_param_info_id='p.info' z_param_info_id='p.info'/>"
                     "</COLOR_SURFACE_3D><XY_CURVES_3D x_curve_id='c' y_curve_id='c'/></VIEW_3D>",
                     nullptr},
        SNestingCase{"a view in a view", "<VIEW_3D><ROW><VIEW_3D/></ROW></VIEW_3D>",
                     "Cannot instantiate a 3D viewer within another"},
        SNestingCase{"a grid under a row", "<ROW><GRID_3D/></ROW>", "Cannot create 3D Object outside of a 3D Viewer"},
        SNestingCase{"a surface under the skin", "<COLOR_SURFACE_3D surface_id='s'/>",
                     "Cannot create 3D Object outside of a 3D Viewer"},
        SNestingCase{"curves after a closed view", "<VIEW_3D/><XY_CURVES_3D x_curve_id='c' y_curve_id='c'/>",
                     "Cannot create 3D Object outside of a 3D Viewer"}));

// ---- the view's properties ---------------------------------------------------------------------

TEST_F(SkinUI3D, TheTransformStartsAtTheAttributesAndIsPublishedInRange)
{
    // rx and x_ratio are set by attribute; y_ratio is left out of the exposure list on purpose.
    ASSERT_TRUE(LoadSkin("<VIEW_3D id='v' width='100' height='80' transform.rx='90' x_ratio='2'/>",
                         kTransform + ";v.x_ratio;v.z_ratio"));
    // tz has no attribute here, so -2 is its start value, inside the published range of -20 to 0.
    EXPECT_FLOAT_EQ(-2.0f, Value("v.transform.tz"));
    const auto& tz = Find<IConstParamObject>("v.transform.tz")->GetInfo();
    EXPECT_FLOAT_EQ(-20.0f, tz.GetMinValue());
    EXPECT_FLOAT_EQ(0.0f, tz.GetMaxValue());
    // Compared with a tolerance, since the stored rotation need not come back as exactly 90.
    EXPECT_NEAR(90.0f, Value("v.transform.rx"), 1e-3);
    EXPECT_FLOAT_EQ(-180.0f, Find<IConstParamObject>("v.transform.rx")->GetInfo().GetMinValue());
    EXPECT_FLOAT_EQ(10.0f, Find<IConstParamObject>("v.transform.tx")->GetInfo().GetMaxValue());
    // The ratio's range is only descriptive: 2 stays 2.
    EXPECT_FLOAT_EQ(2.0f, Value("v.x_ratio"));
    // The published maximum of 1 does not clamp the value 2 read from the attribute.
    EXPECT_FLOAT_EQ(1.0f, Find<IConstParamObject>("v.x_ratio")->GetInfo().GetMaxValue());
    EXPECT_FLOAT_EQ(1.0f, Value("v.z_ratio"));
    // y_ratio is not in the exposure list, so no object is registered for it.
    EXPECT_EQ(nullptr, Find<IConstParamObject>("v.y_ratio")) << "not referred to";

    int changes = 0;
    // Counts value-changed notifications. It is a stack object, so it must be detached before the
    // test ends.
    CFunctionCommand counter([&changes] { ++changes; });
    IParamObject* rx = Find<IParamObject>("v.transform.rx");
    rx->GetValueChangedEvent().AddListener(&counter);
    rx->SetValue(45.0f);
    EXPECT_NEAR(45.0f, rx->GetValue(), 1e-3);
    // At least one notification is required; more than one is allowed.
    EXPECT_GE(changes, 1);
    rx->GetValueChangedEvent().DetachListener(&counter);
}

// The transform ids are exposed, but without an id the view registers none of them, and pressing
// on it does not capture the skin.
TEST_F(SkinUI3D, AViewWithoutIdPublishesNothingAndIsNoCaptureOfTheSkin)
{
    ASSERT_TRUE(LoadSkin("<VIEW_3D width='100' height='80'/>", kTransform));
    EXPECT_EQ(nullptr, Find<IConstParamObject>("v.transform.tz"));
    EXPECT_EQ(nullptr, Find<IConstStringObject>("v.vendor"));
    Display();
    Mouse(NSEventTypeLeftMouseDown, 50, 40);
    EXPECT_FALSE(m_skin->IsCaptured());
    // Releases the button so no press is left pending for teardown.
    Mouse(NSEventTypeLeftMouseUp, 50, 40);
}

TEST_F(SkinUI3D, TheOpenGLStringsAreEmptyUntilTheViewIsFirstDrawn)
{
    // No exposure list is passed, yet the three strings must exist, since they are registered
    // regardless of exposure.
    ASSERT_TRUE(LoadSkin("<VIEW_3D id='v' width='100' height='80'/>"));
    // Registered whatever the exposure says, read-only.
    EXPECT_EQ("", Text("v.vendor"));
    EXPECT_EQ("", Text("v.renderer"));
    EXPECT_EQ("", Text("v.version"));
    Display();
    // Only after the first draw do vendor, renderer and version hold text.
    EXPECT_NE("", Text("v.vendor"));
    EXPECT_NE("", Text("v.renderer"));
    EXPECT_NE("", Text("v.version"));
}

TEST_F(SkinUI3D, WithoutAPixelFormatTheViewStaysBlankAndTheSkinStillLoads)
{
    // Refusing every pixel format leaves the view without a GL context: after Display the vendor
    // stays empty and the load logs no error. TearDown resets the count.
    Platform::OpenGL::RefuseNextPixelFormatsForTesting(1000);
    ASSERT_TRUE(LoadSkin("<VIEW_3D id='v' width='100' height='80'><GRID_3D x_param_info_id='p.info' "
                         "y_param_info_id='p.info' z_param_info_id='p.info'/></VIEW_3D>"));
    Display();
    EXPECT_EQ("", Text("v.vendor"));
    EXPECT_TRUE(Entries(0).empty());
}

// After a drag, a right press puts the six transform properties back at the attributes'
// values; the drag and the reset are each one capture of the skin.
TEST_F(SkinUI3D, ARightPressResetsTheTransformToTheAttributesInOneCapture)
{
    // Every transform attribute is set to a distinct value so the reset can be checked per axis.
    ASSERT_TRUE(LoadSkin("<VIEW_3D id='v' width='100' height='80' transform.tx='0.5' transform.ty='-0.25' "
                         "transform.tz='-4' transform.rx='10' transform.ry='20' transform.rz='30'/>",
                         kTransform));
    Display();
    int begins = 0;
    int ends = 0;
    // Counters for the skin's capture begin and end events.
    CFunctionCommand begin([&begins] { ++begins; });
    CFunctionCommand end([&ends] { ++ends; });
    m_skin->GetCaptureBeginEvent().AddListener(&begin);
    m_skin->GetCaptureEndEvent().AddListener(&end);

    Mouse(NSEventTypeLeftMouseDown, 50, 40);
    Mouse(NSEventTypeLeftMouseDragged, 70, 30);
    // Press, drag from (50, 40) to (70, 30), release: exactly one begin and one end.
    Mouse(NSEventTypeLeftMouseUp, 70, 30);
    EXPECT_EQ(1, begins);
    EXPECT_EQ(1, ends);
    // The drag must move ry more than one degree away from its attribute value of 20.
    EXPECT_GT(std::fabs(Value("v.transform.ry") - 20.0f), 1.0f) << "the drag turned the view";

    // Counters are zeroed so the reset's capture is counted alone.
    begins = 0;
    ends = 0;
    // The right press and release must again give exactly one begin and one end, and all six
    // values return to the attributes.
    Mouse(NSEventTypeRightMouseDown, 50, 40);
    Mouse(NSEventTypeRightMouseUp, 50, 40);
    EXPECT_EQ(1, begins);
    EXPECT_EQ(1, ends);
    EXPECT_NEAR(0.5f, Value("v.transform.tx"), 1e-4);
    EXPECT_NEAR(-0.25f, Value("v.transform.ty"), 1e-4);
    EXPECT_NEAR(-4.0f, Value("v.transform.tz"), 1e-4);
    EXPECT_NEAR(10.0f, Value("v.transform.rx"), 1e-3);
    EXPECT_NEAR(20.0f, Value("v.transform.ry"), 1e-3);
    EXPECT_NEAR(30.0f, Value("v.transform.rz"), 1e-3);
    // Detached before the stack counters go out of scope.
    m_skin->GetCaptureBeginEvent().DetachListener(&begin);
    m_skin->GetCaptureEndEvent().DetachListener(&end);
}

// ---- the objects -------------------------------------------------------------------------------

TEST_F(SkinUI3D, TheDrawStylePropertyCoversWireframeAndSolidAndReportsPointsAsZero)
{
    ASSERT_TRUE(LoadSkin("<VIEW_3D><COLOR_SURFACE_3D id='a' surface_id='s' draw_style='points'/>"
                         "<COLOR_SURFACE_3D id='b' surface_id='s'/></VIEW_3D>",
                         "a.draw_style;b.draw_style"));
    // "points" reads back as 0 even though the published range is 1 to 2.
    EXPECT_FLOAT_EQ(0.0f, Value("a.draw_style"));
    // With no draw_style attribute the value is 2, the solid style.
    EXPECT_FLOAT_EQ(2.0f, Value("b.draw_style")) << "solid by default";
    const auto& info = Find<IConstParamObject>("a.draw_style")->GetInfo();
    EXPECT_FLOAT_EQ(1.0f, info.GetMinValue());
    EXPECT_FLOAT_EQ(2.0f, info.GetMaxValue());
    EXPECT_EQ(1, info.GetType());
    char* text = nullptr;
    // ToText allocates the text, which the caller frees with delete[].
    info.GetValueToText().ToText(&text, 1.0f);
    EXPECT_STREQ("wireframe", text);
    delete[] text;
    // Writing 1 selects wireframe and reads back unchanged.
    Find<IParamObject>("a.draw_style")->SetValue(1.0f);
    EXPECT_FLOAT_EQ(1.0f, Value("a.draw_style"));
}

TEST_F(SkinUI3D, ObjectsPublishTheirOpacityVisibilityAndCount)
{
    // x sets opacity, visibility and a count far beyond the bound; g's opacity is "nan".
    ASSERT_TRUE(LoadSkin("<VIEW_3D><XY_CURVES_3D id='x' x_curve_id='c' y_curve_id='c' opacity='0.25' visible='false' "
                         "positions_count='2000000000'/><GRID_3D id='g' x_param_info_id='p.info' "
                         "y_param_info_id='p.info' z_param_info_id='p.info' opacity='nan'/></VIEW_3D>",
                         "x.opacity;x.visible;x.positions_count;x.x_curve.orientation;g.opacity;g.visible"));
    EXPECT_FLOAT_EQ(0.25f, Value("x.opacity"));
    EXPECT_FLOAT_EQ(0.0f, Value("x.visible"));
    // The requested 2000000000 is held at 65536.
    EXPECT_FLOAT_EQ(65536.0f, Value("x.positions_count")) << "bounded";
    // A curve's orientation is published under the curve's own prefix, here x_curve.
    EXPECT_NE(nullptr, Find<IParamObject>("x.x_curve.orientation"));
    // A "nan" opacity is read as 1, and an object without visible='false' reports 1.
    EXPECT_FLOAT_EQ(1.0f, Value("g.opacity"));
    EXPECT_FLOAT_EQ(1.0f, Value("g.visible"));
    // A count inside the bound is taken as written.
    Find<IParamObject>("x.positions_count")->SetValue(300.0f);
    EXPECT_FLOAT_EQ(300.0f, Value("x.positions_count"));
}

// ---- drawing -----------------------------------------------------------------------------------

TEST_F(SkinUI3D, ASurfaceWithItsGridMatchesTheGolden)
{
    // A 9×9 color surface with its grid, offset by -0.5 on each axis and seen from a fixed
    // transform, compared with the stored picture.
    ASSERT_TRUE(LoadSkin("<VIEW_3D width='100' height='80' transform.tz='-4' transform.rx='-120' transform.rz='-35'>"
                         "<COLOR_SURFACE_3D surface_id='s' x_positions_count='9' y_positions_count='9' "
                         "low_color='#1428C8' high_color='#FA3C14' x_position='-0.5' y_position='-0.5' "
                         "z_position='-0.5'><GRID_3D x_param_info_id='p.info' y_param_info_id='p.info' "
                         "z_param_info_id='p.info'/></COLOR_SURFACE_3D></VIEW_3D>"));
    Display();
    // The snapshot belongs to the caller, so it is released after the comparison.
    CGImageRef snapshot = Platform::Headless::SnapshotWindow(NativeWindow());
    EXPECT_TRUE(Tavro::Test::MatchesGolden(snapshot, "SkinView3D", Tavro::Test::kOpenGLGolden));
    CGImageRelease(snapshot);
}

} // namespace
