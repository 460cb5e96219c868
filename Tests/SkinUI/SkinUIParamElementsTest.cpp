// The parameter elements of the skin UI builder (knobs, buttons, parameter texts) built from
// skin files by their real handlers in a headless window: natural size and automatic size
// (one table), mouse sensitivity, the kind of binding, the link-phase failures, the value
// format, the text colours of the text control, and the widgets driven by injected input.
#include "SkinUIElementsFixture.h"

#include "Support/FunctionCommand.h"
#include "Support/GUI/GestureLog.h"
#include "Support/GUI/NativeInputScript.h"
#include "Support/GoldenImage.h"
#include "Support/PinnedFonts.h"

#include "Tavro/DataModel/GUIWidgets/CGUIImageActionButton.h"
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamButton.h"
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamDropDownList.h"
#include "Tavro/DataModel/GUIWidgets/CGUIInvisibleParamDropDownList.h"
#include "Tavro/DataModel/Objects/CAction.h"
#include "Tavro/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Tavro/DataModel/GUIWidgets/CSkinLinearParamSlider.h"
#include "Tavro/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Tavro/DataModel/GUIWidgets/CGUIParamTextWidget.h"
#include "Tavro/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Tavro/Graphics/CTextFormat.h"

#include "Platform/Headless/EventInjection.h"
#include "Platform/Headless/FieldEditorDriver.h"
#include "Platform/Headless/WindowServer.h"

#include <initializer_list>

namespace {

using namespace SkinUITest;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::Graphics::CRGBColor;
using Tavro::SkinEngine::SkinModelTypes::IParamObject;
namespace GUIWidgets = Tavro::DataModel::GUIWidgets;
namespace Headless = Platform::Headless;

// A picture of flat bands of `band` pixels, one colour per band, stacked along the strip's
// axis (vertical: rows), written as a PNG file.
void WriteStrip(const std::string& path, C2DSize size, bool vertical, int band, std::initializer_list<CRGBColor> colors)
{
    // Each band covers the full breadth of the picture and `band` pixels along the axis. For
    // example, a 24 x 96 vertical strip with band 24 and four colours gets rows 0-23, 24-47, 48-71
    // and 72-95. Each band starts where the previous one ended; the size is not checked against
    // band times the number of colours.
    std::vector<std::pair<Tavro::Core::C2DRectangle, CRGBColor>> bands;
    int offset = 0;
    for (const CRGBColor& color : colors)
    {
        bands.emplace_back(vertical ? Tavro::Core::C2DRectangle(0, offset, size.cx, band)
                                    : Tavro::Core::C2DRectangle(offset, 0, band, size.cy),
                           color);
        offset += band;
    }
    WriteRegions(path, size, bands);
}

// The real parameter elements watched; IMAGE stays a 10 x 10 test widget.
class ParamElements : public SkinUIElements
{
protected:
    void SetUp() override
    {
        // The fonts are pinned before the shared setup runs, and the whole test stops if pinning
        // fails.
        ASSERT_TRUE(Tavro::Test::PinFonts());
        SkinUIElements::SetUp();
        m_standIns = {"IMAGE"};
        for (const auto& element : CSkinUIElementsHandler::GetParamElements())
            m_watched[element.element] = element.open;
        const std::string& folder = m_folder.GetPath();
        // 48 x 3072 holds 64 frames of 48 x 48 (3072 / 64 = 48).
        WritePicture(folder + "/knob64.png", C2DSize(48, 3072));
        // 160 x 40 splits into four horizontal frames of 40 x 40, or four vertical ones of 160 x
        // 10.
        WritePicture(folder + "/wide.png", C2DSize(160, 40));
        // 48 x 96 is two frames of 48 x 48, which is what a knob uses by default.
        WritePicture(folder + "/tall.png", C2DSize(48, 96));
        // Only 10 rows, so 64 frames leave each frame a single row.
        WritePicture(folder + "/short.png", C2DSize(48, 10));
        // 100 rows are not a multiple of 3: three frames get 33 rows each, and four frames get 25.
        WritePicture(folder + "/uneven.png", C2DSize(30, 100));
        // Two vertical frames of 30 x 20 for a button; the whole 30 x 40 for a switch.
        WritePicture(folder + "/button.png", C2DSize(30, 40));
        // Slider track and thumb, vertical.
        WritePicture(folder + "/track.png", C2DSize(20, 100));
        WritePicture(folder + "/thumb.png", C2DSize(20, 10));
        // The same pair turned on its side, for horizontal sliders and meters.
        WritePicture(folder + "/htrack.png", C2DSize(100, 20));
        WritePicture(folder + "/hthumb.png", C2DSize(10, 20));
        // Registers the action "go" for every test. The table test registers it again before its
        // second load.
        AddAction();
    }

    // The model's action "go", counting its runs (the model does not own it).
    void AddAction() { ASSERT_TRUE(Model().AddAction("go", &m_action, 0)); }

    // Declared before m_run and m_action: members are built in declaration order, and m_action
    // takes the address of m_run.
    int m_runs = 0;
    // Counts each run of the action, so a test can check how many clicks reached it.
    Tavro::Testing::CFunctionCommand m_run{[this] { ++m_runs; }};
    Tavro::DataModel::Objects::CAction m_action{&m_run, false};

    // A built element is either a light widget or a native one. Whichever pointer is set is asked.
    bool IsMouseSensitive(const std::string& id)
    {
        const SBuilt& built = m_built[id];
        return built.widget != nullptr ? built.widget->IsMouseSensitive() : built.native->IsMouseSensitive();
    }

    // Dereferences without a check, so it is only called with ids the loaded skin defines.
    IParamObject& Param(const char* id) { return *Find<IParamObject>(id); }

    void Mouse(NSUInteger type, CGPoint point)
    {
        // Delivered with Delivery::Now, so the widget has handled the event before the caller
        // reads the parameter.
        Headless::InjectMouse(NativeWindow(), point, type, 1, 0, Headless::Delivery::Now);
    }
    // The pointer moves to a point of the window (tracking moves, enter and exit).
    void MoveTo(CGPoint point)
    {
        // The point is converted from base to screen coordinates before MoveMouse, so the pointer
        // lands on the same window point that Mouse uses.
        Headless::MoveMouse(Send<CGPoint, CGPoint>(NativeWindow(), GUITest::S("convertBaseToScreen:"), point),
                            Headless::Delivery::Now);
    }
    // Enter at from, press, drag by each step in turn (base coordinates: y grows upward),
    // release where the drag ended.
    void Drag(CGPoint from, std::initializer_list<CGPoint> steps)
    {
        // Each step is an offset from `from`, not from the previous step. For example, {0, 30},
        // {0, 50} ends 50 pixels above the start. Without steps, the release happens at `from`.
        MoveTo(from);
        Mouse(NSEventTypeLeftMouseDown, from);
        CGPoint at = from;
        for (const CGPoint& step : steps)
        {
            at = CGPoint{from.x + step.x, from.y + step.y};
            Mouse(NSEventTypeLeftMouseDragged, at);
        }
        Mouse(NSEventTypeLeftMouseUp, at);
    }
    void Click(CGPoint point)
    {
        // Moving first lets the widget see the pointer enter before the press.
        MoveTo(point);
        Mouse(NSEventTypeLeftMouseDown, point);
        Mouse(NSEventTypeLeftMouseUp, point);
    }

    // The content point of a point of a light widget (the skin's root light widget lies at the
    // window's origin).
    CGPoint Base(const std::string& id, int x, int y)
    {
        // GetHostPosition plus the point gives a position with y growing downward. Subtracting
        // from 300 - 1 turns it into a base y that grows upward. For example, a widget at (0, 0)
        // with the point (24, 24) gives (24, 275).
        const C2DPoint p = m_built[id].widget->GetHostPosition();
        return CGPoint{double(p.x + x), double(300 - 1 - (p.y + y))};
    }
};

// ---- natural size, automatic size, mouse sensitivity, binding ---------------------------------

enum class EBinding
{
    // Needs a writable parameter, so a read-only one is refused.
    Writable,
    // Accepts a read-only parameter, so the load with window.loaded succeeds.
    ReadOnly,
    // Bound by an action attribute, so a parameter id is refused.
    Action
};

struct SElementCase
{
    // Row label; RowName turns it into the test's name.
    const char* name;
    // The element's attributes other than id and param_id; the element holds a 10 x 10
    // child, which an automatic dimension would follow.
    const char* element;
    // Spliced verbatim after the binding attribute, so it may be empty.
    const char* attributes;
    // -1: the extent of the widget's text, as its drawer measures it now.
    int width;
    int height;
    // Expected result of IsMouseSensitive for the built element.
    bool mouseSensitive;
    // Chooses both the binding attribute and the binding expected to be refused on the second
    // load.
    EBinding binding;
};

class ParamElementTable : public ParamElements, public ::testing::WithParamInterface<SElementCase>
{
protected:
    // The element bound to id (its parameter, or its action for an action button).
    std::string Skin(const char* id) const
    {
        // Parameter p spans 0..10 with a default of 2.5 and unit dB. Action rows use the attribute
        // "action"; every other row uses "param_id".
        const SElementCase& c = GetParam();
        const char* attribute = c.binding == EBinding::Action ? "action" : "param_id";
        return std::string("<SKIN><PARAM id='p' min='0' max='10' default='2.5' unit='dB'/><") + c.element + " id='e' " +
               attribute + "='" + id + "' " + c.attributes + "><IMAGE/></" + c.element + "></SKIN>";
    }
};

TEST_P(ParamElementTable, SizeSensitivityAndBinding)
{
    const SElementCase& c = GetParam();
    // The first load gives each row the binding it accepts: "go" for action buttons and "p" for
    // everything else.
    ASSERT_TRUE(Load(Skin(c.binding == EBinding::Action ? "go" : "p"))) << Log(0);
    // Checks that at least one of the two pointers was built.
    ASSERT_NE(nullptr, m_built["e"].native != nullptr ? static_cast<void*>(m_built["e"].native) : m_built["e"].widget);
    C2DSize expected(c.width, c.height);
    // For a -1 dimension, the expected value is whatever the drawer measures now. The text widget
    // and the text control reach their drawers by different paths.
    if (c.width == -1 || c.height == -1)
    {
        const C2DSize text =
            dynamic_cast<GUIWidgets::CGUIParamTextWidget*>(m_built["e"].widget) != nullptr
                ? Widget<GUIWidgets::CGUIParamTextWidget>("e").GetTextDrawer().ComputeTextSize(0, nullptr)
                : Widget<GUIWidgets::CGUIParamTextControl>("e").GetTextGraphics().GetTextDrawer().ComputeTextSize(
                      0, nullptr);
        // The text must be wider than the 10-wide child, so following the text can be told apart
        // from following the child.
        EXPECT_GT(text.cx, 10);
        expected = C2DSize(c.width == -1 ? text.cx : c.width, c.height == -1 ? text.cy : c.height);
    }
    const C2DSize size = SizeOf("e");
    EXPECT_EQ(expected.cx, size.cx);
    EXPECT_EQ(expected.cy, size.cy);
    EXPECT_EQ(c.mouseSensitive, IsMouseSensitive("e"));
    EXPECT_TRUE(Entries(1).empty()) << Log(1);

    // A read-only parameter takes only read-only bindings; an action button takes only actions.
    m_built.clear();
    m_skin->Clear();
    m_log.Clear();
    AddAction();
    // Action buttons now get the parameter p. Every other row gets window.loaded, which only
    // read-only elements accept.
    const bool loaded = Load(Skin(c.binding == EBinding::Action ? "p" : "window.loaded"));
    EXPECT_EQ(c.binding == EBinding::ReadOnly, loaded) << Log(0);
    // Refusals are errors, at level 0. Read-only rows load, so no refusal message is expected for
    // them.
    const char* refused = c.binding == EBinding::Writable
                              ? "window.loaded: Unknown parameter identifier (wrong object type)."
                          : c.binding == EBinding::Action ? "p: Unknown action identifier (wrong object type)."
                                                          : nullptr;
    // For a read-only row both sides are false. For any other row, the refusal message must have
    // been logged.
    EXPECT_EQ(refused != nullptr, refused != nullptr && Logged(0, refused)) << Log(0);
}

// Frame height is the picture's height divided by images_count, or the width when the orientation
// is the exact word 'horizontal'. Examples: 96 / 2 = 48 with the default count, 100 / 3 = 33, and
// 160 / 4 = 40. 'Horizontal' counts as vertical, giving 160 x 10. A count of 0 or below means one
// frame. Sixty-four frames in 10 rows still get 1 row. Missing pictures give 0 x 0. An edit box is
// 100 x 20 by default. A size of -1 follows the layout, other negative sizes become 0, and huge
// ones are clamped to 16384.
const SElementCase kElementCases[] = {
    {"knob of 64 frames over a 48x3072 strip", "IMAGE_PARAM_KNOB", "images_count='64' image='knob64.png'", 48, 48, true,
     EBinding::Writable},
    {"knob over a horizontal strip", "IMAGE_PARAM_KNOB",
     "images_count='4' image='wide.png' image_orientation='horizontal'", 40, 40, true, EBinding::Writable},
    {"knob orientation word is exact", "IMAGE_PARAM_KNOB",
     "images_count='4' image='wide.png' image_orientation='Horizontal'", 160, 10, true, EBinding::Writable},
    {"knob of two frames by default", "IMAGE_PARAM_KNOB", "image='tall.png'", 48, 48, true, EBinding::Writable},
    {"knob images_count 0 is one frame", "IMAGE_PARAM_KNOB", "images_count='0' image='tall.png'", 48, 96, true,
     EBinding::Writable},
    {"knob images_count -5 is one frame", "IMAGE_PARAM_KNOB", "images_count='-5' image='tall.png'", 48, 96, true,
     EBinding::Writable},
    {"knob with more frames than rows", "IMAGE_PARAM_KNOB", "images_count='64' image='short.png'", 48, 1, true,
     EBinding::Writable},
    {"knob over a strip not a multiple of the count", "IMAGE_PARAM_KNOB", "images_count='3' image='uneven.png'", 30, 33,
     true, EBinding::Writable},
    {"knob without its image", "IMAGE_PARAM_KNOB", "images_count='8' image='missing.png'", 0, 0, true,
     EBinding::Writable},
    {"knob not mouse sensitive", "IMAGE_PARAM_KNOB", "image='tall.png' mouse_sensitive='false'", 48, 48, false,
     EBinding::Writable},
    {"button of two frames", "IMAGE_PARAM_BUTTON", "image='button.png'", 30, 20, true, EBinding::Writable},
    {"button of four frames side by side", "IMAGE_PARAM_BUTTON",
     "images_count='4' image='wide.png' image_orientation='horizontal'", 40, 40, true, EBinding::Writable},
    {"vertical slider, the thumb beyond the track's ends", "IMAGE_PARAM_SLIDER",
     "image='track.png' thumb_image='thumb.png'", 20, 109, true, EBinding::Writable},
    {"vertical slider, the thumb inside the margins", "IMAGE_PARAM_SLIDER",
     "image='track.png' thumb_image='thumb.png' margin_before='5' margin_after='5'", 20, 100, true, EBinding::Writable},
    {"horizontal slider", "IMAGE_PARAM_SLIDER", "orientation='horizontal' image='htrack.png' thumb_image='hthumb.png'",
     109, 20, true, EBinding::Writable},
    {"slider orientation word is exact", "IMAGE_PARAM_SLIDER",
     "orientation='Horizontal' image='htrack.png' thumb_image='hthumb.png'", 100, 39, true, EBinding::Writable},
    {"slider of given width", "IMAGE_PARAM_SLIDER", "image='track.png' thumb_image='thumb.png' width='150'", 150, 109,
     true, EBinding::Writable},
    {"slider with margins beyond its track", "IMAGE_PARAM_SLIDER",
     "image='track.png' thumb_image='thumb.png' margin_before='80' margin_after='2147483647'", 20, 100, true,
     EBinding::Writable},
    {"slider without pictures", "IMAGE_PARAM_SLIDER", "", 0, 0, true, EBinding::Writable},
    {"image meter of four frames", "IMAGE_PARAM_METER", "images_count='4' image='uneven.png'", 30, 25, false,
     EBinding::ReadOnly},
    {"image meter with more frames than rows", "IMAGE_PARAM_METER", "images_count='64' image='short.png'", 48, 1, false,
     EBinding::ReadOnly},
    {"image meter mouse sensitive on request", "IMAGE_PARAM_METER", "image='tall.png' mouse_sensitive='true'", 48, 48,
     true, EBinding::ReadOnly},
    {"linear meter", "IMAGE_PARAM_LINEAR_METER", "image='track.png'", 20, 100, false, EBinding::ReadOnly},
    {"linear meter of given width", "IMAGE_PARAM_LINEAR_METER", "image='track.png' width='30'", 30, 100, false,
     EBinding::ReadOnly},
    {"horizontal linear meter", "IMAGE_PARAM_LINEAR_METER",
     "orientation='horizontal' image='htrack.png' thumb_image='hthumb.png'", 109, 20, false, EBinding::ReadOnly},
    {"invisible button follows the layout", "INVISIBLE_PARAM_BUTTON", "", 10, 10, true, EBinding::Writable},
    {"invisible button of given size", "INVISIBLE_PARAM_BUTTON", "width='25' height='7' loop='false'", 25, 7, true,
     EBinding::Writable},
    {"invisible switch width -5 is a fixed 0", "INVISIBLE_PARAM_TOGGLE_SWITCH", "width='-5'", 0, 10, true,
     EBinding::Writable},
    {"invisible switch width -1 follows the layout", "INVISIBLE_PARAM_TOGGLE_SWITCH", "width='-1' height='30'", 10, 30,
     true, EBinding::Writable},
    {"invisible switch of absurd size", "INVISIBLE_PARAM_TOGGLE_SWITCH", "width='2147483647' height='-2147483648'",
     16384, 0, true, EBinding::Writable},
    {"invisible switch not mouse sensitive", "INVISIBLE_PARAM_TOGGLE_SWITCH", "mouse_sensitive='false'", 10, 10, false,
     EBinding::Writable},
    {"image switch", "IMAGE_PARAM_TOGGLE_SWITCH", "image='button.png'", 30, 40, true, EBinding::Writable},
    {"image switch without its image", "IMAGE_PARAM_TOGGLE_SWITCH", "image='missing.png'", 0, 0, true,
     EBinding::Writable},
    {"image menu button", "IMAGE_PARAM_MENU_BUTTON", "image='wide.png'", 160, 40, true, EBinding::Writable},
    {"invisible menu button", "INVISIBLE_PARAM_MENU_BUTTON", "width='20' height='12'", 20, 12, true,
     EBinding::Writable},
    {"image action button", "IMAGE_ACTION_BUTTON", "image='button.png'", 30, 40, true, EBinding::Action},
    {"invisible action button", "INVISIBLE_ACTION_BUTTON", "height='-1'", 10, 10, true, EBinding::Action},
    {"text follows its text", "PARAM_TEXT", "", -1, -1, false, EBinding::ReadOnly},
    {"text without width, word break on", "PARAM_TEXT", "word_break='true'", -1, -1, false, EBinding::ReadOnly},
    {"text of fixed size", "PARAM_TEXT", "width='80' height='30'", 80, 30, false, EBinding::ReadOnly},
    {"text of fixed width", "PARAM_TEXT", "width='80'", 80, -1, false, EBinding::ReadOnly},
    {"text of fixed height", "PARAM_TEXT", "height='30'", -1, 30, false, EBinding::ReadOnly},
    {"text of absurd width", "PARAM_TEXT", "width='2147483647' height='2147483647'", 16384, 16384, false,
     EBinding::ReadOnly},
    {"text mouse sensitive on request", "PARAM_TEXT", "mouse_sensitive='true'", -1, -1, true, EBinding::ReadOnly},
    {"text control follows its text", "PARAM_TEXT_CONTROL", "", -1, -1, true, EBinding::Writable},
    {"text control of fixed size", "PARAM_TEXT_CONTROL", "width='60' height='25'", 60, 25, true, EBinding::Writable},
    {"text control not mouse sensitive", "PARAM_TEXT_CONTROL", "mouse_sensitive='false'", -1, -1, false,
     EBinding::Writable},
    {"edit box of 100x20 by default", "PARAM_TEXT_EDIT_BOX", "", 100, 20, true, EBinding::Writable},
    {"edit box of given size", "PARAM_TEXT_EDIT_BOX", "width='64' height='30'", 64, 30, true, EBinding::Writable},
    {"edit box of absurd size", "PARAM_TEXT_EDIT_BOX", "width='2147483647' height='-9'", 16384, 0, true,
     EBinding::Writable},
};

// The lambda names each instance from its row.
INSTANTIATE_TEST_SUITE_P(Elements, ParamElementTable, ::testing::ValuesIn(kElementCases),
                         [](const auto& info) { return RowName(info.param.name); });

// ---- text sizing and value format -------------------------------------------------------------

// Multi-line text is not measured by the toolkit (0 x 0): the words are measured on one line.
TEST_F(ParamElements, WordBreakNeedsAWidth)
{
    // Without a width, the six words have to fit on one measured line.
    const std::string words = "alpha beta gamma delta epsilon zeta";
    ASSERT_TRUE(Load("<SKIN><PARAM id='p'/>"
                     "<PARAM_TEXT id='free' param_id='p' word_break='true' content='" +
                     words +
                     "'/>"
                     "<PARAM_TEXT id='boxed' param_id='p' width='80' height='40' word_break='true' content='" +
                     words + "'/></SKIN>"));
    auto& free = Widget<GUIWidgets::CGUIParamTextWidget>("free");
    auto& boxed = Widget<GUIWidgets::CGUIParamTextWidget>("boxed");
    // The element without a width loses the word-break flag from its format. The boxed one keeps
    // it.
    EXPECT_EQ(0u, free.GetTextDrawer().GetTextFormat().flags & Tavro::Graphics::CTextFormat::eWordBreak);
    EXPECT_NE(0u, boxed.GetTextDrawer().GetTextFormat().flags & Tavro::Graphics::CTextFormat::eWordBreak);
    // The free text's single line is longer than the boxed width of 80.
    EXPECT_GT(SizeOf("free").cx, 80) << "one line as long as the text";
    EXPECT_EQ(80, SizeOf("boxed").cx);
    EXPECT_EQ(40, SizeOf("boxed").cy);
}

TEST_F(ParamElements, TextWithoutAWidthFollowsItsText)
{
    // The parameter starts at 1, a one-digit text, and only the height of 20 is given.
    ASSERT_TRUE(Load("<SKIN><PARAM id='p' min='0' max='100000' default='1'/>"
                     "<PARAM_TEXT id='t' param_id='p' height='20'/></SKIN>"));
    const C2DSize before = SizeOf("t");
    // 88888 prints more digits, so its text is wider.
    Param("p").SetValue(88888.0f);
    // Reads the drawer's size directly, right after the value changes.
    const C2DSize after = Widget<GUIWidgets::CGUIParamTextWidget>("t").GetTextDrawer().GetSize();
    EXPECT_GT(after.cx, before.cx) << "the width follows the longer text";
    EXPECT_EQ(20, after.cy) << "the given height stays";
}

struct SFormatCase
{
    const char* name;
    // Element name, spliced as the tag.
    const char* element;
    // Spliced into value_format.
    const char* format;
    // Expected text for the default 2.5.
    const char* text;
    // Whether the element logs the invalid-format warning.
    bool warned;
};

class ValueFormat : public ParamElements, public ::testing::WithParamInterface<SFormatCase>
{
};

TEST_P(ValueFormat, ReachesTheTextOrWarns)
{
    const SFormatCase& c = GetParam();
    // content='{value}' makes the whole text the formatted value of p, which starts at 2.5.
    ASSERT_TRUE(Load(std::string("<SKIN><PARAM id='p' min='0' max='10' default='2.5'/><") + c.element +
                     " id='e' param_id='p' content='{value}' value_format='" + c.format + "'/></SKIN>"));
    const std::string element = c.element;
    std::string text;
    // Each element exposes its text differently. The text widget and the text control use their
    // viewers, and the edit box uses its native text control.
    if (element == "PARAM_TEXT")
        text = Widget<GUIWidgets::CGUIParamTextWidget>("e").GetTextViewer().GetValue();
    else if (element == "PARAM_TEXT_CONTROL")
        text = Widget<GUIWidgets::CGUIParamTextControl>("e").GetTextViewer().GetValue();
    else if (element == "PARAM_TEXT_EDIT_BOX")
        text = dynamic_cast<GUIWidgets::CGUISysParamTextEditBox&>(*m_built["e"].native).GetTextControl().GetValue();
    else
    {
        // The menu's item texts: the drop-down action's formatter on the parameter's value.
        auto* image = dynamic_cast<GUIWidgets::CGUIImageParamDropDownList*>(m_built["e"].widget);
        auto* invisible = dynamic_cast<GUIWidgets::CGUIInvisibleParamDropDownList*>(m_built["e"].widget);
        ASSERT_TRUE(image != nullptr || invisible != nullptr);
        // ToText allocates the text into item, which is freed with delete[] after being copied.
        char* item = nullptr;
        (image != nullptr ? image->GetItemText() : invisible->GetItemText()).GetFormatter().ToText(&item, 2.5f);
        text = item;
        delete[] item;
    }
    EXPECT_EQ(c.text, text);
    // The warning names the element and the rejected format.
    const std::string warning = std::string(c.element) + ", '" + c.format + "' : Invalid value format. Using default.";
    EXPECT_EQ(c.warned ? std::vector<std::string>{warning} : std::vector<std::string>{}, Entries(1));
}

// An invalid format falls back to the default and shows "2.5". ".3" gives three decimals. In
// "6.1", the 6 pads the text to six characters: "   2.5".
INSTANTIATE_TEST_SUITE_P(
    Formats, ValueFormat,
    ::testing::Values(SFormatCase{"text one decimal", "PARAM_TEXT", ".1", "2.5", false},
                      SFormatCase{"text three decimals", "PARAM_TEXT", ".3", "2.500", false},
                      SFormatCase{"text with a letter", "PARAM_TEXT", "x", "2.5", true},
                      SFormatCase{"text with a printf conversion", "PARAM_TEXT", ".2%n", "2.5", true},
                      SFormatCase{"control three decimals", "PARAM_TEXT_CONTROL", ".3", "2.500", false},
                      SFormatCase{"control with a letter", "PARAM_TEXT_CONTROL", ".2x", "2.5", true},
                      SFormatCase{"edit box two decimals", "PARAM_TEXT_EDIT_BOX", ".2", "2.50", false},
                      SFormatCase{"edit box with a conversion", "PARAM_TEXT_EDIT_BOX", "%s", "2.5", true},
                      SFormatCase{"menu one decimal", "INVISIBLE_PARAM_MENU_BUTTON", ".1", "2.5", false},
                      SFormatCase{"menu with a letter", "INVISIBLE_PARAM_MENU_BUTTON", "a", "2.5", true},
                      SFormatCase{"image menu two decimals", "IMAGE_PARAM_MENU_BUTTON", ".2", "2.50", false},
                      SFormatCase{"image menu with a width", "IMAGE_PARAM_MENU_BUTTON", "6.1", "   2.5", false}),
    [](const auto& info) { return RowName(info.param.name); });

TEST_F(ParamElements, SixtyFourKilobytesOfTextInTheAttributes)
{
    // 64 KiB strings of letters, digits, or a colour with far too many hex digits go into
    // attributes that expect short values.
    const std::string words(64 * 1024, 'w');
    const std::string digits(64 * 1024, '9');
    const std::string colour = "#" + std::string(64 * 1024, 'F');
    ASSERT_TRUE(Load("<SKIN><PARAM id='p'/>"
                     "<PARAM_TEXT id='t' param_id='p' content='" +
                     words + "' value_format='" + words + "' text_h_align='" + words + "' height='" + digits +
                     "'/>"
                     "<PARAM_TEXT_CONTROL id='c' param_id='p' text_color_hover='" +
                     colour + "' width='" + digits + "'/><INVISIBLE_PARAM_BUTTON id='b' param_id='p' width='" + digits +
                     "' loop='" + words + "'/><PARAM_TEXT_EDIT_BOX id='e' param_id='p' background_color='" + colour +
                     "' change_on_type='" + words + "'/></SKIN>"));
    // A height of 65536 nines is clamped to 16384, just like 2147483647.
    EXPECT_EQ(16384, SizeOf("t").cy);
    EXPECT_EQ(16384, SizeOf("c").cx);
    EXPECT_EQ(16384, SizeOf("b").cx);
    // The edit box has no width attribute, so it keeps its 100.
    EXPECT_EQ(100, SizeOf("e").cx);
    // Of all these oversized values, only the value format logs a warning. The alignment, colours,
    // loop and change_on_type log nothing.
    EXPECT_EQ(1u, Entries(1).size()) << "the value format's warning";
}

// ---- link phase -------------------------------------------------------------------------------

TEST_F(ParamElements, AnUnknownParameterFailsTheLoadWithItsMessages)
{
    // Parses directly instead of using Load, so the failed parse and its level-0 messages can be
    // checked.
    const std::string path = m_folder.Write("skin.xml", "<SKIN><IMAGE_PARAM_KNOB param_id=\"nosuch\"/></SKIN>");
    EXPECT_FALSE(m_factory->Parse(path.c_str()));
    const std::vector<std::string> errors = Entries(0);
    // The unknown id's error is logged first, then the fatal message that ends the parse.
    EXPECT_EQ((std::vector<std::string>{"nosuch: Unknown identifier (object does not exist).",
                                        "Fatal error: skin parsing failed"}),
              errors);
}

struct SStringCase
{
    // Element name, spliced as the tag and reused as the instance name.
    const char* element;
    // First expected error, either writable or read-only depending on the binding the element
    // needs.
    const char* error;
    // The text control binds twice: its control and its text.
    const char* secondError;
};

class StringBinding : public ParamElements, public ::testing::WithParamInterface<SStringCase>
{
};

TEST_P(StringBinding, FailsTheLoadAsTheWrongObjectType)
{
    // A STRING object takes the place of a parameter under the id s.
    const std::string path = m_folder.Write("skin.xml", std::string("<SKIN><STRING id='s'/><") + GetParam().element +
                                                            " param_id='s'/></SKIN>");
    EXPECT_FALSE(m_factory->Parse(path.c_str()));
    // Errors are expected in binding order, with the fatal message last.
    std::vector<std::string> expected{GetParam().error};
    if (GetParam().secondError != nullptr)
        expected.emplace_back(GetParam().secondError);
    expected.emplace_back("Fatal error: skin parsing failed");
    EXPECT_EQ(expected, Entries(0));
}

// Logged by elements that need a writable parameter.
const char* const kWritable = "s: Unknown parameter identifier (wrong object type).";
// Logged by elements that take a read-only parameter.
const char* const kReadOnly = "s: Unknown read only parameter identifier (wrong object type).";

// Only the text control logs both: first as a writable control, then as read-only text.
INSTANTIATE_TEST_SUITE_P(Elements, StringBinding,
                         ::testing::Values(SStringCase{"IMAGE_PARAM_KNOB", kWritable, nullptr},
                                           SStringCase{"IMAGE_PARAM_BUTTON", kWritable, nullptr},
                                           SStringCase{"IMAGE_PARAM_SLIDER", kWritable, nullptr},
                                           SStringCase{"IMAGE_PARAM_METER", kReadOnly, nullptr},
                                           SStringCase{"IMAGE_PARAM_LINEAR_METER", kReadOnly, nullptr},
                                           SStringCase{"PARAM_TEXT", kReadOnly, nullptr},
                                           SStringCase{"PARAM_TEXT_CONTROL", kWritable, kReadOnly},
                                           SStringCase{"PARAM_TEXT_EDIT_BOX", kWritable, nullptr}),
                         [](const auto& info) { return std::string(info.param.element); });

TEST_F(ParamElements, WithoutParamIdAnElementWarnsAndStaysOnThePlaceholder)
{
    // Elements without param_id still load, and only warn. The edit box has no id, so only its
    // warning is checked.
    ASSERT_TRUE(Load("<SKIN><IMAGE_PARAM_KNOB id='k'/><PARAM_TEXT_CONTROL id='c'/><PARAM_TEXT_EDIT_BOX/></SKIN>"));
    // Warnings appear in document order, each naming its own element.
    EXPECT_EQ(
        (std::vector<std::string>{"IMAGE_PARAM_KNOB, missing 'param_id'", "PARAM_TEXT_CONTROL, missing 'param_id'",
                                  "PARAM_TEXT_EDIT_BOX, missing 'param_id'"}),
        Entries(1));
    // Missing param_id leaves the control on the model's unknown parameter.
    EXPECT_EQ(&Model().GetUnknownParam(), &Widget<GUIWidgets::CGUIImageParamKnob>("k").GetControl().GetParam());
    EXPECT_EQ(&Model().GetUnknownParam(), &Widget<GUIWidgets::CGUIParamTextControl>("c").GetControl().GetParam());
}

// "<id>.value": the control's normalised value (writable) or the meter's (read-only).
TEST_F(ParamElements, TheValueIsPublishedUnderTheElementId)
{
    // k and m publish k.value and m.value. Two texts show them with two decimals, and the driver
    // knob is bound to k.value itself.
    ASSERT_TRUE(Load("<SKIN><PARAM id='p' min='0' max='10'/><IMAGE_PARAM_KNOB id='k' param_id='p' images_count='11'/>"
                     "<IMAGE_PARAM_METER id='m' param_id='p' images_count='11'/>"
                     "<PARAM_TEXT id='knob' param_id='k.value' value_format='.2' content='{value}'/>"
                     "<PARAM_TEXT id='meter' param_id='m.value' value_format='.2' content='{value}'/>"
                     "<IMAGE_PARAM_KNOB id='driver' param_id='k.value' images_count='11'/></SKIN>"));
    // 5 of 0..10 normalises to 0.5, so both texts show "0.50".
    Param("p").SetValue(5.0f);
    EXPECT_STREQ("0.50", Widget<GUIWidgets::CGUIParamTextWidget>("knob").GetTextViewer().GetValue());
    EXPECT_STREQ("0.50", Widget<GUIWidgets::CGUIParamTextWidget>("meter").GetTextViewer().GetValue());
    // Writing 0.2 through k.value sets p to 0.2 * 10 = 2.
    Widget<GUIWidgets::CGUIImageParamKnob>("driver").GetControl().SetNormalizedValue(0.2f);
    EXPECT_FLOAT_EQ(2.0f, Param("p").GetValue()) << "a control bound to k.value moves k's parameter";
}

// ---- text control colours ---------------------------------------------------------------------

struct SColorCase
{
    // Row label; RowName turns it into the test's name.
    const char* name;
    // Spliced after text_color='#102030', the normal colour shared by every row.
    const char* attributes;
    // Text colours of the looks disabled, normal, focus, hover, pushed as 0xRRGGBB.
    int colors[5];
};

// Each row of colour attributes runs as its own instance.
class TextControlColors : public ParamElements, public ::testing::WithParamInterface<SColorCase>
{
};

TEST_P(TextControlColors, CascadeFromNormalThroughHoverAndFocus)
{
    const SColorCase& c = GetParam();
    // The normal colour #102030 is always given. Each row adds only the other looks.
    ASSERT_TRUE(Load(std::string("<SKIN><PARAM id='p'/><PARAM_TEXT_CONTROL id='c' param_id='p' text_color='#102030' ") +
                     c.attributes + "/></SKIN>"));
    auto& control = Widget<GUIWidgets::CGUIParamTextControl>("c");
    // Unpacks the drawer's colour and repacks R, G and B as 0xRRGGBB, so it can be compared with
    // the table.
    const auto shown = [&control] {
        const uint32_t packed = control.GetTextGraphics().GetTextDrawer().GetTextColor();
        const CRGBColor color = CRGBColor::Unpack(packed);
        return color.R << 16 | color.G << 8 | color.B;
    };
    EXPECT_EQ(c.colors[1], shown()) << "normal";
    // The looks are layered in this order: hover while focused, pushed while hovered and focused,
    // disabled on top of all three. Changing the order changes which colour the table expects.
    control.SetFocus(true);
    EXPECT_EQ(c.colors[2], shown()) << "focus";
    // (2, 2) lies inside the control, so the pointer enters it.
    MoveTo(Base("c", 2, 2));
    EXPECT_EQ(c.colors[3], shown()) << "hover";
    control.GetLook().SetPushed(true);
    EXPECT_EQ(c.colors[4], shown()) << "pushed";
    control.SetEnabled(false);
    EXPECT_EQ(c.colors[0], shown()) << "disabled";
}

// With hover only, the focus and pushed looks also take the hover colour. With focus only, hover
// falls back to normal and pushed takes the focus colour. A colour without its leading '#' counts
// as not given, and every look stays #102030.
INSTANTIATE_TEST_SUITE_P(
    Colors, TextControlColors,
    ::testing::Values(
        SColorCase{"none given", "", {0x102030, 0x102030, 0x102030, 0x102030, 0x102030}},
        SColorCase{"hover only", "text_color_hover='#FF0000'", {0x102030, 0x102030, 0xFF0000, 0xFF0000, 0xFF0000}},
        SColorCase{"focus only", "text_color_focus='#00FF00'", {0x102030, 0x102030, 0x00FF00, 0x102030, 0x00FF00}},
        SColorCase{"disabled and pushed",
                   "text_color_disabled='#808080' text_color_pushed='#0000FF'",
                   {0x808080, 0x102030, 0x102030, 0x102030, 0x0000FF}},
        SColorCase{"all four",
                   "text_color_disabled='#010101' text_color_hover='#020202' "
                   "text_color_focus='#030303' text_color_pushed='#040404'",
                   {0x010101, 0x102030, 0x030303, 0x020202, 0x040404}},
        SColorCase{"a colour without its hash is not given",
                   "text_color_hover='FF0000'",
                   {0x102030, 0x102030, 0x102030, 0x102030, 0x102030}}),
    [](const auto& info) { return RowName(info.param.name); });

// ---- edit box ---------------------------------------------------------------------------------

TEST_F(ParamElements, EditBoxColoursBorderAndFont)
{
    // one gives text and background colours. two gives background and edit colours and turns off
    // the edges. three gives nothing.
    ASSERT_TRUE(Load("<SKIN><PARAM id='p'/>"
                     "<PARAM_TEXT_EDIT_BOX id='one' param_id='p' text_color='#112233' background_color='#445566'/>"
                     "<PARAM_TEXT_EDIT_BOX id='two' param_id='p' background_color='#445566' "
                     "background_edit_color='#778899' show_edges='false'/>"
                     "<PARAM_TEXT_EDIT_BOX id='three' param_id='p'/></SKIN>"));
    auto& one = dynamic_cast<Tavro::GUI::Widgets::CTextEditBoxBase&>(*m_built["one"].native);
    auto& two = dynamic_cast<Tavro::GUI::Widgets::CTextEditBoxBase&>(*m_built["two"].native);
    auto& three = dynamic_cast<Tavro::GUI::Widgets::CTextEditBoxBase&>(*m_built["three"].native);
    // A box built on the unknown parameter supplies the box's own default colours for comparison.
    GUIWidgets::CGUISysParamTextEditBox reference(Model().GetUnknownParam());
    EXPECT_EQ(CRGBColor(0x11, 0x22, 0x33), one.GetTextColor());
    EXPECT_EQ(CRGBColor(0x44, 0x55, 0x66), one.GetBackgroundColor());
    // With no background_edit_color, the colour used while editing copies the background.
    EXPECT_EQ(CRGBColor(0x44, 0x55, 0x66), one.GetThirdColor()) << "the background also while editing";
    EXPECT_EQ(CRGBColor(0x44, 0x55, 0x66), two.GetBackgroundColor());
    EXPECT_EQ(CRGBColor(0x77, 0x88, 0x99), two.GetThirdColor());
    // With no text_color, the text is black.
    EXPECT_EQ(CRGBColor(0, 0, 0), three.GetTextColor()) << "the style's colour";
    EXPECT_EQ(reference.GetBackgroundColor(), three.GetBackgroundColor()) << "the box's own colours";
    EXPECT_EQ(reference.GetThirdColor(), three.GetThirdColor());
    // isBordered is asked from the native view: show_edges='false' removes the border, and leaving
    // it out keeps it.
    EXPECT_TRUE(Send<BOOL>(static_cast<id>(one.GetNativeHandle()), GUITest::S("isBordered")));
    EXPECT_FALSE(Send<BOOL>(static_cast<id>(two.GetNativeHandle()), GUITest::S("isBordered")));
}

TEST_F(ParamElements, AnEditBoxInsideTheSkinsLightRootIsPlacedThroughIt)
{
    // Row margin 4, then the 48 x 48 knob, then spacing 6, then the 70-wide box.
    ASSERT_TRUE(Load("<SKIN><PARAM id='p'/><ROW margin='4' spacing='6'><IMAGE_PARAM_KNOB param_id='p' "
                     "image='tall.png'/><PARAM_TEXT_EDIT_BOX id='e' param_id='p' width='70'/></ROW></SKIN>"));
    const id field = static_cast<id>(m_built["e"].native->GetNativeHandle());
    ASSERT_NE(nil, field);
    const CGRect frame = Send<CGRect>(field, GUITest::S("frame"));
    // 4 + 48 + 6 = 58. The native view is placed at the light widget's row position.
    EXPECT_EQ(4 + 48 + 6, frame.origin.x);
    EXPECT_EQ(70, frame.size.width);
    // The box was given no height, so it keeps the default 20.
    EXPECT_EQ(20, frame.size.height);
}

struct SEditCase
{
    const char* name;
    // change_on_type value, or null to leave the attribute out.
    const char* changeOnType;
    // Expected value of p after typing, before Return.
    float whileTyping;
};

class EditBoxTyping : public ParamElements, public ::testing::WithParamInterface<SEditCase>
{
};

TEST_P(EditBoxTyping, WritesOnReturnAndOnEveryKeyOnlyWhenAskedExactly)
{
    const SEditCase& c = GetParam();
    // The attribute is added only when the row gives a value.
    std::string attribute = c.changeOnType != nullptr ? std::string("change_on_type='") + c.changeOnType + "'" : "";
    ASSERT_TRUE(Load("<SKIN><PARAM id='p' min='0' max='100' default='1'/><PARAM_TEXT_EDIT_BOX id='e' param_id='p' " +
                     attribute + "/></SKIN>"));
    auto& box = dynamic_cast<GUIWidgets::CGUISysParamTextEditBox&>(*m_built["e"].native);
    const id field = static_cast<id>(box.GetNativeHandle());
    ASSERT_NE(nil, field) << "the box's view opened at the build";
    // Records begin and end gestures on the parameter and on the skin alike.
    GUITest::CGestureLog gestures(Param("p"));
    GUITest::CGestureLog skin(*m_skin);
    // Selecting all first makes "42" replace the shown "1".
    box.SelectAll();
    ASSERT_TRUE(Headless::TypeIntoField(field, "42"));
    // Only the exact 'true' writes on each key. 'True', 'yes', 'false' and an absent attribute all
    // leave 1 until Return.
    EXPECT_FLOAT_EQ(c.whileTyping, Param("p").GetValue());
    // Return commits 42 in every row.
    ASSERT_TRUE(Headless::EndFieldEditing(field, Headless::FieldEditEnd::Return));
    EXPECT_FLOAT_EQ(42.0f, Param("p").GetValue());
    // One begin and end pair, even when every key writes.
    EXPECT_EQ("begin end", gestures.Take());
    EXPECT_EQ("begin end", skin.Take()) << "editing is a gesture of the skin";
}

INSTANTIATE_TEST_SUITE_P(Rows, EditBoxTyping,
                         ::testing::Values(SEditCase{"absent", nullptr, 1.0f}, SEditCase{"true", "true", 42.0f},
                                           SEditCase{"capitalised", "True", 1.0f}, SEditCase{"yes", "yes", 1.0f},
                                           SEditCase{"false", "false", 1.0f}),
                         [](const auto& info) { return RowName(info.param.name); });

// ---- input ------------------------------------------------------------------------------------

TEST_F(ParamElements, AVerticalDragOnAKnobMovesItsParameterByTheDraggedFraction)
{
    // p spans 0..100 and starts at 20. pixel_range 200 maps 200 dragged pixels onto the whole
    // range.
    ASSERT_TRUE(Load("<SKIN><PARAM id='p' min='0' max='100' default='20'/>"
                     "<IMAGE_PARAM_KNOB id='k' param_id='p' images_count='101' image='knob64.png' "
                     "pixel_range='200'/></SKIN>"));
    GUITest::CGestureLog gestures(Param("p"));
    // The steps are offsets from the start, so the drag ends 50 pixels up, not 80: 20 + 100 * 50 /
    // 200 = 45.
    Drag(Base("k", 24, 24), {{0, 30}, {0, 50}});
    EXPECT_NEAR(20.0f + 100.0f * 50.0f / 200.0f, Param("p").GetValue(), 1e-3f) << "50 of 200 pixels upward";
    // The whole drag is a single gesture.
    EXPECT_EQ("begin end", gestures.Take());
}

TEST_F(ParamElements, OnlyTheExactWordMakesAKnobDragHorizontally)
{
    // 'capital' misses the exact word 'horizontal', so it drags vertically.
    ASSERT_TRUE(Load("<SKIN><PARAM id='p' min='0' max='60'/>"
                     "<IMAGE_PARAM_KNOB id='exact' param_id='p' orientation='horizontal' images_count='61' "
                     "image='knob64.png'/>"
                     "<IMAGE_PARAM_KNOB id='capital' param_id='p' orientation='Horizontal' images_count='61' "
                     "image='knob64.png'/></SKIN>"));
    const struct
    {
        const char* id;
        float afterRight;
    } rows[] = {{"exact", 6.0f}, {"capital", 0.0f}};
    for (const auto& row : rows)
    {
        Param("p").SetValue(0.0f);
        Drag(Base(row.id, 24, 24), {{6, 0}});
        // The exact knob moves 6 of its default 60 pixels, so 6 of 0..60. The other knob ignores a
        // sideways drag and stays at 0.
        EXPECT_NEAR(row.afterRight, Param("p").GetValue(), 1e-3f) << row.id << ": 6 pixels to the right";
    }
}

TEST_F(ParamElements, ASliderIsContinuousUnlessGivenAPositionsCount)
{
    // free has no positions_count. five gets five positions over 0..10: 0, 2.5, 5, 7.5 and 10.
    ASSERT_TRUE(Load("<SKIN><PARAM id='p' min='0' max='10'/>"
                     "<IMAGE_PARAM_SLIDER id='free' param_id='p' image='track.png'/>"
                     "<IMAGE_PARAM_SLIDER id='five' param_id='p' image='track.png' positions_count='5'/></SKIN>"));
    Widget<GUIWidgets::CSkinLinearParamSlider>("free").GetControl().SetNormalizedValue(0.3f);
    // Continuous: 0.3 of 0..10 is 3.
    EXPECT_NEAR(3.0f, Param("p").GetValue(), 1e-4f);
    Widget<GUIWidgets::CSkinLinearParamSlider>("five").GetControl().SetNormalizedValue(0.3f);
    // 0.3 is nearest to the position 0.25, which is 2.5.
    EXPECT_NEAR(2.5f, Param("p").GetValue(), 1e-4f) << "the nearest of five positions";
}

TEST_F(ParamElements, ANonPositivePixelRangeKeepsTheKnobsOwn)
{
    // A pixel range of 0 or -7 is ignored, and each knob keeps its default.
    ASSERT_TRUE(Load("<SKIN><PARAM id='p' min='0' max='60'/>"
                     "<IMAGE_PARAM_KNOB id='zero' param_id='p' pixel_range='0' images_count='61' image='knob64.png'/>"
                     "<IMAGE_PARAM_KNOB id='minus' param_id='p' pixel_range='-7' images_count='61' "
                     "image='knob64.png'/></SKIN>"));
    for (const char* name : {"zero", "minus"})
    {
        Param("p").SetValue(0.0f);
        // 6 pixels up out of the default 60, over 0..60, gives 6.
        Drag(Base(name, 24, 24), {{0, 6}});
        EXPECT_NEAR(6.0f, Param("p").GetValue(), 1e-3f) << name << ": 6 of the default 60 pixels";
    }
}

TEST_F(ParamElements, AClickOnATwoFrameButtonTogglesItsParameter)
{
    // A boolean parameter on a two-frame button of 30 x 20 frames.
    ASSERT_TRUE(Load("<SKIN><PARAM id='b' type='boolean'/>"
                     "<IMAGE_PARAM_BUTTON id='button' param_id='b' image='button.png'/></SKIN>"));
    GUITest::CGestureLog gestures(Param("b"));
    // (15, 10) is the centre of the button's 30 x 20 frame.
    const CGPoint point = Base("button", 15, 10);
    for (float expected : {1.0f, 0.0f})
    {
        Click(point);
        EXPECT_FLOAT_EQ(expected, Param("b").GetValue());
    }
    // Each click is its own gesture.
    EXPECT_EQ("begin end begin end", gestures.Take());
}

TEST_F(ParamElements, LoopIsOffOnlyForFalse)
{
    // Three frames of 0..2. Both buttons start at the maximum, 2.
    ASSERT_TRUE(Load("<SKIN><PARAM id='p' type='integer' min='0' max='2' default='2'/>"
                     "<IMAGE_PARAM_BUTTON id='loop' param_id='p' images_count='3' image='uneven.png'/>"
                     "<IMAGE_PARAM_BUTTON id='stop' param_id='p' images_count='3' image='uneven.png' loop='false'/>"
                     "</SKIN>"));
    const struct
    {
        const char* id;
        float after;
    } rows[] = {{"loop", 0.0f}, {"stop", 2.0f}};
    for (const auto& row : rows)
    {
        Param("p").SetValue(2.0f);
        Click(Base(row.id, 15, 10));
        EXPECT_FLOAT_EQ(row.after, Param("p").GetValue()) << row.id;
    }
}

struct SActionCase
{
    const char* name;
    const char* attributes;
    // Expected runs of "go" after one click.
    int runs;
    // Expected warning, or null.
    const char* warning;
};

class ActionBinding : public ParamElements, public ::testing::WithParamInterface<SActionCase>
{
};

TEST_P(ActionBinding, TakesActionBeforeActionId)
{
    const SActionCase& c = GetParam();
    // A 20 x 20 invisible button. Only the row's attributes bind it.
    ASSERT_TRUE(
        Load(std::string("<SKIN><INVISIBLE_ACTION_BUTTON id='a' width='20' height='20' ") + c.attributes + "/></SKIN>"))
        << Log(0);
    // Clicks the centre of the button.
    Click(Base("a", 10, 10));
    EXPECT_EQ(c.runs, m_runs);
    EXPECT_EQ(c.warning != nullptr ? std::vector<std::string>{c.warning} : std::vector<std::string>{}, Entries(1));
}

// When both attributes are given, action wins, even over an unknown action_id. With neither, the
// warning names action_id and the click runs nothing.
INSTANTIATE_TEST_SUITE_P(
    Ids, ActionBinding,
    ::testing::Values(SActionCase{"action", "action='go'", 1, nullptr},
                      SActionCase{"action_id", "action_id='go'", 1, nullptr},
                      SActionCase{"action wins over action_id", "action='go' action_id='nosuch'", 1, nullptr},
                      SActionCase{"neither", "", 0, "INVISIBLE_ACTION_BUTTON, missing 'action_id'"}),
    [](const auto& info) { return RowName(info.param.name); });

// ---- state images -----------------------------------------------------------------------------

struct SStateImageCase
{
    // Element name, spliced as the tag and reused as the instance name.
    const char* element;
    // Added to the element, besides its images.
    const char* attributes;
};

class StateImages : public ParamElements, public ::testing::WithParamInterface<SStateImageCase>
{
};

// Each look shows the picture of its own attribute: normal "image", hover "image_hover",
// disabled "image_disabled".
TEST_P(StateImages, EachLookShowsItsOwnPicture)
{
    // Three single-colour 20 x 40 pictures, one band each, so any pixel tells which one is shown.
    const std::string& folder = m_folder.GetPath();
    WriteStrip(folder + "/normal.png", C2DSize(20, 40), true, 40, {CRGBColor(200, 0, 0)});
    WriteStrip(folder + "/hover.png", C2DSize(20, 40), true, 40, {CRGBColor(0, 200, 0)});
    WriteStrip(folder + "/disabled.png", C2DSize(20, 40), true, 40, {CRGBColor(0, 0, 200)});
    // Every row gets both param_id and action, plus the three state pictures.
    ASSERT_TRUE(Load(std::string("<SKIN><PARAM id='p'/><") + GetParam().element +
                     " id='e' param_id='p' action='go' image='normal.png' image_hover='hover.png' "
                     "image_disabled='disabled.png' " +
                     GetParam().attributes + "/></SKIN>"))
        << Log(0);
    // Windows needing display are redrawn before the pixel at (5, 5) is read as "R,G,B".
    const auto shown = [this] {
        Headless::DisplayWindowsNeedingDisplay();
        return Pixel(5, 5);
    };
    EXPECT_EQ("200,0,0", shown()) << "normal";
    // The pointer enters the element, switching it to its hover look.
    MoveTo(Base("e", 5, 5));
    EXPECT_EQ("0,200,0", shown()) << "hover";
    // Disabled wins over hover while the pointer is still inside.
    m_built["e"].widget->SetEnabled(false);
    EXPECT_EQ("0,0,200", shown()) << "disabled";
}

// images_count='1' makes the knob and the button take each picture whole, as one frame.
INSTANTIATE_TEST_SUITE_P(Elements, StateImages,
                         ::testing::Values(SStateImageCase{"IMAGE_PARAM_KNOB", "images_count='1'"},
                                           SStateImageCase{"IMAGE_PARAM_BUTTON", "images_count='1'"},
                                           SStateImageCase{"IMAGE_PARAM_TOGGLE_SWITCH", ""},
                                           SStateImageCase{"IMAGE_PARAM_MENU_BUTTON", ""},
                                           SStateImageCase{"IMAGE_ACTION_BUTTON", ""}),
                         [](const auto& info) { return std::string(info.param.element); });

// ---- picture ----------------------------------------------------------------------------------

// A knob, a button, a slider, an image meter and a linear meter of flat-colour strips, and a
// read-out, on one parameter at 2 of 0..3: the strips must match exactly, the text within the
// screenshot tolerance.
TEST_F(ParamElements, AFixtureSkinMatchesItsGolden)
{
    // Flat colours, so the controls' part can be compared exactly.
    const std::string& folder = m_folder.GetPath();
    const CRGBColor red(220, 40, 40), green(40, 200, 60), blue(40, 80, 230), grey(90, 90, 90);
    const CRGBColor dark(50, 50, 60), light(230, 200, 60), white(250, 250, 250);
    // Four 24 x 24 knob frames, one colour each.
    WriteStrip(folder + "/knob.png", C2DSize(24, 96), true, 24, {red, green, blue, grey});
    // Two 20 x 20 frames side by side for the button, whose parameter b starts at 1.
    WriteStrip(folder + "/toggle.png", C2DSize(40, 20), false, 20, {grey, green});
    WriteStrip(folder + "/track.png", C2DSize(6, 40), true, 40, {dark});
    WriteStrip(folder + "/track_selected.png", C2DSize(6, 40), true, 40, {light});
    WriteStrip(folder + "/thumb.png", C2DSize(16, 6), true, 6, {white});
    // Four 16 x 16 meter frames.
    WriteStrip(folder + "/meter.png", C2DSize(16, 64), true, 16, {grey, red, green, blue});
    WriteStrip(folder + "/bar.png", C2DSize(8, 40), true, 40, {dark});
    WriteStrip(folder + "/bar_selected.png", C2DSize(8, 40), true, 40, {green});
    // One row with margin 8 and spacing 8, on a dark background. Every control reads p at 2 of
    // 0..3.
    ASSERT_TRUE(Load("<SKIN background_color='#202020'><PARAM id='p' min='0' max='3' default='2'/>"
                     "<PARAM id='b' type='boolean' default='1'/>"
                     "<ROW margin='8' spacing='8'>"
                     "<IMAGE_PARAM_KNOB id='k' param_id='p' images_count='4' image='knob.png'/>"
                     "<IMAGE_PARAM_BUTTON param_id='b' image='toggle.png' image_orientation='horizontal'/>"
                     "<IMAGE_PARAM_SLIDER param_id='p' image='track.png' image_selected='track_selected.png' "
                     "thumb_image='thumb.png'/>"
                     "<IMAGE_PARAM_METER param_id='p' images_count='4' image='meter.png'/>"
                     "<IMAGE_PARAM_LINEAR_METER param_id='p' image='bar.png' image_selected='bar_selected.png'/>"
                     "<PARAM_TEXT id='t' param_id='p' text_color='#F0F0F0' value_format='.2' width='60' height='24'/>"
                     "</ROW></SKIN>"))
        << Log(0);
    // Redraws before the snapshot, so the picture shows the loaded state.
    Headless::DisplayWindowsNeedingDisplay();
    CGImageRef window = Headless::SnapshotWindow(NativeWindow());
    // The left 132 x 61 holds the picture controls, compared exactly. The 68 columns from x = 132
    // on hold the read-out text, compared within the screenshot tolerance.
    CGImageRef controls = CGImageCreateWithImageInRect(window, CGRect{{0, 0}, {132, 61}});
    CGImageRef readout = CGImageCreateWithImageInRect(window, CGRect{{132, 0}, {68, 61}});
    EXPECT_TRUE(Tavro::Test::MatchesGolden(controls, "SkinParamElementsControls", Tavro::Test::kExactGolden));
    EXPECT_TRUE(Tavro::Test::MatchesGolden(readout, "SkinParamElementsReadout", Tavro::Test::kScreenshotGolden));
    // Each image is released only after both comparisons. The two crops made with
    // CGImageCreateWithImageInRect are owned here, like the snapshot.
    CGImageRelease(readout);
    CGImageRelease(controls);
    CGImageRelease(window);
}

} // namespace
