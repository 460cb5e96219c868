// The layout elements: groups, cells and tables place the 10x10 test widgets; the layout
// properties a skin may publish, with their names, ranges and texts.
#include "SkinUIBuilderFixture.h"

#include "Tavro/DataModel/Objects/IConstParamInfo.h"
#include "Tavro/DataModel/Objects/IParamValueToText.h"

#include <algorithm>
#include <cctype>

namespace {

using namespace SkinUITest;
using Tavro::SkinEngine::SkinModelTypes::IConstParamObject;
using Tavro::SkinEngine::SkinModelTypes::IParamObject;

// ToText hands back a new[] array, which this helper copies and then releases with delete[].
std::string ValueText(const Tavro::DataModel::Objects::IConstParamInfo& info, float value)
{
    char* text = nullptr;
    info.GetValueToText().ToText(&text, value);
    std::string result(text);
    delete[] text;
    return result;
}

struct SPlacementCase
{
    const char* name;
    const char* body;
    // Where "b" sits relative to "a".
    int dx;
    // The offsets are differences of host positions, so where the group itself sits does not
    // matter.
    int dy;
};

class LayoutPlacement : public SkinUIBuilder, public ::testing::WithParamInterface<SPlacementCase>
{
};

TEST_P(LayoutPlacement, PlacesTheSecondWidgetRelativeToTheFirst)
{
    // Each body is wrapped in SKIN and must contain widgets with the ids 'a' and 'b'.
    ASSERT_TRUE(Load(std::string("<SKIN>") + GetParam().body + "</SKIN>")) << GetParam().name;
    ASSERT_NE(nullptr, m_built["a"].widget);
    ASSERT_NE(nullptr, m_built["b"].widget);
    const Tavro::Core::C2DPoint a = m_built["a"].widget->GetHostPosition();
    const Tavro::Core::C2DPoint b = m_built["b"].widget->GetHostPosition();
    EXPECT_EQ(GetParam().dx, b.x - a.x) << GetParam().name;
    EXPECT_EQ(GetParam().dy, b.y - a.y) << GetParam().name;
}

// With 10 × 10 widgets: a row with spacing 5 puts b at 10 + 5 = 15. A cell without layout_type
// stacks its children like 'vertical'. In the 100-wide column, a is left-aligned at 0 and b is
// centred at (100 − 10) / 2 = 45. Table spacing 4 gives 10 + 4 = 14 on each axis, and h_spacing 0
// overrides only the horizontal one. A 30% row of a 100-high table is 30 high.
INSTANTIATE_TEST_SUITE_P(
    Elements, LayoutPlacement,
    ::testing::Values(
        SPlacementCase{"row", "<ROW spacing='5'><IMAGE id='a'/><IMAGE id='b'/></ROW>", 15, 0},
        SPlacementCase{"column", "<COLUMN spacing='5'><IMAGE id='a'/><IMAGE id='b'/></COLUMN>", 0, 15},
        SPlacementCase{"layer stack", "<LAYER_STACK><IMAGE id='a'/><IMAGE id='b'/></LAYER_STACK>", 0, 0},
        SPlacementCase{"cell row", "<CELL layout_type='row'><IMAGE id='a'/><IMAGE id='b'/></CELL>", 10, 0},
        SPlacementCase{"cell stack", "<CELL layout_type='layer_stack'><IMAGE id='a'/><IMAGE id='b'/></CELL>", 0, 0},
        SPlacementCase{"cell column word", "<CELL layout_type='vertical'><IMAGE id='a'/><IMAGE id='b'/></CELL>", 0, 10},
        SPlacementCase{"cell default", "<CELL><IMAGE id='a'/><IMAGE id='b'/></CELL>", 0, 10},
        SPlacementCase{"fixed width, aligned",
                       "<COLUMN width='100'><IMAGE id='a' h_align='left'/><IMAGE id='b'/>"
                       "<IMAGE h_align='right'/></COLUMN>",
                       45, 10},
        SPlacementCase{"hidden group takes no room",
                       "<COLUMN><ROW display='false'><IMAGE/></ROW><IMAGE id='a'/><IMAGE id='b'/></COLUMN>", 0, 10},
        SPlacementCase{"fixed position",
                       "<LAYER_STACK><IMAGE id='a' h_position='0' v_position='0'/>"
                       "<IMAGE id='b' h_position='30' v_position='7'/></LAYER_STACK>",
                       30, 7},
        SPlacementCase{"table spacing",
                       "<TABLE spacing='4'><TABLE_ROW><IMAGE id='a'/><IMAGE/></TABLE_ROW>"
                       "<TABLE_ROW><IMAGE/><IMAGE id='b'/></TABLE_ROW></TABLE>",
                       14, 14},
        SPlacementCase{"table h_spacing 0 overrides",
                       "<TABLE spacing='4' h_spacing='0'><TABLE_ROW><IMAGE id='a'/>"
                       "<IMAGE/></TABLE_ROW><TABLE_ROW><IMAGE/><IMAGE id='b'/>"
                       "</TABLE_ROW></TABLE>",
                       10, 14},
        SPlacementCase{"table row fixed height",
                       "<TABLE><TABLE_ROW height='30'><IMAGE id='a' v_align='top'/>"
                       "</TABLE_ROW><TABLE_ROW><IMAGE id='b' v_align='top'/></TABLE_ROW>"
                       "</TABLE>",
                       0, 30},
        SPlacementCase{"table row ratio",
                       "<TABLE height='100'><TABLE_ROW height='30%'><IMAGE id='a' v_align='top'/>"
                       "</TABLE_ROW><TABLE_ROW><IMAGE id='b' v_align='top'/></TABLE_ROW></TABLE>",
                       0, 30}),
    [](const auto& info) {
        // Every character that is not a letter or digit becomes '_', so each case name is a valid
        // test name. The unsigned char cast keeps isalnum defined for negative char values.
        std::string name = info.param.name;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(SkinUIBuilder, TableRowOutsideATableFailsTheParseWithItsMessage)
{
    // A TABLE_ROW inside a ROW fails the parse, and the error list must contain this exact
    // message.
    EXPECT_FALSE(Load("<SKIN><ROW><TABLE_ROW/></ROW><IMAGE id='a'/></SKIN>"));
    const std::vector<std::string> errors = Entries(0);
    EXPECT_NE(errors.end(),
              std::find(errors.begin(), errors.end(), "Cannot TABLE_ROW element outside a TABLE element."));
}

struct SPropertyCase
{
    const char* property;
    const char* descriptionName;
    int type;
    float minValue;
    float maxValue;
    float defaultValue;
    // The text of value 1 (0 for booleans shows the first label).
    const char* textOfOne;
};

class LayoutProperties : public SkinUIBuilder, public ::testing::WithParamInterface<SPropertyCase>
{
};

TEST_P(LayoutProperties, ArePublishedOnlyWhenReferredToWithTheirDescription)
{
    const SPropertyCase& c = GetParam();
    // The column's attributes set several expected defaults and ranges. h_align right gives 2,
    // flex 3, margin 4 gives 4 for both margins, internal_h_align left gives 0, min_h_margin −5
    // becomes h_margin's minimum, and max_spacing 50 becomes spacing's maximum. The ROW 'other' is
    // never referred to.
    ASSERT_TRUE(Load(std::string("<SKIN><EXPOSED_OBJECTS object_ids='g.") + c.property +
                     "'/><COLUMN id='g' h_align='right' flex='3' margin='4' internal_h_align='left'"
                     " min_h_margin='-5' max_spacing='50'><IMAGE id='a'/></COLUMN><ROW id='other'/></SKIN>"));
    const std::string name = std::string("g.") + c.property;
    IConstParamObject* exposed = Find<IConstParamObject>(name.c_str());
    ASSERT_NE(nullptr, exposed) << name;
    const auto& info = exposed->GetInfo();
    EXPECT_STREQ(c.descriptionName, info.GetName());
    EXPECT_EQ(c.type, info.GetType());
    EXPECT_FLOAT_EQ(c.minValue, info.GetMinValue());
    EXPECT_FLOAT_EQ(c.maxValue, info.GetMaxValue());
    EXPECT_FLOAT_EQ(c.defaultValue, info.GetDefaultValue());
    // For example, value 1 shows "center" for the alignments, "vertical" for layout_type and
    // "true" for display.
    EXPECT_EQ(c.textOfOne, ValueText(info, 1.0f));
    // The unreferred group publishes nothing under the same property name.
    EXPECT_EQ(nullptr, Find<IConstParamObject>((std::string("other.") + c.property).c_str()));
}

INSTANTIATE_TEST_SUITE_P(Names, LayoutProperties,
                         ::testing::Values(SPropertyCase{"h_align", "H Align", 1, 0, 2, 2, "center"},
                                           SPropertyCase{"v_align", "V Align", 1, 0, 2, 1, "center"},
                                           SPropertyCase{"flex", "Flex", 2, 0, 100, 3, "1"},
                                           SPropertyCase{"h_margin", "H Margin", 1, -5, 100, 4, "1"},
                                           SPropertyCase{"v_margin", "V Margin", 1, -100, 100, 4, "1"},
                                           SPropertyCase{"internal_h_align", "Internal H-Align", 1, 0, 2, 0, "center"},
                                           SPropertyCase{"internal_v_align", "Internal V-Align", 1, 0, 2, 1, "center"},
                                           SPropertyCase{"display", "Display", 0, 0, 1, 1, "true"},
                                           SPropertyCase{"layout_type", "Layout", 1, 0, 2, 1, "vertical"},
                                           SPropertyCase{"spacing", "Spacing", 1, -100, 50, 0, "1"}),
                         [](const auto& info) { return std::string(info.param.property); });

// Setting layout_type to 0 lays the column out as a row, putting b 10 pixels right of a. The
// positions are read straight after SetValue, so the relayout is expected to happen within that
// call.
TEST_F(SkinUIBuilder, APublishedLayoutTypeRearrangesTheGroup)
{
    ASSERT_TRUE(Load("<SKIN><EXPOSED_OBJECTS object_ids='g.layout_type'/>"
                     "<COLUMN id='g'><IMAGE id='a'/><IMAGE id='b'/></COLUMN></SKIN>"));
    IParamObject* layout = Find<IParamObject>("g.layout_type");
    ASSERT_NE(nullptr, layout);
    layout->SetValue(0);
    const Tavro::Core::C2DPoint a = m_built["a"].widget->GetHostPosition();
    const Tavro::Core::C2DPoint b = m_built["b"].widget->GetHostPosition();
    EXPECT_EQ(10, b.x - a.x);
    EXPECT_EQ(0, b.y - a.y);
}

} // namespace

namespace {

// This reopens the same unnamed namespace, so the using-declarations above still apply.
TEST_F(SkinUIBuilder, APublishedWidgetVisibilityHidesTheWidgetInItsPlace)
{
    ASSERT_TRUE(Load("<SKIN><EXPOSED_OBJECTS object_ids='a.visible'/><COLUMN><IMAGE id='a'/><IMAGE id='b'/>"
                     "</COLUMN></SKIN>"));
    // Only the widget named in the exposure list gets a visibility object.
    EXPECT_EQ(nullptr, Find<IConstParamObject>("b.visible"));
    IParamObject* visible = Find<IParamObject>("a.visible");
    ASSERT_NE(nullptr, visible);
    EXPECT_STREQ("a.visible", visible->GetInfo().GetName());
    EXPECT_EQ(0, visible->GetInfo().GetType());
    EXPECT_FLOAT_EQ(1.0f, visible->GetInfo().GetDefaultValue());
    // The text of value 0 is "Hide", while the default value 1 means visible.
    EXPECT_EQ("Hide", ValueText(visible->GetInfo(), 0.0f));
    const int before = m_built["b"].widget->GetHostPosition().y;
    visible->SetValue(0.0f);
    EXPECT_FALSE(m_built["a"].widget->IsVisible());
    // Hiding a does not move b, so the hidden widget keeps its room in the column, unlike a group
    // with display='false'.
    EXPECT_EQ(before, m_built["b"].widget->GetHostPosition().y) << "the hidden widget keeps its place";
}

} // namespace
