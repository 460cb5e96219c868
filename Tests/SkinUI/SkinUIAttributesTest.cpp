// The attribute readers of the element handler: font attributes, opacity, cursors, images,
// the widget properties a skin may publish, and the viewer configuration per axis prefix.
#include "SkinUIBuilderFixture.h"

#include "Tavro/Containers/CNamedAttributes.h"
#include "Tavro/DataModel/Controls/CParamViewerConfig.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Platform/CoreGraphics/CoreGraphics.h"
#include "Tavro/GUI/CCursor.h"
#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/IAdaptedDrawSurface.h"
#include "Tavro/Graphics/ISharedBitmap.h"
#include "Tavro/Graphics/ISharedImage.h"

#include <cmath>
#include <filesystem>

namespace {

using namespace SkinUITest;
using Tavro::Containers::CNamedAttributes;
using Tavro::SkinEngine::SkinModelTypes::IConstParamObject;
using Tavro::SkinEngine::SkinModelTypes::IParamObject;

// Builds a named attribute set from literal pairs by setting them in order.
CNamedAttributes Attributes(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    CNamedAttributes attributes;
    for (const auto& pair : pairs)
        attributes.SetAttribute(pair.first, pair.second);
    return attributes;
}

struct SFontCase
{
    const char* name;
    const char* value;
    // Expected height and width after the style is pushed; 0 is the expected value where a case
    // leaves the width at zero.
    int height;
    int width;
};

class FontAttributes : public SkinUIBuilder, public ::testing::WithParamInterface<SFontCase>
{
};

// On a 10-pixel font 8 pixels wide.
TEST_P(FontAttributes, ChangeTheInheritedFont)
{
    const SFontCase& row = GetParam();
    // The base font is 10 high and 8 wide before the style with the single case attribute is
    // pushed.
    Handler().GetBaseState().font.SetHeight(10);
    Handler().GetBaseState().font.SetWidth(8);
    Handler().PushStyle(Attributes({{row.name, row.value}}));
    EXPECT_EQ(row.height, Handler().GetCurrentFont().GetHeight());
    EXPECT_EQ(row.width, Handler().GetCurrentFont().GetWidth());
}

// Worked rows: "120%" scales both sizes, 10 → 12 and 8 × 1.2 = 9.6 → 9. "+2" and "14" set the
// height and leave width 0. "-20" gives 10 - 20 below zero, so 0. "big" changes nothing.
// font_height and font_width change only their own size: "50%" → 5, "-3" → 7, "+1" → 9.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FontAttributes,
    ::testing::Values(SFontCase{"font_size", "120%", 12, 9}, SFontCase{"font_size", "+2", 12, 0},
                      SFontCase{"font_size", "-20", 0, 0}, SFontCase{"font_size", "+50%", 60, 0},
                      SFontCase{"font_size", "14", 14, 0}, SFontCase{"font_size", "big", 10, 8},
                      SFontCase{"font_height", "+50%", 15, 8}, SFontCase{"font_height", "50%", 5, 8},
                      SFontCase{"font_height", "-3", 7, 8}, SFontCase{"font_width", "+1", 10, 9},
                      // Beyond any real size: clamped, never overflowing.
                      SFontCase{"font_size", "99999999", 1000, 0}, SFontCase{"font_size", "-2147483648", 0, 0},
                      SFontCase{"font_size", "9999999999999999999999%", 1000, 1000},
                      SFontCase{"font_height", "99999999", 1000, 8}, SFontCase{"font_height", "+99999999%", 1000, 8}));

TEST_F(SkinUIBuilder, StyleIsInheritedUntilTheElementCloses)
{
    CSkinUIElementsHandler& handler = Handler();
    // The first style uses a '#' color and sets weight, italic, underline and quality.
    handler.PushStyle(Attributes({{"text_color", "#102030"},
                                  {"font_weight", "bold"},
                                  {"font_style", "italic"},
                                  {"text_decoration", "underline"},
                                  {"font_quality", "no_anti_alias"}}));
    // A color without '#' is not taken, so the first style's color is inherited. The expected
    // weight of 700 is the bold from the first style.
    handler.PushStyle(Attributes({{"text_color", "405060"}, {"font_weight", "heavy"}}));
    EXPECT_EQ(0x102030, handler.GetCurrentTextColor()) << "no '#': inherited";
    EXPECT_EQ(700, handler.GetCurrentFont().GetWeight());
    EXPECT_TRUE(handler.GetCurrentFont().IsItalic());
    EXPECT_TRUE(handler.GetCurrentFont().IsUnderline());
    // Quality 3 is what "no_anti_alias" is expected to give.
    EXPECT_EQ(3, handler.GetCurrentFont().GetQuality());
    // Popping both styles returns to the base: color 0 and weight 400.
    handler.PopElementState();
    handler.PopElementState();
    EXPECT_EQ(0, handler.GetCurrentTextColor());
    EXPECT_EQ(400, handler.GetCurrentFont().GetWeight());
    // A pop beyond the pushed styles must change nothing.
    handler.PopElementState(); // on empty stacks: nothing
    EXPECT_EQ(400, handler.GetCurrentFont().GetWeight());
}

struct SOpacityCase
{
    const char* value;
    float opacity;
};

class Opacity : public SkinUIBuilder, public ::testing::WithParamInterface<SOpacityCase>
{
};

TEST_P(Opacity, IsAFractionOrAPercentageClampedToOne)
{
    Tavro::GUI::LightWidgets::CGraphicsLightWidget widget(
        new Tavro::Graphics::CColorDrawer(Tavro::Graphics::CRGBColor(0, 0, 0), true), 1);
    // The preset 0.25 shows which inputs leave the opacity alone: only the empty value keeps it.
    widget.SetOpacity(0.25f);
    // The reader reports success for every case, even values that are not numbers.
    EXPECT_TRUE(Handler().ReadWidgetAttributes(widget, Attributes({{"opacity", GetParam().value}})));
    EXPECT_FLOAT_EQ(GetParam().opacity, widget.GetOpacity());
}

// Fractions and percentages are read alike ("50%" and "0.5" give 0.5). Values above 1 give 1, "-1"
// gives 0, and non-numbers such as "nan", "inf" and "opaque" give 1.
INSTANTIATE_TEST_SUITE_P(Values, Opacity,
                         ::testing::Values(SOpacityCase{"50%", 0.5f}, SOpacityCase{"0.5", 0.5f},
                                           SOpacityCase{"150%", 1.0f}, SOpacityCase{"2", 1.0f},
                                           SOpacityCase{"-1", 0.0f}, SOpacityCase{"", 0.25f}, SOpacityCase{"nan", 1.0f},
                                           SOpacityCase{"inf", 1.0f}, SOpacityCase{"1e999", 1.0f},
                                           SOpacityCase{"nan%", 1.0f}, SOpacityCase{"opaque", 1.0f}));

TEST_F(SkinUIBuilder, BufferedWinsOverAntiFlickerOnALightWidget)
{
    Tavro::GUI::LightWidgets::CGraphicsLightWidget widget(
        new Tavro::Graphics::CColorDrawer(Tavro::Graphics::CRGBColor(0, 0, 0), true), 1);
    // With both attributes, buffered='false' decides; anti_flicker alone turns buffering on.
    Handler().ReadWidgetAttributes(widget, Attributes({{"buffered", "false"}, {"anti_flicker", "true"}}));
    EXPECT_FALSE(widget.IsBuffered());
    Handler().ReadWidgetAttributes(widget, Attributes({{"anti_flicker", "true"}}));
    EXPECT_TRUE(widget.IsBuffered());
}

struct SCursorCase
{
    const char* value;
    // The kind is passed to CResourcesManager::CreateCursor for the expected cursor.
    int kind; // -1: no cursor
};

class Cursors : public SkinUIBuilder, public ::testing::WithParamInterface<SCursorCase>
{
};

TEST_P(Cursors, SystemNamesSelectTheirKindAndOthersWarn)
{
    const SCursorCase& row = GetParam();
    // The reader hands over a new cursor, or null, which the unique_ptr owns.
    std::unique_ptr<Tavro::GUI::CCursor> cursor(Handler().ReadCursor(Attributes({{"cursor", row.value}})));
    if (row.kind < 0)
    {
        EXPECT_EQ(nullptr, cursor);
        // The warning quotes the part after "::": "system::Size" gives "Size" and "system::" gives
        // an empty name.
        const std::string name = std::string(row.value).substr(std::string(row.value).find("::") + 2);
        EXPECT_EQ(std::vector<std::string>{"'" + name + "': unknown system cursor. Using default cursor instead."},
                  Entries(1));
        return;
    }
    ASSERT_NE(nullptr, cursor);
    std::unique_ptr<Tavro::GUI::CCursor> expected(Tavro::GUI::CResourcesManager::CreateCursor(row.kind));
    ASSERT_NE(nullptr, expected);
    // The same kind must give the same native cursor.
    EXPECT_EQ(expected->GetNativeHandle(), cursor->GetNativeHandle());
    EXPECT_TRUE(Entries(1).empty());
}

// Names match case-sensitively: "Ibeam" selects 12, while "ibeam" and "Size" are unknown.
INSTANTIATE_TEST_SUITE_P(Names, Cursors,
                         ::testing::Values(SCursorCase{"system::normal", 0}, SCursorCase{"system::hand", 1},
                                           SCursorCase{"system::size", 5}, SCursorCase{"system::size_up_right", 9},
                                           SCursorCase{"system::Ibeam", 12}, SCursorCase{"system::open_hand", 13},
                                           SCursorCase{"system::Size", -1}, SCursorCase{"system::", -1},
                                           SCursorCase{"system::ibeam", -1}));

TEST_F(SkinUIBuilder, ACursorFileThatCannotBeLoadedWarnsWithItsPath)
{
    m_folder.Write("empty.cur", "");
    // The empty file gives one warning with its full path; the empty attribute gives none.
    ASSERT_TRUE(Load("<SKIN><IMAGE cursor='empty.cur'/><IMAGE cursor=''/></SKIN>"));
    EXPECT_EQ(std::vector<std::string>{"'" + m_folder.PathOf("empty.cur") +
                                       "': could not load cursor. Using default cursor instead."},
              Entries(1));
}

TEST_F(SkinUIBuilder, ImagesLoadWithTheirMasksAndBadFilesGiveNoImage)
{
    // The masks are found by the picture's name with "_mask" and "_mouse_mask" added, and they
    // load even though their sizes differ from the 30×20 picture.
    WritePicture(m_folder.PathOf("knob.png"), Tavro::Core::C2DSize(30, 20));
    // Masks of another size than the picture.
    WritePicture(m_folder.PathOf("knob_mask.png"), Tavro::Core::C2DSize(7, 90));
    WritePicture(m_folder.PathOf("knob_mouse_mask.png"), Tavro::Core::C2DSize(300, 2));
    WritePicture(m_folder.PathOf("plain.png"), Tavro::Core::C2DSize(4, 4));
    m_folder.Write("empty.png", "");
    m_folder.Write("text.png", "not a picture");
    // A folder named like a picture must not load as one.
    std::filesystem::create_directories(m_folder.PathOf("folder.png"));
    // A 64 KiB file name that is never written.
    const std::string longName(64 * 1024, 'n');
    ASSERT_TRUE(Load("<SKIN><IMAGE id='knob' image='knob.png'/><IMAGE id='plain' image='plain.png'/>"
                     "<IMAGE id='missing' image='missing.png'/><IMAGE id='empty' image='empty.png'/>"
                     "<IMAGE id='text' image='text.png'/><IMAGE id='folder' image='folder.png'/>"
                     "<IMAGE id='long' image='" +
                     longName + ".png'/></SKIN>"));
    EXPECT_TRUE(m_built["knob"].hasImage);
    EXPECT_TRUE(m_built["knob"].withMask);
    EXPECT_EQ(30, m_built["knob"].imageSize.cx);
    EXPECT_EQ(20, m_built["knob"].imageSize.cy);
    EXPECT_TRUE(m_built["knob"].hasMouseMask);
    EXPECT_TRUE(m_built["plain"].hasImage);
    EXPECT_FALSE(m_built["plain"].withMask);
    EXPECT_FALSE(m_built["plain"].hasMouseMask);
    // Every unusable file leaves its element without an image or a mask, and the load as a whole
    // still succeeds.
    for (const char* name : {"missing", "empty", "text", "folder", "long"})
    {
        EXPECT_FALSE(m_built[name].hasImage) << name;
        EXPECT_FALSE(m_built[name].withMask) << name;
    }
}

class WidgetProperties : public SkinUIBuilder, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(WidgetProperties, ExistOnlyWhenTheSkinRefersToThem)
{
    const std::string property = GetParam();
    // Only a's property named by the case is exposed; b is never exposed, and the third IMAGE has
    // no id.
    ASSERT_TRUE(Load("<SKIN><EXPOSED_OBJECTS object_ids='a." + property +
                     "'/><IMAGE id='a' opacity='40%'/>"
                     "<IMAGE id='b'/><IMAGE/></SKIN>"));
    for (const char* other : {"mouse_over", "focus", "opacity", "enabled"})
    {
        const std::string name = std::string("a.") + other;
        // For a, exactly the exposed property exists; for b, none of the four does.
        EXPECT_EQ(property == other, Find<IConstParamObject>(name.c_str()) != nullptr) << name;
        EXPECT_EQ(nullptr, Find<IConstParamObject>((std::string("b.") + other).c_str()));
    }
    IConstParamObject* exposed = Find<IConstParamObject>(("a." + property).c_str());
    ASSERT_NE(nullptr, exposed);
    if (property == "opacity")
    {
        // The default 0.4 comes from opacity='40%'. Opacity has type 2, the other three type 0.
        EXPECT_FLOAT_EQ(0.4f, exposed->GetInfo().GetDefaultValue());
        EXPECT_EQ(2, exposed->GetInfo().GetType());
    }
    else
    {
        EXPECT_EQ(0, exposed->GetInfo().GetType());
    }
}

INSTANTIATE_TEST_SUITE_P(Names, WidgetProperties, ::testing::Values("mouse_over", "focus", "opacity", "enabled"));

TEST_F(SkinUIBuilder, PublishedFocusAndOpacityDriveTheWidget)
{
    ASSERT_TRUE(Load("<SKIN><EXPOSED_OBJECTS object_ids='a.opacity;a.mouse_over'/><IMAGE id='a'/></SKIN>"));
    // Writing the published opacity sets the widget's opacity directly.
    Find<IParamObject>("a.opacity")->SetValue(0.3f);
    EXPECT_FLOAT_EQ(0.3f, m_built["a"].widget->GetOpacity());
    // mouse_over is registered read-only: found as a const parameter, not as a writable one.
    EXPECT_EQ(nullptr, Find<IParamObject>("a.mouse_over")) << "read-only";
    EXPECT_NE(nullptr, Find<IConstParamObject>("a.mouse_over"));
}

// ---- viewer configuration

class ViewerConfig : public SkinUIBuilder
{
protected:
    // Both configurations below share this info, so its type is set before any reader runs.
    ViewerConfig() { m_info.SetType(2); }

    Tavro::DataModel::Objects::CParamInfo m_info;
    // Members are built in declaration order, so m_info exists before the configurations that
    // refer to it.
    Tavro::DataModel::Controls::CParamViewerConfig m_config{m_info};
    Tavro::DataModel::Controls::CParamViewerConfig m_twin{m_info};
};

struct SPositionsCase
{
    const char* zoomPositions; // null: absent
    int total;
};

class ZoomPositions : public ViewerConfig, public ::testing::WithParamInterface<SPositionsCase>
{
};

// 11 positions at zoom 2 become 21, that is (11 - 1) × 2 + 1, only for the exact lowercase
// "false". An absent value, "FALSE" and "true" keep 11.
TEST_P(ZoomPositions, DecideWhetherTheCountGrowsWithTheZoom)
{
    CNamedAttributes attributes = Attributes({{"x_positions_count", "11"}, {"x_zoom", "2"}});
    if (GetParam().zoomPositions != nullptr)
        attributes.SetAttribute("x_zoom_positions", GetParam().zoomPositions);
    EXPECT_TRUE(Handler().ReadViewerConfigAttributes(m_config, attributes, "x_"));
    EXPECT_EQ(GetParam().total, m_config.GetPositionsCount());
}

INSTANTIATE_TEST_SUITE_P(Cases, ZoomPositions,
                         ::testing::Values(SPositionsCase{"false", 21}, SPositionsCase{nullptr, 11},
                                           SPositionsCase{"FALSE", 11}, SPositionsCase{"true", 11}));

// A null prefix reads the unprefixed names. A zoom of 1e999 is read as 1, a "nan" offset as 0, and
// the huge count stays positive.
TEST_F(ViewerConfig, HugeCountsAndZoomsSaturateAndNonNumbersTakeTheDefaults)
{
    EXPECT_TRUE(Handler().ReadViewerConfigAttributes(
        m_config,
        Attributes(
            {{"positions_count", "99999999999"}, {"zoom", "1e999"}, {"zoom_positions", "false"}, {"offset", "nan"}}),
        nullptr));
    EXPECT_FLOAT_EQ(1.0f, m_config.GetZoom());
    EXPECT_FLOAT_EQ(0.0f, m_config.GetOffset());
    EXPECT_GT(m_config.GetPositionsCount(), 0);

    // Count and zoom can combine into more than an int holds; the count must stay positive and the
    // zoom at least 1.
    EXPECT_TRUE(Handler().ReadViewerConfigAttributes(
        m_config, Attributes({{"positions_count", "2147483647"}, {"zoom", "1000000"}, {"zoom_positions", "false"}}),
        nullptr));
    EXPECT_GT(m_config.GetPositionsCount(), 0) << "saturated, not wrapped";
    EXPECT_GE(m_config.GetZoom(), 1.0f);
}

TEST_F(ViewerConfig, MaxZoomBoundsThePublishedZoomOnlyWithAnId)
{
    // Only the exposed names are registered when the reader runs with an id.
    Model().GetExposure().Expose("g.x_zoom");
    Model().GetExposure().Expose("g.x_offset");
    ASSERT_TRUE(Handler().ReadViewerConfigAttributes(
        m_config, Attributes({{"id", "g"}, {"x_max_zoom", "50"}, {"x_zoom", "0.5"}}), "x_"));
    IParamObject* zoom = Find<IParamObject>("g.x_zoom");
    ASSERT_NE(nullptr, zoom);
    EXPECT_FLOAT_EQ(50.0f, zoom->GetInfo().GetMaxValue());
    // The x_zoom of 0.5 is raised to 1, which becomes the default of the published zoom.
    EXPECT_FLOAT_EQ(1.0f, zoom->GetInfo().GetDefaultValue()) << "zooms below 1 are 1";
    EXPECT_NE(nullptr, Find<IParamObject>("g.x_offset"));
    EXPECT_EQ(nullptr, Find<IParamObject>("g.x_positions_count")) << "not referred to";
    // Writing the published zoom updates the configuration.
    zoom->SetValue(4.0f);
    EXPECT_FLOAT_EQ(4.0f, m_config.GetZoom());

    // Without an id nothing is published and max_zoom changes nothing.
    EXPECT_TRUE(Handler().ReadViewerConfigAttributes(m_twin, Attributes({{"x_max_zoom", "50"}}), "x_"));
    // ".x_zoom" is the name an empty id would have produced.
    EXPECT_EQ(nullptr, Find<IParamObject>(".x_zoom"));
}

TEST_F(ViewerConfig, APublishedPositionsCountReportsAContinuousAxis)
{
    Model().GetExposure().Expose("s.positions_count");
    ASSERT_TRUE(
        Handler().ReadViewerConfigAttributes(m_config, Attributes({{"id", "s"}, {"positions_count", "-1"}}), ""));
    IParamObject* count = Find<IParamObject>("s.positions_count");
    ASSERT_NE(nullptr, count);
    EXPECT_FLOAT_EQ(-1.0f, count->GetInfo().GetDefaultValue());
    EXPECT_FLOAT_EQ(1.0f, count->GetInfo().GetMaxValue());
    EXPECT_EQ(1, count->GetInfo().GetType());
    count->SetValue(7.9f);
    EXPECT_EQ(7, m_config.GetPositionsCount()) << "unclamped, truncated";
}

TEST_F(ViewerConfig, ARefusedRegistrationFailsTheReaderButKeepsTheValues)
{
    Model().GetExposure().Expose("d.zoom");
    // The first read registers d.zoom for m_config.
    ASSERT_TRUE(Handler().ReadViewerConfigAttributes(m_config, Attributes({{"id", "d"}}), ""));
    // The second read uses the same id and fails at registration, but its zoom of 3 still reaches
    // m_twin.
    EXPECT_FALSE(Handler().ReadViewerConfigAttributes(m_twin, Attributes({{"id", "d"}, {"zoom", "3"}}), ""));
    EXPECT_FLOAT_EQ(3.0f, m_twin.GetZoom());
}

} // namespace

namespace {

using namespace SkinUITest;
using Tavro::Containers::CNamedAttributes;
using Tavro::DataModel::Controls::CParamViewerConfig;
using Tavro::SkinEngine::SkinModelTypes::IParamObject;

// The faces of a curve viewer and a surface viewer the configuration readers use.
class CAxesViewer
{
public:
    // The three axis configurations share one info, which must outlive this object.
    explicit CAxesViewer(const Tavro::DataModel::Objects::IConstParamInfo& info) : m_x(info), m_y(info), m_z(info) {}
    CParamViewerConfig& GetXConfig() { return m_x; }
    CParamViewerConfig& GetYConfig() { return m_y; }
    CParamViewerConfig& GetZConfig() { return m_z; }
    bool IsVertical() const { return m_vertical; }
    void SetVertical(bool vertical) { m_vertical = vertical; }

private:
    CParamViewerConfig m_x, m_y, m_z;
    bool m_vertical = false;
};

class AxesViewers : public SkinUIBuilder
{
protected:
    // Declared before the viewers, so it is built before they refer to it.
    Tavro::DataModel::Objects::CParamInfo m_info;
    CAxesViewer m_first{m_info};
    CAxesViewer m_second{m_info};
};

TEST_F(AxesViewers, TwoCurvesReadTheirOwnAxesAndShareTheOrientation)
{
    Model().GetExposure().Expose("g.x_curve.orientation");
    Model().GetExposure().Expose("g.y_curve.orientation");
    Model().GetExposure().Expose("g.x_curve.y_zoom");
    CNamedAttributes attributes;
    // Per-curve zooms use the curve's prefix. Orientation is shared, and the unprefixed x_zoom of
    // 9 is applied to neither curve's axes.
    for (const auto& pair : std::initializer_list<std::pair<const char*, const char*>>{{"id", "g"},
                                                                                       {"orientation", "vertical"},
                                                                                       {"x_curve.x_zoom", "3"},
                                                                                       {"x_curve.y_zoom", "4"},
                                                                                       {"y_curve.x_zoom", "5"},
                                                                                       {"x_zoom", "9"}})
        attributes.SetAttribute(pair.first, pair.second);
    EXPECT_TRUE(Handler().ReadCurveViewerAttributes(m_first, attributes, "x_curve."));
    EXPECT_TRUE(Handler().ReadCurveViewerAttributes(m_second, attributes, "y_curve."));
    EXPECT_FLOAT_EQ(3.0f, m_first.GetXConfig().GetZoom());
    EXPECT_FLOAT_EQ(4.0f, m_first.GetYConfig().GetZoom());
    EXPECT_FLOAT_EQ(5.0f, m_second.GetXConfig().GetZoom());
    // y_curve sets no y zoom, so it stays at 1.
    EXPECT_FLOAT_EQ(1.0f, m_second.GetYConfig().GetZoom());
    EXPECT_TRUE(m_first.IsVertical());
    EXPECT_TRUE(m_second.IsVertical());

    IParamObject* orientation = Find<IParamObject>("g.x_curve.orientation");
    ASSERT_NE(nullptr, orientation);
    // Vertical is published as 1; writing 0 makes the first viewer horizontal.
    EXPECT_FLOAT_EQ(1.0f, orientation->GetValue());
    orientation->SetValue(0.0f);
    EXPECT_FALSE(m_first.IsVertical());
    EXPECT_NE(nullptr, Find<IParamObject>("g.y_curve.orientation"));
    EXPECT_NE(nullptr, Find<IParamObject>("g.x_curve.y_zoom"));
    // x_curve.x_zoom is set by attribute but not exposed, so it is not registered.
    EXPECT_EQ(nullptr, Find<IParamObject>("g.x_curve.x_zoom"));
}

TEST_F(AxesViewers, ASurfaceReadsThreeAxes)
{
    CNamedAttributes attributes;
    attributes.SetAttribute("x_scale", "log");
    attributes.SetAttribute("y_reverse", "true");
    attributes.SetAttribute("z_positions_count", "5");
    // With an empty prefix the surface reads the x_, y_ and z_ names for its three axes;
    // x_scale='log' does not reverse x.
    EXPECT_TRUE(Handler().ReadSurfaceViewerAttributes(m_first, attributes, ""));
    EXPECT_FALSE(m_first.GetXConfig().IsReversed());
    EXPECT_TRUE(m_first.GetYConfig().IsReversed());
    EXPECT_EQ(5, m_first.GetZConfig().GetPositionsCount());
}

struct SStyleCase
{
    const char* value;
    int pen;
    int draw;
};

// The style readers are static, so these cases need no builder fixture.
class PenAndDrawStyles : public ::testing::TestWithParam<SStyleCase>
{
};

TEST_P(PenAndDrawStyles, AreReadByTheirExactNames)
{
    CNamedAttributes attributes;
    attributes.SetAttribute("grid_line_style", GetParam().value);
    attributes.SetAttribute("z_draw_style", GetParam().value);
    EXPECT_EQ(GetParam().pen, CSkinUIElementsHandler::ReadPenStyle(attributes, "grid_line_style"));
    EXPECT_EQ(GetParam().draw, CSkinUIElementsHandler::ReadDrawStyle(attributes, "z_"));
}

// Pen styles: the four exact names give 1 to 4 and anything else gives 0. Draw styles: "points"
// gives 0, "wireframe" 1, and everything else 2.
INSTANTIATE_TEST_SUITE_P(Names, PenAndDrawStyles,
                         ::testing::Values(SStyleCase{"dash", 1, 2}, SStyleCase{"dot", 2, 2},
                                           SStyleCase{"dash_dot", 3, 2}, SStyleCase{"dash_dot_dot", 4, 2},
                                           SStyleCase{"Dash", 0, 2}, SStyleCase{"points", 0, 0},
                                           SStyleCase{"wireframe", 0, 1}, SStyleCase{"", 0, 2}));

} // namespace
