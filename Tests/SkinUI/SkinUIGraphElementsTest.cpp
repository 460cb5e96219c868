// The graph, grid and scale elements: what each reads into its drawer, what it publishes, the
// grid's warning, the ruler's natural size, bad counts and rates, and the drawing of a curve
// graph, an XY graph and a curve grid in the skin's window.

#include "SkinUIBuilderFixture.h"

#include "Support/WindowPixels.h"

#include "Tavro/DataModel/Controls/CCurveViewer.h"
#include "Tavro/DataModel/Controls/CParamViewerConfig.h"
#include "Tavro/DataModel/GUIWidgets/CColorScaleGraphics.h"
#include "Tavro/DataModel/GUIWidgets/CCurveGraphics.h"
#include "Tavro/DataModel/GUIWidgets/CGUIColorScaleViewer.h"
#include "Tavro/DataModel/GUIWidgets/CGUICurveGridViewer.h"
#include "Tavro/DataModel/GUIWidgets/CGUICurveViewer.h"
#include "Tavro/DataModel/GUIWidgets/CGUIGrid.h"
#include "Tavro/DataModel/GUIWidgets/CGUIRuler.h"
#include "Tavro/DataModel/GUIWidgets/CGUIRulerGraphics.h"
#include "Tavro/DataModel/GUIWidgets/CGUISurfaceColorMap.h"
#include "Tavro/DataModel/GUIWidgets/CGUISurfaceColorMapDrawer.h"
#include "Tavro/DataModel/GUIWidgets/CGUIXCurveRuler.h"
#include "Tavro/DataModel/GUIWidgets/CGUIYCurveRuler.h"
#include "Tavro/DataModel/GUIWidgets/CGridGraphics.h"
#include "Tavro/DataModel/GUIWidgets/CXYCurvesGraphics.h"
#include "Tavro/DataModel/GUIWidgets/CXYCurvesViewer.h"
#include "Tavro/DataModel/Objects/IConstParamInfo.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace SkinUITest;
using Tavro::Graphics::CRGBColor;
using Tavro::SkinEngine::SkinModelTypes::IConstParamObject;
using Tavro::SkinEngine::SkinModelTypes::IParamObject;
namespace W = Tavro::DataModel::GUIWidgets;

// The skin's text colour in the cases below.
const CRGBColor kText(0x10, 0x20, 0x30);

// Fixture for the graph cases: it wraps a body in a fixed skin and then finds the built widget of
// a given type inside a named container.
class SkinUIGraphs : public SkinUIBuilder
{
protected:
    // A skin holding a curve "c" (y = x), a surface "s", a parameter "p" and the body inside
    // the test container "box".
    bool LoadBody(const std::string& body, const std::string& exposed = "")
    {
        // Every body can refer to the same three objects: curve "c", surface "s", and parameter
        // "p" with range 0..10, whose description is reached as "p.info". The skin's text_color
        // '#102030' equals kText, so a curve graph with no colour of its own is expected to take
        // it.
        std::string skin =
            "<SKIN text_color='#102030'><FORMULA_CURVE id='c' formula='x' x_max='1' y_max='1'/>"
            "<FORMULA_SURFACE id='s' formula='x*y' x_max='1' y_max='1' z_max='1'/><PARAM id='p' min='0' max='10'/>";
        // An empty list adds no EXPOSED_OBJECTS element at all. The published-property cases with
        // "" rely on this to check that nothing is published.
        if (!exposed.empty())
            skin += "<EXPOSED_OBJECTS object_ids='" + exposed + "'/>";
        // The body goes inside the IMAGE with id 'box', which is the container Built searches by
        // default.
        return Load(skin + "<IMAGE id='box'>" + body + "</IMAGE></SKIN>");
    }

    // The first widget of kind W in the test container.
    template <class TWidget>
    TWidget* Built(const char* boxId = "box")
    {
        // A container id that was never built leaves a null widget here, so Built returns null
        // rather than searching.
        Tavro::GUI::ILightWidget* box = m_built[boxId].widget;
        if (box == nullptr)
            return nullptr;
        // The iterator is held by unique_ptr so it is released on every path out of the function,
        // including the early return from inside the loop.
        std::unique_ptr<Tavro::Containers::TI2WaysIterator<Tavro::GUI::ILightWidget>> it(box->CreateChildrenIterator());
        for (it->First(); !it->IsDone(); it->Next())
        {
            // The first child whose dynamic type is TWidget wins. Children of other types are
            // skipped, and later children of the same type are never reached.
            if (auto* widget = dynamic_cast<TWidget*>(it->Current()))
                return widget;
        }
        return nullptr;
    }

public:
    // Entries(1) holds the warnings and Entries(0) the errors, as the tests below read them.
    std::vector<std::string> Warnings() const { return Entries(1); }
};

// Only the red, green and blue components are compared.
bool SameColor(const CRGBColor& a, const CRGBColor& b)
{
    return a.R == b.R && a.G == b.G && a.B == b.B;
}

// ---- what each element reads -------------------------------------------------------------------

struct SReadCase
{
    const char* name;
    const char* body;
    // The check gets the base fixture. Fixture() casts it back to GraphElementReads to reach Get.
    std::function<void(SkinUIGraphs&)> check;
};

// Lets gtest print a failing case by its name instead of by the raw bytes of the struct.
void PrintTo(const SReadCase& c, std::ostream* out)
{
    *out << c.name;
}

class GraphElementReads : public SkinUIGraphs, public ::testing::WithParamInterface<SReadCase>
{
public:
    // Get throws instead of returning null. A missing widget inside a check lambda then becomes
    // one reported failure, and no null reference is ever formed.
    template <class TWidget>
    TWidget& Get()
    {
        TWidget* widget = Built<TWidget>();
        if (widget == nullptr)
            throw std::runtime_error("widget not built");
        return *widget;
    }
};

TEST_P(GraphElementReads, TheDrawerTakesTheAttributesOrTheirDefaults)
{
    // On a failed load the errors are printed with the case name.
    ASSERT_TRUE(LoadBody(GetParam().body)) << GetParam().name << ::testing::PrintToString(Entries(0));
    // Every read case must load without errors. Warnings are checked only where a case asks for
    // them.
    EXPECT_TRUE(Entries(0).empty()) << GetParam().name;
    // The catch turns an exception from Get into a failure labelled with the case, so the
    // remaining cases still run.
    try
    {
        GetParam().check(*this);
    }
    catch (const std::exception& e)
    {
        ADD_FAILURE() << GetParam().name << ": " << e.what();
    }
}

// The static_cast holds only because each check is called from the GraphElementReads test with
// *this.
GraphElementReads& Fixture(SkinUIGraphs& fixture)
{
    return static_cast<GraphElementReads&>(fixture);
}

// Each case pairs one element with what its drawer or viewer is expected to hold after parsing.
const SReadCase kReadCases[] = {
    {"curve graph defaults", "<CURVE_GRAPH curve_id='c'/>",
     [](SkinUIGraphs& f) {
         // Without attributes the drawer takes the skin's text colour, style codes 0,
         // anti-aliasing on and sample rate 1. The widget is also expected not to react to the
         // mouse.
         auto& d = Fixture(f).Get<W::CGUICurveViewer>().GetCurveGraphics();
         EXPECT_TRUE(SameColor(kText, d.GetColor()));
         EXPECT_EQ(0, d.GetPenStyle());
         EXPECT_EQ(0, d.GetGraphStyle());
         EXPECT_TRUE(d.IsAntiAliased());
         EXPECT_FLOAT_EQ(1.0f, d.GetSampleRate());
         EXPECT_FALSE(Fixture(f).Get<W::CGUICurveViewer>().IsMouseSensitive());
     }},
    {"curve graph attributes",
     "<CURVE_GRAPH curve_id='c' color='#FF8001' pen_style='dash_dot' graph_style='bargraph' anti_alias='false' "
     "sample_rate='0.25'/>",
     [](SkinUIGraphs& f) {
         auto& d = Fixture(f).Get<W::CGUICurveViewer>().GetCurveGraphics();
         EXPECT_TRUE(SameColor(CRGBColor(0xFF, 0x80, 0x01), d.GetColor()));
         // The test expects these numeric codes for 'dash_dot' and 'bargraph'.
         EXPECT_EQ(3, d.GetPenStyle());
         EXPECT_EQ(1, d.GetGraphStyle());
         EXPECT_FALSE(d.IsAntiAliased());
         EXPECT_FLOAT_EQ(0.25f, d.GetSampleRate());
     }},
    {"'curve' on a curve graph is a line", "<CURVE_GRAPH curve_id='c' graph_style='curve'/>",
     [](SkinUIGraphs& f) { EXPECT_EQ(0, Fixture(f).Get<W::CGUICurveViewer>().GetCurveGraphics().GetGraphStyle()); }},
    {"sample rate 0 samples at 1", "<CURVE_GRAPH curve_id='c' sample_rate='0'/>",
     [](SkinUIGraphs& f) {
         // A sample rate of 0, a negative one and NaN are each expected to fall back to 1 rather
         // than be stored.
         EXPECT_FLOAT_EQ(1.0f, Fixture(f).Get<W::CGUICurveViewer>().GetCurveGraphics().GetSampleRate());
     }},
    {"negative sample rate samples at 1", "<CURVE_GRAPH curve_id='c' sample_rate='-3'/>",
     [](SkinUIGraphs& f) {
         EXPECT_FLOAT_EQ(1.0f, Fixture(f).Get<W::CGUICurveViewer>().GetCurveGraphics().GetSampleRate());
     }},
    {"nan sample rate samples at 1", "<CURVE_GRAPH curve_id='c' sample_rate='nan'/>",
     [](SkinUIGraphs& f) {
         EXPECT_FLOAT_EQ(1.0f, Fixture(f).Get<W::CGUICurveViewer>().GetCurveGraphics().GetSampleRate());
     }},
    {"curve graph orientation", "<CURVE_GRAPH curve_id='c' orientation='vertical' x_zoom='0.5'/>",
     [](SkinUIGraphs& f) {
         auto& viewer = Fixture(f).Get<W::CGUICurveViewer>().GetViewer();
         EXPECT_TRUE(viewer.IsVertical());
         // The x_zoom of 0.5 is expected to leave the zoom at 1, so a zoom under 1 does not take
         // effect.
         EXPECT_FLOAT_EQ(1.0f, viewer.GetXConfig().GetZoom());
     }},
    {"XY graph defaults", "<XY_CURVES_GRAPH x_curve_id='c' y_curve_id='c'/>",
     [](SkinUIGraphs& f) {
         auto& d = Fixture(f).Get<W::CXYCurvesViewer>().GetCurvesGraphics();
         // The defaults are 1024 positions, dots and anti-aliasing on.
         EXPECT_EQ(1024, d.GetPositionsCount());
         EXPECT_EQ(W::CXYCurvesGraphics::eDots, d.GetGraphStyle());
         EXPECT_TRUE(d.IsAntiAliased());
     }},
    {"XY graph 'curve' draws a line", "<XY_CURVES_GRAPH x_curve_id='c' y_curve_id='c' graph_style='curve'/>",
     [](SkinUIGraphs& f) {
         EXPECT_EQ(W::CXYCurvesGraphics::eCurve,
                   Fixture(f).Get<W::CXYCurvesViewer>().GetCurvesGraphics().GetGraphStyle());
     }},
    {"XY graph 'bargraph' draws dots", "<XY_CURVES_GRAPH x_curve_id='c' y_curve_id='c' graph_style='bargraph'/>",
     [](SkinUIGraphs& f) {
         // 'bargraph' is not an XY style and is expected to fall back to dots.
         EXPECT_EQ(W::CXYCurvesGraphics::eDots,
                   Fixture(f).Get<W::CXYCurvesViewer>().GetCurvesGraphics().GetGraphStyle());
     }},
    {"XY graph huge count is bounded", "<XY_CURVES_GRAPH x_curve_id='c' y_curve_id='c' positions_count='2000000000'/>",
     [](SkinUIGraphs& f) {
         // A count of 2e9 is expected to be bounded to 65536.
         EXPECT_EQ(65536, Fixture(f).Get<W::CXYCurvesViewer>().GetCurvesGraphics().GetPositionsCount());
     }},
    {"XY graph negative count is 0", "<XY_CURVES_GRAPH x_curve_id='c' y_curve_id='c' positions_count='-7'/>",
     [](SkinUIGraphs& f) {
         // A negative count becomes 0, while a NaN count (next case) keeps the default 1024.
         EXPECT_EQ(0, Fixture(f).Get<W::CXYCurvesViewer>().GetCurvesGraphics().GetPositionsCount());
     }},
    {"XY graph nan count is the default", "<XY_CURVES_GRAPH x_curve_id='c' y_curve_id='c' positions_count='nan'/>",
     [](SkinUIGraphs& f) {
         EXPECT_EQ(1024, Fixture(f).Get<W::CXYCurvesViewer>().GetCurvesGraphics().GetPositionsCount());
     }},
    {"XY graph's viewers read their own prefixes, the orientation is shared",
     "<XY_CURVES_GRAPH x_curve_id='c' y_curve_id='c' x_curve.x_zoom='3' y_curve.y_zoom='2' orientation='vertical'/>",
     [](SkinUIGraphs& f) {
         auto& graph = Fixture(f).Get<W::CXYCurvesViewer>();
         // 'x_curve.' attributes reach only the x viewer and 'y_curve.' attributes only the y
         // viewer, so the x viewer's y zoom stays 1. The unprefixed orientation applies to both
         // viewers.
         EXPECT_FLOAT_EQ(3.0f, graph.GetXViewer().GetXConfig().GetZoom());
         EXPECT_FLOAT_EQ(1.0f, graph.GetXViewer().GetYConfig().GetZoom());
         EXPECT_FLOAT_EQ(2.0f, graph.GetYViewer().GetYConfig().GetZoom());
         EXPECT_TRUE(graph.GetXViewer().IsVertical());
         EXPECT_TRUE(graph.GetYViewer().IsVertical());
     }},
    {"colour map", "<SURFACE_COLORMAP_2DPLOT surface_id='s' anti_alias='false' z_zoom='2'/>",
     [](SkinUIGraphs& f) {
         auto& map = Fixture(f).Get<W::CGUISurfaceColorMap>();
         EXPECT_FALSE(map.GetDrawer().GetAntiAlias());
         // z_zoom is read into the viewer's z configuration.
         EXPECT_FLOAT_EQ(2.0f, map.GetViewer().GetZConfig().GetZoom());
     }},
    {"curve grid", "<CURVE_GRID curve_id='c' x_subdiv_count='3' y_subdiv_count='2000000000'/>",
     [](SkinUIGraphs& f) {
         auto& d = Fixture(f).Get<W::CGUICurveGridViewer>().GetGridGraphics();
         EXPECT_EQ(3, d.GetXSubdivCount());
         // The x count of 3 is kept as given, while the y count of 2e9 is bounded to 1000. Both
         // grid directions are shown on a curve grid.
         EXPECT_EQ(1000, d.GetYSubdivCount()) << "bounded";
         EXPECT_TRUE(d.IsXGridVisible());
         EXPECT_TRUE(d.IsYGridVisible());
     }},
    {"grid with the y axis only", "<GRID y_param_info_id='p.info'/>",
     [](SkinUIGraphs& f) {
         auto& d = Fixture(f).Get<W::CGUIGrid>().GetGridGraphics();
         // With only a y description, the x grid is hidden and, unlike a bare GRID, no warning is
         // given.
         EXPECT_FALSE(d.IsXGridVisible());
         EXPECT_TRUE(d.IsYGridVisible());
         EXPECT_TRUE(f.Warnings().empty());
     }},
    {"curve x scale", "<CURVE_XSCALE curve_id='c' h_margin='5' v_margin='9' text_h_align='center'/>",
     [](SkinUIGraphs& f) {
         auto& d = Fixture(f).Get<W::CGUIXCurveRuler>().GetRulerGraphics();
         // An x scale is horizontal (code 0) and takes its margin from h_margin, 5, not v_margin.
         // text_h_align='center' centres its labels.
         EXPECT_EQ(0, d.GetOrientation());
         EXPECT_EQ(5, d.GetMargin());
         EXPECT_TRUE(d.IsTextCentered());
     }},
    {"curve y scale", "<CURVE_YSCALE curve_id='c' h_margin='5' v_margin='9'/>",
     [](SkinUIGraphs& f) {
         auto& d = Fixture(f).Get<W::CGUIYCurveRuler>().GetRulerGraphics();
         // A y scale is vertical (code 1) and takes v_margin, 9.
         EXPECT_EQ(1, d.GetOrientation());
         EXPECT_EQ(9, d.GetMargin());
         EXPECT_FALSE(d.IsTextCentered()) << "labels are not centred unless asked";
     }},
    {"vertical ruler takes 'margin' and ignores 'h_margin'",
     "<RULER param_info_id='p.info' orientation='vertical' margin='4' h_margin='7' text_v_align='center'/>",
     [](SkinUIGraphs& f) {
         auto& d = Fixture(f).Get<W::CGUIRuler>().GetRulerGraphics();
         // For a vertical ruler, margin (4) wins over h_margin (7), and text_v_align='center'
         // centres the labels.
         EXPECT_EQ(1, d.GetOrientation());
         EXPECT_EQ(4, d.GetMargin());
         EXPECT_TRUE(d.IsTextCentered());
     }},
    {"horizontal ruler's own margin", "<RULER param_info_id='p.info' margin='4' h_margin='7' text_v_align='center'/>",
     [](SkinUIGraphs& f) {
         auto& d = Fixture(f).Get<W::CGUIRuler>().GetRulerGraphics();
         // For a horizontal ruler, h_margin (7) wins over margin (4), and text_v_align does not
         // centre the labels.
         EXPECT_EQ(0, d.GetOrientation());
         EXPECT_EQ(7, d.GetMargin());
         EXPECT_FALSE(d.IsTextCentered());
     }},
    {"horizontal colour scale", "<COLOR_SCALE param_info_id='p.info' orientation='horizontal'/>",
     [](SkinUIGraphs& f) { EXPECT_EQ(0, Fixture(f).Get<W::CGUIColorScaleViewer>().GetDrawer().GetOrientation()); }},
    {"vertical colour scale", "<COLOR_SCALE param_info_id='p.info' orientation='vertical' positions_count='-1'/>",
     [](SkinUIGraphs& f) {
         auto& scale = Fixture(f).Get<W::CGUIColorScaleViewer>();
         // A negative positions_count does not stop the load. The scale's configuration is bound
         // to p's description, whose max is 10.
         EXPECT_EQ(1, scale.GetDrawer().GetOrientation());
         EXPECT_FLOAT_EQ(10.0f, scale.GetConfig().GetParamInfo().GetMaxValue()) << "bound to p";
     }},
};

INSTANTIATE_TEST_SUITE_P(Elements, GraphElementReads, ::testing::ValuesIn(kReadCases));

// ---- sizes, bindings and warnings ----------------------------------------------------------------

TEST_F(SkinUIGraphs, GridWithoutAnyDescriptionWarnsOnceAndStillLoads)
{
    // A GRID with neither description gives exactly one warning, no error, a built widget and both
    // grid directions hidden.
    ASSERT_TRUE(LoadBody("<GRID/>"));
    EXPECT_EQ(std::vector<std::string>{"GRID, not connected to any parameter information (x or y)"}, Entries(1));
    EXPECT_TRUE(Entries(0).empty());
    ASSERT_NE(nullptr, Built<W::CGUIGrid>());
    EXPECT_FALSE(Built<W::CGUIGrid>()->GetGridGraphics().IsXGridVisible());
    EXPECT_FALSE(Built<W::CGUIGrid>()->GetGridGraphics().IsYGridVisible());
}

TEST_F(SkinUIGraphs, AMissingIdentifierWarnsAndKeepsThePlaceholder)
{
    // Each missing identifier gives one warning, in element order. Each widget is still built, on
    // a placeholder, and the load still succeeds.
    ASSERT_TRUE(LoadBody("<CURVE_GRAPH/><RULER/>"));
    EXPECT_EQ((std::vector<std::string>{"CURVE_GRAPH, missing 'curve_id'", "RULER, missing 'param_info_id'"}),
              Entries(1));
    ASSERT_NE(nullptr, Built<W::CGUICurveViewer>());
    ASSERT_NE(nullptr, Built<W::CGUIRuler>());
}

TEST_F(SkinUIGraphs, AnUnknownIdentifierFailsTheLinkWithTheConnectionsMessage)
{
    // An identifier that names no object fails the load. The first error must name it, yet the
    // widget is still built.
    EXPECT_FALSE(LoadBody("<CURVE_GRAPH curve_id='nosuch'/>"));
    const std::vector<std::string> errors = Entries(0);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(std::string::npos, errors[0].find("nosuch")) << errors[0];
    EXPECT_NE(nullptr, Built<W::CGUICurveViewer>()) << "built on the placeholder";
}

TEST_F(SkinUIGraphs, GraphSizesAreTheGivenOnesOrZero)
{
    // Width 30 is kept and the negative height becomes 0. The colour scale follows as a second
    // child, and Built returns the curve viewer as the first child of its type.
    ASSERT_TRUE(LoadBody("<CURVE_GRAPH curve_id='c' width='30' height='-5'/><COLOR_SCALE param_info_id='p.info'/>"));
    const Tavro::Core::C2DSize size = Built<W::CGUICurveViewer>()->GetCurveGraphics().GetSize();
    EXPECT_EQ(30, size.cx);
    EXPECT_EQ(0, size.cy);
}

TEST_F(SkinUIGraphs, TheRulerTakesItsNaturalSizeForADimensionNotGiven)
{
    // Three containers hold three rulers. "box" is Built's default id, and the third ruler gives
    // both dimensions.
    ASSERT_TRUE(Load("<SKIN><PARAM id='p' max='10'/><IMAGE id='box'><RULER param_info_id='p.info' font_size='14'/>"
                     "</IMAGE><IMAGE id='large'><RULER param_info_id='p.info' font_size='28'/></IMAGE>"
                     "<IMAGE id='given'><RULER param_info_id='p.info' width='50' height='9'/></IMAGE></SKIN>"));
    W::CGUIRuler* small = Built<W::CGUIRuler>("box");
    W::CGUIRuler* large = Built<W::CGUIRuler>("large");
    W::CGUIRuler* given = Built<W::CGUIRuler>("given");
    ASSERT_TRUE(small != nullptr && large != nullptr && given != nullptr);
    // The natural height is that of a label in the ruler's font; the natural width is none.
    const int height = small->GetRulerGraphics().GetSize().cy;
    // Only the height is natural, so it must be positive for a 14-point font.
    EXPECT_GT(height, 0);
    EXPECT_GT(large->GetRulerGraphics().GetSize().cy, height) << "a larger font gives a taller ruler";
    // Dimensions that are given are kept exactly, even below the natural height.
    EXPECT_EQ(50, given->GetRulerGraphics().GetSize().cx);
    EXPECT_EQ(9, given->GetRulerGraphics().GetSize().cy);
}

// ---- published properties ----------------------------------------------------------------------

TEST_F(SkinUIGraphs, ExtraPixelsFollowTheZoomAndTheSize)
{
    // Width 200 at x_zoom 3 gives 200 × (3 − 1) = 400 extra pixels. Height 50 at y zoom 1 gives 0.
    // After y_zoom is set to 2, the y extra becomes 50 × (2 − 1) = 50.
    ASSERT_TRUE(LoadBody("<CURVE_GRAPH id='g' curve_id='c' width='200' height='50' x_zoom='3'/>",
                         "g.x_extra_pixels;g.y_extra_pixels;g.y_zoom"));
    EXPECT_FLOAT_EQ(400.0f, Value("g.x_extra_pixels"));
    EXPECT_FLOAT_EQ(0.0f, Value("g.y_extra_pixels"));
    // The extra pixels are published only as a constant object, so looking them up as IParamObject
    // gives null.
    EXPECT_EQ(nullptr, Find<IParamObject>("g.x_extra_pixels")) << "read-only";
    const auto& info = Find<IConstParamObject>("g.x_extra_pixels")->GetInfo();
    EXPECT_FLOAT_EQ(0.0f, info.GetMinValue());
    // 2147483648 is 2^31 stored as a float.
    EXPECT_FLOAT_EQ(2147483648.0f, info.GetMaxValue());
    Find<IParamObject>("g.y_zoom")->SetValue(2.0f);
    EXPECT_FLOAT_EQ(50.0f, Value("g.y_extra_pixels"));
}

TEST_F(SkinUIGraphs, AHugeZoomGivesAHugeFiniteExtraWidth)
{
    // With x_max_zoom above x_zoom, the expected extra width is about 200 × (1e9 − 1) ≈ 2e11. That
    // is past the int range, and the test expects it as a finite float above 2147483647.
    ASSERT_TRUE(LoadBody("<CURVE_GRID id='g' curve_id='c' width='200' height='50' x_zoom='1e9' x_max_zoom='1e30'/>",
                         "g.x_extra_pixels"));
    const float extra = Value("g.x_extra_pixels");
    EXPECT_TRUE(std::isfinite(extra));
    EXPECT_GT(extra, 2147483647.0f);
}

struct SPublishedCase
{
    const char* body;
    const char* exposed;
    // The names from kAll that the element is expected to publish. Every other name in kAll must
    // stay absent.
    std::vector<const char*> published;
};

void PrintTo(const SPublishedCase& c, std::ostream* out)
{
    *out << c.body;
}

class GraphPublishedProperties : public SkinUIGraphs, public ::testing::WithParamInterface<SPublishedCase>
{
};

TEST_P(GraphPublishedProperties, EachElementPublishesItsPropertiesOnlyWhenReferredTo)
{
    ASSERT_TRUE(LoadBody(GetParam().body, GetParam().exposed));
    // Each of the five names is checked both ways: it is present exactly when listed.
    for (const char* suffix : {".x_extra_pixels", ".y_extra_pixels", ".anti_alias", ".graph_style", ".positions_count"})
    {
        const std::string name = std::string("g") + suffix;
        bool expected = false;
        for (const char* published : GetParam().published)
            expected = expected || name == published;
        EXPECT_EQ(expected, Find<IConstParamObject>(name.c_str()) != nullptr) << GetParam().body << " " << name;
    }
}

// Declared before the instantiation below in the same file, so it is constructed before the cases
// take its c_str().
const std::string kAll = "g.x_extra_pixels;g.y_extra_pixels;g.anti_alias;g.graph_style;g.positions_count";

// A ruler and a colour scale publish only positions_count, and an x scale publishes none of the
// five. An empty exposure list, or an element without an id, publishes nothing.
INSTANTIATE_TEST_SUITE_P(
    Elements, GraphPublishedProperties,
    ::testing::Values(
        SPublishedCase{"<CURVE_GRAPH id='g' curve_id='c'/>",
                       kAll.c_str(),
                       {"g.x_extra_pixels", "g.y_extra_pixels", "g.anti_alias"}},
        SPublishedCase{"<XY_CURVES_GRAPH id='g' x_curve_id='c' y_curve_id='c'/>",
                       kAll.c_str(),
                       {"g.x_extra_pixels", "g.y_extra_pixels", "g.anti_alias", "g.graph_style", "g.positions_count"}},
        SPublishedCase{
            "<SURFACE_COLORMAP_2DPLOT id='g' surface_id='s'/>", kAll.c_str(), {"g.x_extra_pixels", "g.y_extra_pixels"}},
        SPublishedCase{"<CURVE_GRID id='g' curve_id='c'/>", kAll.c_str(), {"g.x_extra_pixels", "g.y_extra_pixels"}},
        SPublishedCase{
            "<GRID id='g' x_param_info_id='p.info'/>", kAll.c_str(), {"g.x_extra_pixels", "g.y_extra_pixels"}},
        // The configuration of a ruler and of a colour scale has no prefix.
        SPublishedCase{"<RULER id='g' param_info_id='p.info'/>", kAll.c_str(), {"g.positions_count"}},
        SPublishedCase{"<COLOR_SCALE id='g' param_info_id='p.info'/>", kAll.c_str(), {"g.positions_count"}},
        SPublishedCase{"<CURVE_XSCALE id='g' curve_id='c'/>", kAll.c_str(), {}},
        SPublishedCase{"<CURVE_GRAPH id='g' curve_id='c'/>", "", {}},
        SPublishedCase{"<CURVE_GRAPH curve_id='c'/>", kAll.c_str(), {}}));

TEST_F(SkinUIGraphs, TheXYGraphPropertiesReachTheDrawerUnchanged)
{
    // Exposing 'g.x_curve.orientation' checks that the x viewer's own properties are reachable
    // under the 'x_curve.' prefix.
    ASSERT_TRUE(LoadBody("<XY_CURVES_GRAPH id='g' x_curve_id='c' y_curve_id='c'/>",
                         "g.anti_alias;g.graph_style;g.positions_count;g.x_curve.orientation"));
    W::CXYCurvesGraphics& drawer = Built<W::CXYCurvesViewer>()->GetCurvesGraphics();
    EXPECT_FLOAT_EQ(1024.0f, Value("g.positions_count"));
    // Values set through the published objects reach the drawer directly. Here 5000 is kept,
    // graph_style 1 is eCurve, and anti_alias 0 turns anti-aliasing off.
    Find<IParamObject>("g.positions_count")->SetValue(5000.0f);
    EXPECT_EQ(5000, drawer.GetPositionsCount());
    // The default graph style, dots, reads as 0.
    EXPECT_FLOAT_EQ(0.0f, Value("g.graph_style"));
    Find<IParamObject>("g.graph_style")->SetValue(1.0f);
    EXPECT_EQ(W::CXYCurvesGraphics::eCurve, drawer.GetGraphStyle());
    Find<IParamObject>("g.anti_alias")->SetValue(0.0f);
    EXPECT_FALSE(drawer.IsAntiAliased());
    EXPECT_NE(nullptr, Find<IParamObject>("g.x_curve.orientation"));

    const auto& style = Find<IConstParamObject>("g.graph_style")->GetInfo();
    EXPECT_EQ(1, style.GetType());
    EXPECT_FLOAT_EQ(1.0f, style.GetMaxValue());
    const auto& count = Find<IConstParamObject>("g.positions_count")->GetInfo();
    // The published count's maximum is 2^31, above the 65536 bound the parse applies.
    EXPECT_FLOAT_EQ(2147483648.0f, count.GetMaxValue());
}

TEST_F(SkinUIGraphs, ARefusedRegistrationFailsTheParseAndStillInsertsTheWidget)
{
    // Both widgets share the id 'g', so publishing 'g.x_extra_pixels' is refused for one of them.
    // The load fails, yet the curve grid is still inserted.
    EXPECT_FALSE(LoadBody("<CURVE_GRAPH id='g' curve_id='c'/><CURVE_GRID id='g' curve_id='c'/>", "g.x_extra_pixels"));
    EXPECT_NE(nullptr, Built<W::CGUICurveGridViewer>());
}

// ---- drawing ------------------------------------------------------------------------------------

// The rows of column x (within 0..height) whose pixel is pure red.
std::vector<int> RedRows(id window, int x, int height)
{
    std::vector<int> rows;
    for (int y = 0; y < height; ++y)
    {
        const Tavro::Test::WindowPixel p =
            Tavro::Test::WindowPixelAt(window, static_cast<size_t>(x), static_cast<size_t>(y));
        if (p.red == 255 && p.green == 0 && p.blue == 0)
            rows.push_back(y);
    }
    return rows;
}

struct SDrawCase
{
    const char* name;
    const char* element;
};

void PrintTo(const SDrawCase& c, std::ostream* out)
{
    *out << c.name;
}

class GraphDrawing : public SkinUIGraphs, public ::testing::WithParamInterface<SDrawCase>
{
};

// Each graph of a curve that rises from the bottom-left to the top-right corner of 21 x 21
// pixels, aliased, in red on black: a pixel of the curve on the diagonal of every column,
// nothing anywhere else.
TEST_P(GraphDrawing, TheCurveIsDrawnOnItsDiagonalAndNowhereElse)
{
    // A 21 × 21 black skin holds the one graph in a ROW. The curve y = x runs over 0..1 on both
    // axes.
    const std::string skin = std::string("<SKIN width='21' height='21' background_color='#000000'>"
                                         "<FORMULA_CURVE id='c' formula='x' x_max='1' y_max='1'/><ROW>") +
                             GetParam().element + "</ROW></SKIN>";
    ASSERT_TRUE(Load(skin)) << GetParam().name;
    // Forces the window to draw before its pixels are read.
    Send<void>(NativeWindow(), GUITest::S("displayIfNeeded"));
    int drawn = 0;
    for (int x = 0; x < 21; ++x)
    {
        // Forty rows are scanned, past the 21-pixel height, so red outside the graph is also
        // caught.
        const std::vector<int> rows = RedRows(NativeWindow(), x, 40);
        for (int row : rows)
            EXPECT_NEAR(20 - x, row, 1) << GetParam().name << " column " << x;
        drawn += rows.empty() ? 0 : 1;
    }
    // At least 15 of the 21 columns must show red, which allows for columns the rasterised line
    // skips.
    EXPECT_GE(drawn, 15) << GetParam().name;
    // Columns 21 to 39 lie right of the graph and must hold no red.
    for (int x = 21; x < 40; ++x)
        EXPECT_TRUE(RedRows(NativeWindow(), x, 40).empty()) << GetParam().name << " column " << x;
}

INSTANTIATE_TEST_SUITE_P(
    Graphs, GraphDrawing,
    ::testing::Values(
        SDrawCase{"curve graph",
                  "<CURVE_GRAPH curve_id='c' color='#FF0000' anti_alias='false' width='21' height='21'/>"},
        SDrawCase{"XY graph", "<XY_CURVES_GRAPH x_curve_id='c' y_curve_id='c' color='#FF0000' anti_alias='false' "
                              "graph_style='curve' width='21' height='21'/>"}),
    [](const ::testing::TestParamInfo<SDrawCase>& info) {
        // Only the first space is replaced with '_', giving "curve_graph" and "XY_graph".
        return std::string(info.param.name).replace(std::string(info.param.name).find(' '), 1, "_");
    });

// A curve grid over an x axis of 5 positions: vertical red lines at the five positions of a
// 21-pixel-wide drawer, nothing between them.
TEST_F(SkinUIGraphs, ACurveGridDrawsItsLinesOnThePositions)
{
    // origin_color is also red, so the origin line counts like the others. Five positions across
    // 21 pixels fall at 20 × i / 4, that is 0, 5, 10, 15 and 20.
    ASSERT_TRUE(Load("<SKIN width='21' height='21' background_color='#000000'><FORMULA_CURVE id='c' formula='x' "
                     "x_max='1' y_max='1'/>"
                     "<ROW><CURVE_GRID curve_id='c' color='#FF0000' origin_color='#FF0000' x_positions_count='5' "
                     "y_positions_count='1' width='21' height='21'/></ROW></SKIN>"));
    Send<void>(NativeWindow(), GUITest::S("displayIfNeeded"));
    std::vector<int> columns;
    for (int x = 0; x < 40; ++x)
    {
        // A column counts as a grid line only with at least 20 red rows, so a single red pixel
        // from a horizontal line does not count.
        if (RedRows(NativeWindow(), x, 40).size() >= 20)
            columns.push_back(x);
    }
    EXPECT_EQ((std::vector<int>{0, 5, 10, 15, 20}), columns);
}

} // namespace
