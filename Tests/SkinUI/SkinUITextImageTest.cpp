// The text and image elements of the skin UI builder (TEXT, TEXT_FIELD, TEXT_EDIT_BOX, IMAGE,
// IMAGE_GROUP_BOX) built from skin files by their real handlers in a headless window: text
// sizing (one table), the string bindings and their placeholder, mouse sensitivity, the
// picture's draw modes and automatic size, and the nine pieces of a group box found through
// suffix files (one exact golden).
#include "SkinUIElementsFixture.h"

#include "Support/GUI/GestureLog.h"
#include "Support/GoldenImage.h"
#include "Support/PinnedFonts.h"

#include "Tavro/DataModel/GUIWidgets/CGUIImageGroupBox.h"
#include "Tavro/DataModel/GUIWidgets/CGUIStringEditableViewer.h"
#include "Tavro/DataModel/GUIWidgets/CGUIStringViewer.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysStringEditBox.h"
#include "Tavro/GUI/CBitmapLightWidget.h"
#include "Tavro/GUI/CTextLightWidget.h"
#include "Tavro/Graphics/CTextFormat.h"

#include "Platform/Headless/FieldEditorDriver.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace {

using namespace SkinUITest;
using Tavro::Core::C2DRectangle;
using Tavro::Core::C2DSize;
using Tavro::Graphics::CRGBColor;
using Tavro::SkinEngine::SkinModelTypes::IStringObject;
namespace GUIWidgets = Tavro::DataModel::GUIWidgets;
namespace LightWidgets = Tavro::GUI::LightWidgets;
namespace Headless = Platform::Headless;

// graphics drawn at its size over a grey background.
std::unique_ptr<Tavro::Graphics::CDIBBitmap> Render(Tavro::Graphics::I2DGraphics& graphics)
{
    // The bitmap takes the graphics' own size at 32 bits per pixel. It is filled grey before the
    // graphics draws, so any pixel the graphics leaves untouched reads as 128,128,128. The image
    // rows map that colour to '-', and the group box test reads it as "no centre".
    auto bitmap = std::make_unique<Tavro::Graphics::CDIBBitmap>(graphics.GetSize(), 32);
    std::unique_ptr<Tavro::Graphics::IAdaptedDrawSurface> surface(bitmap->NewDrawSurface());
    surface->SetBrushColor(CRGBColor(128, 128, 128));
    surface->FillRectangle(C2DRectangle(0, 0, graphics.GetSize().cx, graphics.GetSize().cy));
    // Drawing comes after the fill, so the graphics lies over the grey and the grey shows only
    // where it draws nothing.
    graphics.Draw(*surface, nullptr);
    return bitmap;
}

// "r,g,b" of a pixel of a 32-bit bitmap (B, G, R, A bytes).
std::string Rgb(const Tavro::Graphics::CDIBBitmap& bitmap, int x, int y)
{
    // The offset counts 4 bytes per pixel and a full row of width pixels per line, computed in
    // size_t. For example, x=5, y=1 on a 12-wide bitmap starts at byte 4*(12+5)=68.
    const auto* p =
        static_cast<const uint8_t*>(bitmap.GetBits()) + 4 * (size_t(y) * size_t(bitmap.GetSize().cx) + size_t(x));
    // The bytes are stored as B, G, R, so red is p[2]. The result is a decimal triple such as
    // "255,0,0", which the tests compare as a string.
    return std::to_string(p[2]) + "," + std::to_string(p[1]) + "," + std::to_string(p[0]);
}

// The real text and image elements watched; IMAGE_PARAM_KNOB stays a 10 x 10 test widget.
class TextImageElements : public SkinUIElements
{
protected:
    void SetUp() override
    {
        // Fonts are pinned before anything is built, so the text measurements below come from
        // known fonts. A failed ASSERT here stops the test before the skin fixture is set up.
        ASSERT_TRUE(Tavro::Test::PinFonts());
        SkinUIElements::SetUp();
        // Only IMAGE_PARAM_KNOB is listed here. The real text and image elements are recorded
        // below with their open handlers, keyed by element name.
        m_standIns = {"IMAGE_PARAM_KNOB"};
        for (const auto& element : CSkinUIElementsHandler::GetTextAndImageElements())
            m_watched[element.element] = element.open;
    }

    // The drawer of a TEXT or TEXT_FIELD.
    Tavro::Graphics::CTextDrawer& Drawer(const std::string& id)
    {
        // The widget's type tells which element built it. A TEXT with only a value is a
        // CTextLightWidget, and a TEXT with string_id is a CGUIStringViewer. Anything else is
        // taken as the editable viewer of a TEXT_FIELD.
        Tavro::GUI::ILightWidget* widget = m_built[id].widget;
        if (auto* text = dynamic_cast<LightWidgets::CTextLightWidget*>(widget))
            return text->m_drawer;
        if (auto* viewer = dynamic_cast<GUIWidgets::CGUIStringViewer*>(widget))
            return viewer->GetTextDrawer();
        return Widget<GUIWidgets::CGUIStringEditableViewer>(id).GetTextDrawer();
    }

    // Returns the model's string object of that id, as Find returns it. Tests use it to set the
    // bound value and to read back what a field wrote.
    IStringObject& String(const char* id) { return *Find<IStringObject>(id); }
};

// ---- text sizing ------------------------------------------------------------------------------

struct STextCase
{
    const char* name;
    const char* attributes;
    // -1: the extent of the text as the drawer measures it, at the given width or unbounded.
    int width;
    // Height -1 likewise expects the measured height. Otherwise the laid-out height must equal
    // this value.
    int height;
    // The expected state of the eWordBreak flag in the drawer's text format after the build.
    bool wordBreak;
};

class TextSizing : public TextImageElements, public ::testing::WithParamInterface<STextCase>
{
};

TEST_P(TextSizing, SizeFollowsTheTextInEachDimensionNotGiven)
{
    const STextCase& c = GetParam();
    // Every case runs twice, once as TEXT and once as TEXT_FIELD, with the same attributes.
    for (const char* element : {"TEXT", "TEXT_FIELD"})
    {
        // The built map, skin and log are cleared so that id 't' and log 0 refer only to this
        // element's load, not to the previous one's.
        m_built.clear();
        m_skin->Clear();
        m_log.Clear();
        ASSERT_TRUE(Load(std::string("<SKIN><STRING id='s' default='alpha beta gamma delta'/><") + element +
                         " id='t' " + c.attributes + "/></SKIN>"))
            << element << ": " << Log(0);
        Tavro::Graphics::CTextDrawer& drawer = Drawer("t");
        // A width of 0 asks for an unbounded measure. In the "width 40" cases the text is measured
        // at 40, so the expected height is the wrapped height.
        const C2DSize measured = drawer.ComputeTextSize(c.width == -1 ? 0 : c.width, nullptr);
        if (c.width == -1)
        {
            // This check runs only in the unbounded case, where a zero extent would make the width
            // comparison below pass trivially.
            EXPECT_GT(measured.cx, 0) << element << ": the words measured on one line";
        }
        const C2DSize size = SizeOf("t");
        // In "a fixed height only" the width expected is measured.cx and the height is 30. In "a
        // fixed size" the expected size is 80 x 30.
        EXPECT_EQ(c.width == -1 ? measured.cx : c.width, size.cx) << element;
        EXPECT_EQ(c.height == -1 ? measured.cy : c.height, size.cy) << element;
        // Word break survives only with a width. The third case asks for word_break='true' without
        // one and expects the flag to be clear.
        EXPECT_EQ(c.wordBreak, (drawer.GetTextFormat().flags & Tavro::Graphics::CTextFormat::eWordBreak) != 0)
            << element;
    }
}

const STextCase kTextCases[] = {
    {"a fixed text follows its words", "value='Gain'", -1, -1, false},
    {"a string follows its text", "string_id='s'", -1, -1, false},
    {"word break without a width breaks nothing", "string_id='s' value='Gain' word_break='true'", -1, -1, false},
    {"a width keeps word break and measures at that width", "string_id='s' value='x' width='40' word_break='true'", 40,
     -1, true},
    {"multiline wrapped at 40", "string_id='s' value='x' width='40' multiline='true' word_break='true'", 40, -1, true},
    {"a fixed size", "string_id='s' value='Gain' width='80' height='30'", 80, 30, false},
    {"a fixed height only", "string_id='s' value='Gain' height='30'", -1, 30, false},
    {"an absurd size is bounded", "string_id='s' width='2147483647' height='-2147483648'", 16384, 0, false},
};

// Each instance is named by RowName applied to the case's name.
INSTANTIATE_TEST_SUITE_P(Cases, TextSizing, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return RowName(info.param.name); });

// The element's own value is the fixed text; TEXT takes a string over it.
TEST_F(TextImageElements, TextShowsTheStringOverItsValueAndFollowsIt)
{
    // Three texts are built: one with a value only, one with both a string and a value, and one
    // with neither.
    ASSERT_TRUE(Load("<SKIN><STRING id='s' default='Gain stage'/><TEXT id='fixed' value='Drive'/>"
                     "<TEXT id='both' string_id='s' value='Drive'/><TEXT id='empty'/></SKIN>"));
    EXPECT_STREQ("Drive", Widget<LightWidgets::CTextLightWidget>("fixed").m_text.GetValue());
    EXPECT_STREQ("", Widget<LightWidgets::CTextLightWidget>("empty").m_text.GetValue());
    // With string_id the element becomes a string viewer, and it shows the string's default rather
    // than 'Drive'.
    auto& viewer = Widget<GUIWidgets::CGUIStringViewer>("both");
    EXPECT_STREQ("Gain stage", viewer.GetViewer().GetValue());
    // The width is read before the change. No width was given, so setting a longer string must
    // widen the laid-out element.
    const int before = SizeOf("both").cx;
    String("s").SetValue("Gain stage with a much longer name");
    EXPECT_STREQ("Gain stage with a much longer name", viewer.GetViewer().GetValue());
    EXPECT_GT(SizeOf("both").cx, before) << "a width not given follows the text";
}

TEST_F(TextImageElements, ATextBoundToAMissingStringShowsThePlaceholder)
{
    // The load reports failure and logs the unknown id, yet the TEXT is still built and shows "?".
    EXPECT_FALSE(Load("<SKIN><TEXT id='t' string_id='nosuch' value='Drive'/></SKIN>"));
    EXPECT_TRUE(Logged(0, "nosuch: Unknown identifier (object does not exist).")) << Log(0);
    EXPECT_STREQ("?", Widget<GUIWidgets::CGUIStringViewer>("t").GetViewer().GetValue());
}

TEST_F(TextImageElements, OnlyTheTextFieldTakesTheMouseByDefault)
{
    // TEXT is off by default and TEXT_FIELD is on. Each element's mouse_sensitive attribute
    // reverses that default.
    ASSERT_TRUE(Load("<SKIN><STRING id='s'/><TEXT id='text' value='a'/><TEXT_FIELD id='field' string_id='s'/>"
                     "<TEXT id='text_on' value='a' mouse_sensitive='true'/>"
                     "<TEXT_FIELD id='field_off' string_id='s' mouse_sensitive='false'/></SKIN>"));
    EXPECT_FALSE(m_built["text"].widget->IsMouseSensitive());
    EXPECT_TRUE(m_built["field"].widget->IsMouseSensitive());
    EXPECT_TRUE(m_built["text_on"].widget->IsMouseSensitive());
    EXPECT_FALSE(m_built["field_off"].widget->IsMouseSensitive());
}

// An edit of the field's string is a gesture of the whole skin; the field writes the string.
TEST_F(TextImageElements, TheTextFieldEditsItsStringInAGestureOfTheSkin)
{
    ASSERT_TRUE(Load("<SKIN><STRING id='s' default='old'/><TEXT_FIELD id='f' string_id='s'/></SKIN>"));
    auto& field = Widget<GUIWidgets::CGUIStringEditableViewer>("f");
    // The log records the skin's gesture calls. One BeginCapture/EndCapture pair on the control
    // yields "begin end".
    GUITest::CGestureLog skin(*m_skin);
    field.GetControl().BeginCapture();
    field.GetControl().SetValue("new");
    field.GetControl().EndCapture();
    EXPECT_STREQ("new", String("s").GetValue());
    EXPECT_EQ("begin end", skin.Take());
}

// ---- edit box ---------------------------------------------------------------------------------

struct SEditCase
{
    const char* name;
    // The change_on_type value written into the skin, or nullptr to leave the attribute out.
    const char* changeOnType;
    // The string's value expected after typing and before Return.
    const char* whileTyping;
};

class StringEditBox : public TextImageElements, public ::testing::WithParamInterface<SEditCase>
{
};

TEST_P(StringEditBox, WritesOnReturnAndOnEveryKeyOnlyWhenAskedExactly)
{
    const SEditCase& c = GetParam();
    // An absent case writes no attribute at all, which is not the same as an empty one.
    const std::string attribute =
        c.changeOnType != nullptr ? std::string("change_on_type='") + c.changeOnType + "'" : "";
    ASSERT_TRUE(
        Load("<SKIN><STRING id='s' default='old'/><TEXT_EDIT_BOX id='e' string_id='s' " + attribute + "/></SKIN>"));
    // The edit box is reached through the native widget recorded at the build, not through the
    // light widget.
    auto& box = dynamic_cast<GUIWidgets::CGUISysStringEditBox&>(*m_built["e"].native);
    // With no width or height the box is expected at 100 x 20.
    EXPECT_EQ(100, box.GetSize().cx);
    EXPECT_EQ(20, box.GetSize().cy);
    // The native handle is the view the headless driver types into. It must already exist after
    // the load.
    const id field = static_cast<id>(box.GetNativeHandle());
    ASSERT_NE(nil, field) << "the box's view opened at the build";
    GUITest::CGestureLog skin(*m_skin);
    // All text is selected first, so typing "new" replaces "old" instead of adding to it.
    box.SelectAll();
    ASSERT_TRUE(Headless::TypeIntoField(field, "new"));
    // Only exactly "true" writes on each key. "True", "false" and an absent attribute keep "old"
    // until the edit ends.
    EXPECT_STREQ(c.whileTyping, String("s").GetValue());
    // Ending with Return writes the text in every row.
    ASSERT_TRUE(Headless::EndFieldEditing(field, Headless::FieldEditEnd::Return));
    EXPECT_STREQ("new", String("s").GetValue());
    EXPECT_EQ("begin end", skin.Take()) << "editing is a gesture of the skin";
}

INSTANTIATE_TEST_SUITE_P(Rows, StringEditBox,
                         ::testing::Values(SEditCase{"absent", nullptr, "old"}, SEditCase{"true", "true", "new"},
                                           SEditCase{"capitalised", "True", "old"}, SEditCase{"false", "false", "old"}),
                         [](const auto& info) { return RowName(info.param.name); });

// ---- images -----------------------------------------------------------------------------------

// A 4 x 2 picture, red on its left half and blue on its right.
class ImageElements : public TextImageElements
{
protected:
    void SetUp() override
    {
        TextImageElements::SetUp();
        // The 4 x 2 picture has columns 0-1 red and columns 2-3 blue.
        WriteRegions(
            m_folder.PathOf("halves.png"), C2DSize(4, 2),
            {{C2DRectangle(0, 0, 2, 2), CRGBColor(255, 0, 0)}, {C2DRectangle(2, 0, 2, 2), CRGBColor(0, 0, 255)}});
    }
};

struct SImageCase
{
    const char* name;
    const char* attributes;
    // The drawing along the first row of the widget at that many pixels: R red, B blue, - the
    // grey background, ? a blend (the stretched picture is smoothed where its halves meet).
    const char* row;
    // The size after the layout: a picture that follows the layout takes its 10 x 10 child's.
    int width;
    // Expected laid-out height, read the same way as the width.
    int height;
};

class ImageModes : public ImageElements, public ::testing::WithParamInterface<SImageCase>
{
};

TEST_P(ImageModes, DrawModeAndAutomaticSize)
{
    const SImageCase& c = GetParam();
    // The knob child gives the layout a 10 x 10 content. A picture that follows the layout
    // therefore expects 10 x 10.
    ASSERT_TRUE(Load(std::string("<SKIN><IMAGE id='i' image='halves.png' ") + c.attributes +
                     "><IMAGE_PARAM_KNOB/></IMAGE></SKIN>"))
        << Log(0);
    EXPECT_EQ(c.width, SizeOf("i").cx);
    EXPECT_EQ(c.height, SizeOf("i").cy);
    auto& graphics = Widget<LightWidgets::CBitmapLightWidget>("i").m_graphics;
    // The graphics is redrawn at the row string's length by 2. For "RRBB----" that is 8 pixels: a
    // normal picture fills 4, and 4 stay grey.
    graphics.SetSize(C2DSize(static_cast<int>(std::strlen(c.row)), 2));
    const auto bitmap = Render(graphics);
    std::string row;
    for (int x = 0; x < bitmap->GetSize().cx; ++x)
    {
        const std::string rgb = Rgb(*bitmap, x, 0);
        // Any colour other than pure red, pure blue or the background counts as a blend.
        row += rgb == "255,0,0" ? 'R' : rgb == "0,0,255" ? 'B' : rgb == "128,128,128" ? '-' : '?';
    }
    EXPECT_EQ(c.row, row);
}

const SImageCase kImageCases[] = {
    {"normal at the picture's size", "", "RRBB----", 4, 2},
    {"repeat tiles and follows the layout", "repeat='true'", "RRBBRRBB", 10, 10},
    {"stretch stretches at the picture's size", "stretch='true'", "RRR??BBB", 4, 2},
    {"stretch wins over repeat, which still follows the layout", "repeat='true' stretch='true'", "RRR??BBB", 10, 10},
    {"repeat with a width follows the layout in height only", "repeat='true' width='6'", "RRBBRRBB", 6, 10},
    {"a given size", "width='7' height='3'", "RRBB----", 7, 3},
    {"stretch with a given size", "stretch='true' width='12' height='5'", "RRR??BBB", 12, 5},
    {"repeat only when exactly true", "repeat='True'", "RRBB----", 4, 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, ImageModes, ::testing::ValuesIn(kImageCases),
                         [](const auto& info) { return RowName(info.param.name); });

TEST_F(ImageElements, AMissingPictureOrAMaskOfAnotherSizeLoadsTheSkin)
{
    WriteRegions(m_folder.PathOf("odd.png"), C2DSize(4, 2), {{C2DRectangle(0, 0, 4, 2), CRGBColor(0, 255, 0)}});
    // The 9 x 9 mask does not match odd.png's 4 x 2 size.
    WriteRegions(m_folder.PathOf("odd_mask.png"), C2DSize(9, 9),
                 {{C2DRectangle(0, 0, 9, 9), CRGBColor(255, 255, 255)}});
    ASSERT_TRUE(Load("<SKIN><IMAGE id='missing' image='nosuch.png'/><IMAGE id='sized' image='nosuch.png' width='5' "
                     "height='6'/><IMAGE id='odd' image='odd.png'/></SKIN>"))
        << Log(0);
    // A picture that cannot be found, with no size given, lays out at 0 x 0.
    EXPECT_EQ(0, SizeOf("missing").cx);
    EXPECT_EQ(0, SizeOf("missing").cy);
    // A given size is kept even without the picture.
    EXPECT_EQ(5, SizeOf("sized").cx);
    EXPECT_EQ(6, SizeOf("sized").cy);
    // Neither the missing picture nor the mismatched mask writes any log entry.
    EXPECT_TRUE(Entries(0).empty()) << Log(0);
}

TEST_F(ImageElements, APictureIsNotMouseSensitiveByDefault)
{
    ASSERT_TRUE(Load("<SKIN><IMAGE id='plain' image='halves.png'/>"
                     "<IMAGE id='on' image='halves.png' mouse_sensitive='true'/></SKIN>"));
    // A picture is not mouse sensitive by default; mouse_sensitive='true' makes it so.
    EXPECT_FALSE(m_built["plain"].widget->IsMouseSensitive());
    EXPECT_TRUE(m_built["on"].widget->IsMouseSensitive());
}

// ---- group box --------------------------------------------------------------------------------

// Nine 4 x 4 pieces of flat colours beside "frame.png" (which does not exist itself).
class GroupBox : public ImageElements
{
protected:
    void WritePieces(std::initializer_list<const char*> skipped)
    {
        // Each suffix is paired with a distinct flat colour, so a pixel's colour tells which piece
        // drew it.
        const struct
        {
            const char* suffix;
            CRGBColor color;
        } pieces[] = {
            {"_top_left", CRGBColor(255, 0, 0)},      {"_top", CRGBColor(0, 255, 0)},
            {"_top_right", CRGBColor(0, 0, 255)},     {"_left", CRGBColor(255, 255, 0)},
            {"_center", CRGBColor(255, 255, 255)},    {"_right", CRGBColor(0, 255, 255)},
            {"_bottom_left", CRGBColor(255, 0, 255)}, {"_bottom", CRGBColor(0, 0, 0)},
            {"_bottom_right", CRGBColor(128, 0, 0)},
        };
        for (const auto& piece : pieces)
        {
            // strcmp compares the suffix text, not pointers, so any spelling of a skipped suffix
            // matches.
            if (std::find_if(skipped.begin(), skipped.end(),
                             [&](const char* s) { return std::strcmp(s, piece.suffix) == 0; }) != skipped.end())
                continue;
            // Each piece is written as a file such as "frame_top_left.png". "frame.png" itself is
            // never written.
            WriteRegions(m_folder.PathOf(std::string("frame") + piece.suffix + ".png"), C2DSize(4, 4),
                         {{C2DRectangle(0, 0, 4, 4), piece.color}});
        }
    }
};

TEST_F(GroupBox, TheNinePiecesComeFromTheSuffixFilesAndFrameTheBox)
{
    WritePieces({});
    ASSERT_TRUE(Load("<SKIN><IMAGE_GROUP_BOX id='g' image='frame.png' width='20' height='14'>"
                     "<IMAGE_PARAM_KNOB/></IMAGE_GROUP_BOX></SKIN>"))
        << Log(0);
    EXPECT_EQ(20, SizeOf("g").cx);
    EXPECT_EQ(14, SizeOf("g").cy);
    // A group box is expected not to take the mouse by default.
    EXPECT_FALSE(m_built["g"].widget->IsMouseSensitive());
    const auto bitmap = Render(Widget<GUIWidgets::CGUIImageGroupBox>("g").GetImageGraphics());
    std::unique_ptr<Tavro::Graphics::IImage> image(bitmap->CreateImage());
    // An exact golden: any pixel difference from the stored image fails the test.
    EXPECT_TRUE(Tavro::Test::MatchesGolden(image->GetPlatformImage(), "SkinImageGroupBox", Tavro::Test::kExactGolden));
}

TEST_F(GroupBox, AnAttributeWinsOverTheSuffixFileAndAMissingPieceShowsNothing)
{
    // The centre and bottom-right pieces are left out, and other.png supplies a separate top left.
    WritePieces({"_center", "_bottom_right"});
    WriteRegions(m_folder.PathOf("other.png"), C2DSize(4, 4), {{C2DRectangle(0, 0, 4, 4), CRGBColor(10, 20, 30)}});
    ASSERT_TRUE(Load("<SKIN><IMAGE_GROUP_BOX id='g' image='frame.png' image_top_left='other.png' width='12' "
                     "height='12'/></SKIN>"))
        << Log(0);
    const auto bitmap = Render(Widget<GUIWidgets::CGUIImageGroupBox>("g").GetImageGraphics());
    // On the 12 x 12 box, pixel (1,1) lies in the 4 x 4 top-left corner. It shows other.png, so
    // the attribute wins over frame_top_left.png.
    EXPECT_EQ("10,20,30", Rgb(*bitmap, 1, 1)) << "top left from its own attribute";
    // Pixel (5,1) lies in the top edge between the corners, which covers columns 4-7.
    EXPECT_EQ("0,255,0", Rgb(*bitmap, 5, 1)) << "top from frame_top.png";
    // Pixel (5,5) is in the centre region, where nothing draws, so the grey from Render shows.
    EXPECT_EQ("128,128,128", Rgb(*bitmap, 5, 5)) << "no centre";
    // Pixel (10,10) is in the bottom-right corner region, columns and rows 8-11. It reads black
    // because the bottom edge reaches into it.
    EXPECT_EQ("0,0,0", Rgb(*bitmap, 10, 10)) << "no bottom right: the bottom edge runs to the box's corner";
    EXPECT_EQ("0,0,0", Rgb(*bitmap, 5, 10)) << "bottom";
}

// Without a size the box follows its content: the 10 x 10 child.
TEST_F(GroupBox, WithoutASizeTheBoxFollowsTheLayout)
{
    WritePieces({});
    // Box 'g' has no size and box 'h' has only a width. Each holds the 10 x 10 knob.
    ASSERT_TRUE(Load("<SKIN><IMAGE_GROUP_BOX id='g' image='frame.png'><IMAGE_PARAM_KNOB/></IMAGE_GROUP_BOX>"
                     "<IMAGE_GROUP_BOX id='h' image='frame.png' width='30'><IMAGE_PARAM_KNOB/></IMAGE_GROUP_BOX>"
                     "</SKIN>"));
    EXPECT_EQ(10, SizeOf("g").cx);
    EXPECT_EQ(10, SizeOf("g").cy);
    // The given width 30 is kept, while the height still follows the 10-high child.
    EXPECT_EQ(30, SizeOf("h").cx);
    EXPECT_EQ(10, SizeOf("h").cy);
}

} // namespace
