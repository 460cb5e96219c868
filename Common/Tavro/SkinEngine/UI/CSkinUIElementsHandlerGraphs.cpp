// The graph, grid and scale elements of CSkinUIElementsHandler: curve graphs, the XY curves
// graph, the surface colour map, the curve grid and rulers, the free grid, the parameter ruler
// and the colour scale. Each builds a window-less widget on the model's placeholder, queues
// its binding, reads its axis configurations and drawer attributes, publishes a few drawer
// properties and inserts the widget, not mouse sensitive by default.
#include "Tavro/SkinEngine/UI/CSkinUIElementsHandler.h"
#include "Tavro/SkinEngine/UI/SkinElementProperties.h"

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/IMessageLog.h"
#include "Tavro/DataModel/Controls/CCurveViewer.h"
#include "Tavro/DataModel/Controls/CParamViewerConfig.h"
#include "Tavro/DataModel/Controls/CSurfaceViewer.h"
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
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Model/SkinAttributes.h"
#include "Tavro/SkinEngine/UI/ISkinUI.h"

namespace Tavro::SkinEngine {

using Containers::IConstNamedAttributes;
namespace GUIWidgets = DataModel::GUIWidgets;
using namespace SkinElementProperties;

namespace {

// Level passed to Log for the message about a grid that has neither axis connected.
constexpr int kWarning = 1;

// True only when the attribute reads "false", so an absent attribute counts as on. The callers
// negate it to keep anti-aliasing enabled by default.
bool IsOff(const IConstNamedAttributes& attributes, const char* name)
{
    return SkinAttributes::IsAttributeEqual(attributes, name, "false");
}

// Only the exact value "vertical" selects the vertical variant. Any other value, or none, keeps
// the horizontal layout.
bool IsVertical(const IConstNamedAttributes& attributes)
{
    return SkinAttributes::IsAttributeEqual(attributes, "orientation", "vertical");
}

// "sample_rate": a finite positive number, else 1 (a rate of 0 or below samples nothing).
float ReadSampleRate(const IConstNamedAttributes& attributes)
{
    // ReadNumber falls back to 1 when the attribute is absent. A zero, negative or NaN rate fails
    // the comparison below and is also replaced by 1.
    const float rate = ReadNumber(attributes, "sample_rate", 1.0f);
    return rate > 0.0f ? rate : 1.0f;
}

// The curve graphs' shared drawer attributes: colour, pen and anti-aliasing.
template <class TDrawer>
void ReadCurveAppearance(TDrawer& drawer, const IConstNamedAttributes& attributes, const Graphics::CRGBColor& text)
{
    // The colour defaults to the text colour the caller passes in.
    drawer.SetColor(CSkinUIElementsHandler::ReadColor(attributes, "color", text));
    drawer.SetPenStyle(CSkinUIElementsHandler::ReadPenStyle(attributes, "pen_style"));
}

// The label format, colour, margin, label alignment and font of a ruler, with the margin and
// alignment attributes of its orientation.
void ReadRulerAppearance(CSkinUIElementsHandler& handler, GUIWidgets::CGUIRulerGraphics& drawer,
                         const IConstNamedAttributes& attributes, bool vertical, int defaultMargin)
{
    // The label formatter is configured by the model factory from the same attributes.
    handler.GetModelFactory().ReadValueFormat(drawer.GetLabelViewer().GetFormatter(), attributes);
    drawer.SetColor(CSkinUIElementsHandler::ReadColor(
        attributes, "color", CSkinUIElementsHandler::ToRGBColor(handler.GetCurrentTextColor())));
    // The orientation picks the attribute name: "v_margin" for a vertical ruler, "h_margin"
    // otherwise. When it is absent, defaultMargin is used, and ReadCount is given kMaxMargin as
    // the limit.
    drawer.SetMargin(ReadCount(attributes, vertical ? "v_margin" : "h_margin", defaultMargin, kMaxMargin));
    // Labels are centred only when the orientation's alignment attribute reads "center".
    drawer.SetTextCentered(
        SkinAttributes::IsAttributeEqual(attributes, vertical ? "text_v_align" : "text_h_align", "center"));
    drawer.SetFont(handler.GetCurrentFont());
}

// A curve ruler (horizontal for the x axis, vertical for the y axis): its binding, its curve
// viewer and its appearance; the viewer's result.
template <class TRuler>
bool ReadCurveRuler(CSkinUIElementsHandler& handler, TRuler& ruler, const IConstNamedAttributes& attributes,
                    bool vertical)
{
    // Connection and the viewer attributes both use no prefix, because a ruler follows a single
    // curve.
    handler.ConnectCurve(ruler.GetViewer(), attributes, "");
    // The viewer result is taken before the appearance is read, and it is the only result
    // returned, since ReadRulerAppearance reports nothing.
    const bool result = handler.ReadCurveViewerAttributes(ruler.GetViewer(), attributes, "");
    // Curve rulers have no "margin" fallback, so the default margin is 0.
    ReadRulerAppearance(handler, ruler.GetRulerGraphics(), attributes, vertical, 0);
    return result;
}

} // namespace

void CSkinUIElementsHandler::RegisterGraphElements()
{
    // Built once on the first call. Each row pairs a skin element name with the member function
    // that handles it.
    static const std::vector<SElementHandler> elements = {
        {"SURFACE_COLORMAP_2DPLOT", &CSkinUIElementsHandler::OnSurfaceColorMap2DPlot},
        {"CURVE_YSCALE", &CSkinUIElementsHandler::OnCurveYScale},
        {"CURVE_XSCALE", &CSkinUIElementsHandler::OnCurveXScale},
        {"CURVE_GRID", &CSkinUIElementsHandler::OnCurveGrid},
        {"XY_CURVES_GRAPH", &CSkinUIElementsHandler::OnXYCurvesGraph},
        {"CURVE_GRAPH", &CSkinUIElementsHandler::OnCurveGraph},
        {"COLOR_SCALE", &CSkinUIElementsHandler::OnColorScale},
        {"RULER", &CSkinUIElementsHandler::OnRuler},
        {"GRID", &CSkinUIElementsHandler::OnGrid},
    };
    RegisterWidgetElements(elements);
}

// ---- shared steps ------------------------------------------------------------------------------

bool CSkinUIElementsHandler::InsertGraphWidget(GUI::ILightWidget* widget, Graphics::I2DGraphics& drawer,
                                               const IConstNamedAttributes& attributes)
{
    // A negative dimension stands for one the skin did not give: the drawer then gets 0 for it,
    // and InsertWidget is told which of the two was missing. For example, width 120 with no height
    // gives a drawer size of (120, 0).
    const int width = ReadDimension(attributes, "width");
    const int height = ReadDimension(attributes, "height");
    const Core::C2DSize size(width < 0 ? 0 : width, height < 0 ? 0 : height);
    drawer.SetSize(size);
    // The drawer is sized before the widget is inserted, so InsertWidget receives the same clamped
    // size the drawer already holds.
    return InsertWidget(widget, attributes, false, size, width < 0, height < 0, true);
}

template <class TDrawer>
bool CSkinUIElementsHandler::ExposeExtraPixels(TDrawer& drawer, Core::IEventProvider& changed,
                                               const IConstNamedAttributes& attributes)
{
    // Exposed values are registered on the factory's target model.
    ISkinModel& model = m_modelFactory.GetTargetModel();
    bool result = true;
    Core::CCharString name;
    // Each axis is published only when GetPropertyExposure returns non-zero flags for it. The call
    // is written before "&& result" so that the y exposure still runs after the x one has failed.
    if (const int flags = GetPropertyExposure(attributes, "x_extra_pixels", name))
        result = ExposeConstValue<TDrawer, float>(model, name.GetString(), flags, drawer, &TDrawer::GetXExtraPixels,
                                                  &changed, kExtraPixelsRange) &&
                 result;
    if (const int flags = GetPropertyExposure(attributes, "y_extra_pixels", name))
        result = ExposeConstValue<TDrawer, float>(model, name.GetString(), flags, drawer, &TDrawer::GetYExtraPixels,
                                                  &changed, kExtraPixelsRange) &&
                 result;
    return result;
}

template <class TGrid>
void CSkinUIElementsHandler::ReadGridAttributes(TGrid& grid, const IConstNamedAttributes& attributes)
{
    // The current text colour is the fallback for the origin and main line colours.
    const Graphics::CRGBColor text = CSkinUIElementsHandler::ToRGBColor(GetCurrentTextColor());
    grid.SetOriginColor(CSkinUIElementsHandler::ReadColor(attributes, "origin_color", text));
    grid.SetOriginPenStyle(ReadPenStyle(attributes, "origin_pen_style"));
    // The main colour is kept so that it can serve as the fallback for the subdivision colour. A
    // skin that sets only "color" therefore gets main and subdivision lines in the same colour.
    const Graphics::CRGBColor color = CSkinUIElementsHandler::ReadColor(attributes, "color", text);
    grid.SetColor(color);
    grid.SetPenStyle(ReadPenStyle(attributes, "pen_style"));
    grid.SetSubdivColor(CSkinUIElementsHandler::ReadColor(attributes, "subdiv_color", color));
    grid.SetSubdivPenStyle(ReadPenStyle(attributes, "subdiv_pen_style"));
    // Subdivision counts default to 0 and are passed to ReadCount with kMaxSubdivisions as the
    // limit.
    grid.SetXSubdivCount(ReadCount(attributes, "x_subdiv_count", 0, kMaxSubdivisions));
    grid.SetYSubdivCount(ReadCount(attributes, "y_subdiv_count", 0, kMaxSubdivisions));
}

// ---- curve graphs ------------------------------------------------------------------------------

bool CSkinUIElementsHandler::OnCurveGraph(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    // The viewer starts on the model's unknown-curve placeholder until its binding takes effect.
    auto* widget = new GUIWidgets::CGUICurveViewer(m_skinUI->GetModel()->GetUnknownCurve());
    ConnectCurve(widget->GetViewer(), attributes, "");
    // Results are combined with "&& result", so a failed read does not stop the later steps, but
    // it does make the element fail.
    bool result = ReadCurveViewerAttributes(widget->GetViewer(), attributes, "");
    GUIWidgets::CCurveGraphics& drawer = widget->GetCurveGraphics();
    ReadCurveAppearance(drawer, attributes, CSkinUIElementsHandler::ToRGBColor(GetCurrentTextColor()));
    // Only "bargraph" selects style 1. Any other value, or none, gives style 0.
    drawer.SetGraphStyle(SkinAttributes::IsAttributeEqual(attributes, "graph_style", "bargraph") ? 1 : 0);
    drawer.SetAntiAlias(!IsOff(attributes, "anti_alias"));
    drawer.SetSampleRate(ReadSampleRate(attributes));
    result = ExposeExtraPixels(drawer, drawer.GetExtraPixelsChangedEvent(), attributes) && result;
    Core::CCharString name;
    // Anti-aliasing is published as a two-state parameter labelled "Off;On".
    if (const int flags = GetPropertyExposure(attributes, "anti_alias", name))
        result = ExposeBoolean<GUIWidgets::CCurveGraphics>(drawer, &GUIWidgets::CCurveGraphics::IsAntiAliased,
                                                           &GUIWidgets::CCurveGraphics::SetAntiAlias, name.GetString(),
                                                           flags, "Off;On") &&
                 result;
    // The widget is inserted even when an earlier step has failed, and the combined result is
    // returned.
    return InsertGraphWidget(widget, drawer, attributes) && result;
}

bool CSkinUIElementsHandler::OnXYCurvesGraph(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    ISkinModel& placeholders = *m_skinUI->GetModel();
    // Both axis viewers start on the same unknown-curve placeholder.
    auto* widget = new GUIWidgets::CXYCurvesViewer(placeholders.GetUnknownCurve(), placeholders.GetUnknownCurve());
    // Connection prefixes ("x_", "y_") differ from the viewer attribute prefixes ("x_curve.",
    // "y_curve."). For example, the x viewer's own settings are read from attributes beginning
    // with "x_curve.".
    ConnectCurve(widget->GetXViewer(), attributes, "x_");
    ConnectCurve(widget->GetYViewer(), attributes, "y_");
    bool result = ReadCurveViewerAttributes(widget->GetXViewer(), attributes, "x_curve.");
    result = ReadCurveViewerAttributes(widget->GetYViewer(), attributes, "y_curve.") && result;
    GUIWidgets::CXYCurvesGraphics& drawer = widget->GetCurvesGraphics();
    ReadCurveAppearance(drawer, attributes, CSkinUIElementsHandler::ToRGBColor(GetCurrentTextColor()));
    // The default here is dots: only "curve" selects eCurve.
    drawer.SetGraphStyle(SkinAttributes::IsAttributeEqual(attributes, "graph_style", "curve")
                             ? GUIWidgets::CXYCurvesGraphics::eCurve
                             : GUIWidgets::CXYCurvesGraphics::eDots);
    drawer.SetAntiAlias(!IsOff(attributes, "anti_alias"));
    // Starts at kDefaultPositionsCount when absent and is passed to ReadCount with
    // kMaxPositionsCount as the limit.
    drawer.SetPositionsCount(ReadCount(attributes, "positions_count", kDefaultPositionsCount, kMaxPositionsCount));

    result = ExposeExtraPixels(drawer, drawer.GetChangedEvent(), attributes) && result;
    using TDrawer = GUIWidgets::CXYCurvesGraphics;
    ISkinModel& model = m_modelFactory.GetTargetModel();
    Core::CCharString name;
    if (const int flags = GetPropertyExposure(attributes, "anti_alias", name))
        result = ExposeBoolean<TDrawer>(drawer, &TDrawer::IsAntiAliased, &TDrawer::SetAntiAlias, name.GetString(),
                                        flags, "Off;On") &&
                 result;
    // Graph style and positions count are published with no extra callbacks (the three nullptr
    // arguments) and are limited to kGraphStyleRange and kPositionsCountRange.
    if (const int flags = GetPropertyExposure(attributes, "graph_style", name))
        result = ExposeValue<TDrawer, int>(model, name.GetString(), flags, drawer, &TDrawer::GetGraphStyle,
                                           &TDrawer::SetGraphStyle, nullptr, nullptr, nullptr, kGraphStyleRange) &&
                 result;
    if (const int flags = GetPropertyExposure(attributes, "positions_count", name))
        result =
            ExposeValue<TDrawer, int>(model, name.GetString(), flags, drawer, &TDrawer::GetPositionsCount,
                                      &TDrawer::SetPositionsCount, nullptr, nullptr, nullptr, kPositionsCountRange) &&
            result;
    return InsertGraphWidget(widget, drawer, attributes) && result;
}

bool CSkinUIElementsHandler::OnSurfaceColorMap2DPlot(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    auto* widget = new GUIWidgets::CGUISurfaceColorMap(m_skinUI->GetModel()->GetUnknownSurface());
    ConnectSurface(widget->GetViewer(), attributes);
    bool result = ReadSurfaceViewerAttributes(widget->GetViewer(), attributes, "");
    GUIWidgets::CGUISurfaceColorMapDrawer& drawer = widget->GetDrawer();
    // Low values default to black and high values to white.
    drawer.SetLowColor(CSkinUIElementsHandler::ReadColor(attributes, "low_color", Graphics::CRGBColor(0, 0, 0)));
    drawer.SetHighColor(
        CSkinUIElementsHandler::ReadColor(attributes, "high_color", Graphics::CRGBColor(255, 255, 255)));
    drawer.SetAntiAlias(!IsOff(attributes, "anti_alias"));
    drawer.SetSampleRate(ReadSampleRate(attributes));
    // The surface drawer's general changed event doubles as the notification for its extra pixels.
    result = ExposeExtraPixels(drawer, drawer.GetChangedEvent(), attributes) && result;
    return InsertGraphWidget(widget, drawer, attributes) && result;
}

// ---- grids -------------------------------------------------------------------------------------

bool CSkinUIElementsHandler::OnCurveGrid(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    // Unlike the free grid, the curve grid takes its axes from a curve viewer.
    auto* widget = new GUIWidgets::CGUICurveGridViewer(m_skinUI->GetModel()->GetUnknownCurve());
    ConnectCurve(widget->GetViewer(), attributes, "");
    bool result = ReadCurveViewerAttributes(widget->GetViewer(), attributes, "");
    GUIWidgets::CGridGraphics& drawer = widget->GetGridGraphics();
    // ReadGridAttributes runs after the viewer attributes, so the colours and subdivisions are set
    // on a drawer whose viewer is already configured.
    ReadGridAttributes(drawer, attributes);
    result = ExposeExtraPixels(drawer, drawer.GetExtraPixelsChangedEvent(), attributes) && result;
    return InsertGraphWidget(widget, drawer, attributes) && result;
}

bool CSkinUIElementsHandler::OnGrid(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    // Both axis configurations start on the same placeholder parameter description.
    const DataModel::Objects::IConstParamInfo& unknown = m_skinUI->GetModel()->GetUnknownParam().GetInfo();
    auto* widget = new GUIWidgets::CGUIGrid(unknown, unknown);
    GUIWidgets::CGridGraphics& drawer = widget->GetGridGraphics();
    // Each axis is optional: without its description the grid draws no lines along it. The
    // configurations' own results do not count for a grid.
    const bool withX = attributes.GetAttribute("x_param_info_id") != nullptr;
    if (withX)
    {
        ConnectParamInfo(widget->GetXConfig(), attributes, "x_");
        ReadViewerConfigAttributes(widget->GetXConfig(), attributes, "x_");
    }
    else
    {
        drawer.SetXGridVisible(false);
    }
    const bool withY = attributes.GetAttribute("y_param_info_id") != nullptr;
    if (withY)
    {
        ConnectParamInfo(widget->GetYConfig(), attributes, "y_");
        ReadViewerConfigAttributes(widget->GetYConfig(), attributes, "y_");
    }
    else
    {
        drawer.SetYGridVisible(false);
    }
    // The grid is still built and inserted when neither axis is connected; the only consequence is
    // a warning naming the element.
    if (!withX && !withY)
    {
        Core::CCharString text(m_parser->GetCurrentElementName());
        text.Append(", not connected to any parameter information (x or y)");
        Log(kWarning, text.GetString());
    }
    ReadGridAttributes(drawer, attributes);
    const bool exposed = ExposeExtraPixels(drawer, drawer.GetExtraPixelsChangedEvent(), attributes);
    // Only insertion and extra-pixel exposure decide the result.
    return InsertGraphWidget(widget, drawer, attributes) && exposed;
}

// ---- rulers and the colour scale ----------------------------------------------------------------

bool CSkinUIElementsHandler::OnCurveXScale(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    auto* widget = new GUIWidgets::CGUIXCurveRuler(m_skinUI->GetModel()->GetUnknownCurve());
    // false selects the horizontal attributes "h_margin" and "text_h_align".
    const bool result = ReadCurveRuler(*this, *widget, attributes, false);
    return InsertGraphWidget(widget, widget->GetRulerGraphics(), attributes) && result;
}

bool CSkinUIElementsHandler::OnCurveYScale(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    auto* widget = new GUIWidgets::CGUIYCurveRuler(m_skinUI->GetModel()->GetUnknownCurve());
    // true selects the vertical attributes "v_margin" and "text_v_align".
    const bool result = ReadCurveRuler(*this, *widget, attributes, true);
    return InsertGraphWidget(widget, widget->GetRulerGraphics(), attributes) && result;
}

bool CSkinUIElementsHandler::OnRuler(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    auto* widget = new GUIWidgets::CGUIRuler(m_skinUI->GetModel()->GetUnknownParam().GetInfo());
    ConnectParamInfo(widget->GetConfig(), attributes, "");
    // Only the configuration result is kept; the ruler appearance steps report nothing.
    const bool result = ReadViewerConfigAttributes(widget->GetConfig(), attributes, "");
    GUIWidgets::CGUIRulerGraphics& drawer = widget->GetRulerGraphics();
    // The orientation selects the margin and alignment attributes; "margin" is the default.
    const bool vertical = IsVertical(attributes);
    if (vertical)
        drawer.SetOrientation(1);
    // "margin" (default 0) becomes the fallback for the orientation's own margin attribute. For
    // example, margin="4" on a vertical ruler with no "v_margin" gives a margin of 4.
    ReadRulerAppearance(*this, drawer, attributes, vertical, ReadCount(attributes, "margin", 0, kMaxMargin));

    // The natural size fits the labels in the font; it stands for a dimension not given.
    drawer.FitHeightToLabel();
    const Core::C2DSize natural = drawer.GetSize();
    const int width = ReadDimension(attributes, "width");
    const int height = ReadDimension(attributes, "height");
    // For example, width 200 with no height gives (200, natural.cy).
    const Core::C2DSize size(width < 0 ? natural.cx : width, height < 0 ? natural.cy : height);
    drawer.SetSize(size);
    // Only a missing width is passed on as missing. The height, given or fitted, is always passed
    // as fixed.
    return InsertWidget(widget, attributes, false, size, width < 0, false, true) && result;
}

bool CSkinUIElementsHandler::OnColorScale(const IConstNamedAttributes& attributes)
{
    PushStyle(attributes);
    auto* widget = new GUIWidgets::CGUIColorScaleViewer(m_skinUI->GetModel()->GetUnknownParam().GetInfo());
    ConnectParamInfo(widget->GetConfig(), attributes, "");
    const bool result = ReadViewerConfigAttributes(widget->GetConfig(), attributes, "");
    GUIWidgets::CColorScaleGraphics& drawer = widget->GetDrawer();
    drawer.SetLowColor(CSkinUIElementsHandler::ReadColor(attributes, "low_color", Graphics::CRGBColor(0, 0, 0)));
    drawer.SetHighColor(
        CSkinUIElementsHandler::ReadColor(attributes, "high_color", Graphics::CRGBColor(255, 255, 255)));
    // Only "vertical" turns the scale; otherwise the drawer keeps its default orientation.
    if (IsVertical(attributes))
        drawer.SetOrientation(1);
    return InsertGraphWidget(widget, drawer, attributes) && result;
}

} // namespace Tavro::SkinEngine
