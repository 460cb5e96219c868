// The text drawer: automatic sizing on construction and on every text, font or format change,
// which setters redraw, and what it tells the surface when it draws.
#include "Support/PinnedFonts.h"
#include "Support/RecordingListener.h"
#include "Tavro/Core/TValue.h"
#include "Tavro/Graphics/CDrawSurface.h"
#include "Tavro/Graphics/CFont.h"
#include "Tavro/Graphics/CTextDrawer.h"
#include "Tavro/Graphics/DefaultFonts.h"
#include "Tavro/Graphics/MeasureText.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

using namespace Tavro::Graphics;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DRectangle;
using Tavro::Core::C2DSize;
using Tavro::Core::TValue;
using Tavro::Tests::CRecordingListener;
using Tavro::Tests::TRecordingArgListener;

namespace {

using CRedrawListener = TRecordingArgListener<const C2DRectangle&, C2DRectangle>;

// A drawer over a text value with its two events observed.
struct ObservedDrawer
{
    // Members are built in declaration order, so pinned runs before text and drawer. The listeners
    // are attached only after the drawer exists, so the sizing done during construction is never
    // counted and each test's counts start at zero.
    explicit ObservedDrawer(const char* initial) : text(initial), drawer(text)
    {
        drawer.GetRedrawEvent().AddListener(&redraw);
        drawer.GetSizeChangedEvent().AddListener(&resized);
    }
    // Detaches both listeners while they still exist, because members are destroyed in reverse
    // order and resized and redraw go before the drawer.
    ~ObservedDrawer()
    {
        drawer.GetRedrawEvent().DetachListener(&redraw);
        drawer.GetSizeChangedEvent().DetachListener(&resized);
    }
    // The expected size for a text, measured with whatever font and format the drawer holds now,
    // so it follows SetFont and SetTextFormat; a width of 0 and no surface are passed.
    C2DSize Measured(const char* value) const
    {
        return MeasureText(value, drawer.GetTextFormat(), 0, drawer.GetFont(), nullptr);
    }

    struct Pinned
    {
        // The expectation only records a failure; unlike an assertion, it does not stop the test.
        Pinned() { EXPECT_TRUE(Tavro::Test::PinFonts()); }
    } pinned; // before the drawer, which measures with the default font
    TValue<const char*> text;
    CTextDrawer drawer;
    CRedrawListener redraw;
    CRecordingListener resized;
};

void ExpectSize(const C2DSize& expected, const C2DSize& actual, const char* what)
{
    EXPECT_EQ(expected.cx, actual.cx) << what;
    EXPECT_EQ(expected.cy, actual.cy) << what;
}

TEST(TextDrawer, SizesItselfToItsTextAtOnceAndOnEveryChange)
{
    ObservedDrawer o("Gain");
    const C2DSize first = o.Measured("Gain");
    EXPECT_GT(first.cx, 0);
    ExpectSize(first, o.drawer.GetSize(), "on construction, in the default font");
    // The drawer starts with a font of the default font's height.
    EXPECT_EQ(GetDefaultFont().GetHeight(), o.drawer.GetFont()->GetHeight());

    o.text.SetValue("Gain reduction");
    ExpectSize(o.Measured("Gain reduction"), o.drawer.GetSize(), "after a text change");
    // One text change gives exactly one redraw and one size-changed notice.
    EXPECT_EQ(1, o.redraw.GetCount());
    EXPECT_EQ(1, o.resized.GetCount());

    // The first flag is the width and the second the height: after the SetSize below, only cy is
    // replaced by the measured height of Mix, while cx stays 50.
    o.drawer.SetAutoSize(false, true);
    o.drawer.SetSize(C2DSize(50, 3));
    o.text.SetValue("Mix");
    ExpectSize(C2DSize(50, o.Measured("Mix").cy), o.drawer.GetSize(), "only the height follows");
    o.drawer.SetAutoSizeBoth(false);
    o.text.SetValue("A much longer text");
    // With both off, the size stays where the last change left it: 50 by the height of Mix, not
    // the size of the new text.
    ExpectSize(C2DSize(50, o.Measured("Mix").cy), o.drawer.GetSize(), "no automatic size");
    o.drawer.SetAutoSizeBoth(true);
    // Turning automatic sizing back on resizes at once, without waiting for a text change.
    ExpectSize(o.Measured("A much longer text"), o.drawer.GetSize(), "both back on");
}

TEST(TextDrawer, FontsAndFormatsAlwaysRedrawColoursOnlyOnAChange)
{
    ObservedDrawer o("Gain");
    o.drawer.SetTextColor(CRGBColor(0, 0, 0));
    o.drawer.SetBackgroundColor(CRGBColor(0, 0, 0));
    o.drawer.SetTransparent(false);
    // Zero redraws means these values match the drawer's starting ones, and a setter given its
    // current value does not redraw.
    EXPECT_EQ(0, o.redraw.GetCount()) << "unchanged colours and flag";
    o.drawer.SetTextColor(CRGBColor(1, 2, 3));
    // The colour reads back packed as red + green * 256 + blue * 65536: 1 + 512 + 196608 = 197121.
    EXPECT_EQ(1u + 2u * 256u + 3u * 65536u, o.drawer.GetTextColor());
    o.drawer.SetBackgroundColor(CRGBColor(9, 9, 9));
    o.drawer.SetTransparent(true);
    // One redraw each for the text colour, the background colour and the transparency flag changed
    // just above.
    EXPECT_EQ(3, o.redraw.GetCount());

    // Its own font: the clone is taken before the old one goes.
    o.drawer.SetFont(*o.drawer.GetFont());
    o.drawer.SetFont(*o.drawer.GetFont());
    // Each of the two SetFont calls adds one redraw even though the font is unchanged: 3 + 2 = 5.
    EXPECT_EQ(5, o.redraw.GetCount()) << "every SetFont redraws";
    EXPECT_EQ(GetDefaultFont().GetHeight(), o.drawer.GetFont()->GetHeight());
    o.drawer.SetTextFormat(o.drawer.GetTextFormat());
    // Handing back the same format still redraws: 5 + 1 = 6.
    EXPECT_EQ(6, o.redraw.GetCount()) << "every SetTextFormat redraws";

    CFont large(nullptr);
    large.SetFaceName("DejaVu Sans");
    large.SetHeight(40);
    o.drawer.SetFont(large);
    // Automatic sizing is still on from construction, so the new font resizes the drawer.
    ExpectSize(o.Measured("Gain"), o.drawer.GetSize(), "resized to the new font");
    EXPECT_GT(o.drawer.GetSize().cy, 30) << "40 pixels are 30 points";
    // The rectangle passed with the last redraw starts at x 0.
    const C2DRectangle last = o.redraw.GetArguments().back();
    EXPECT_EQ(0, last.x);
    // The test expects a hit at (-100, 1000), well outside the drawer's size.
    EXPECT_TRUE(o.drawer.HitTest(C2DPoint(-100, 1000)));
}

// Logs what the drawer tells it.
class CLoggingSurface : public CDrawSurface
{
public:
    CLoggingSurface() : CDrawSurface(nullptr) {}
    void SaveState() override { log << "Save "; }
    void RestoreState() override { log << "Restore "; }
    void SetPenColor(const CRGBColor& c) override { log << "Pen(" << int(c.R) << ") "; }
    void SetBackgroundTransparent(bool t) override { log << "Transparent(" << t << ") "; }
    void SelectFont(const IFont& font) override { log << "Font(" << font.GetHeight() << ") "; }
    void SetBrushColor(const CRGBColor& c) override { log << "Brush(" << int(c.R) << ") "; }
    void FillRectangle(const C2DRectangle& r) override { log << "Fill(" << r.cx << "," << r.cy << ") "; }
    void DrawText(const char* text, const C2DRectangle& r, const CTextFormat&) override
    {
        log << "Text(" << text << "," << r.cx << "," << r.cy << ") ";
    }
    std::ostringstream log;
};

TEST(TextDrawer, DrawFillsTheBackgroundOnlyWhenOpaque)
{
    ObservedDrawer o("Gain");
    o.drawer.SetAutoSizeBoth(false);
    o.drawer.SetSize(C2DSize(30, 12));
    o.drawer.SetTextColor(CRGBColor(7, 0, 0));
    o.drawer.SetBackgroundColor(CRGBColor(5, 0, 0));
    // The expected log takes the font height from the drawer rather than from a fixed number.
    const int height = o.drawer.GetFont()->GetHeight();
    CLoggingSurface opaque;
    // Automatic sizing is off, so the 30 by 12 size set above is the rectangle that is both filled
    // and drawn into. The logging surface writes only the red channel: 7 for the pen and 5 for the
    // brush.
    o.drawer.Draw(opaque, nullptr);
    EXPECT_EQ("Save Pen(7) Transparent(0) Font(" + std::to_string(height) +
                  ") Brush(5) Fill(30,12) Text(Gain,30,12) Restore ",
              opaque.log.str());
    // Once the drawer is transparent, the Brush and Fill steps drop out and the rest of the
    // sequence is unchanged.
    o.drawer.SetTransparent(true);
    EXPECT_TRUE(o.drawer.IsTransparent());
    CLoggingSurface transparent;
    o.drawer.Draw(transparent, nullptr);
    EXPECT_EQ("Save Pen(7) Transparent(1) Font(" + std::to_string(height) + ") Text(Gain,30,12) Restore ",
              transparent.log.str());
}

TEST(TextDrawer, DrawersAndFontsDieInAnyOrder)
{
    // There is no ObservedDrawer here, so the fonts are pinned directly, and fatally.
    ASSERT_TRUE(Tavro::Test::PinFonts());
    TValue<const char*> text("Mix");
    // Order 0 destroys the font first and order 1 the drawer first. In both, the text value
    // changes afterwards and the clone must keep height 20.
    for (int order = 0; order < 2; ++order)
    {
        auto font = std::make_unique<CFont>(nullptr);
        font->SetHeight(20);
        auto drawer = std::make_unique<CTextDrawer>(text);
        drawer->SetFont(*font);
        // A clone owned by the test, separate from both the font and the drawer.
        std::unique_ptr<IFont> copy(drawer->GetFont()->Clone());
        if (order == 0)
            font.reset();
        else
            drawer.reset();
        // The text value outlives the drawer in both orders, so it is also changed after the
        // destruction.
        text.SetValue(order ? "A" : "B");
        EXPECT_EQ(20, copy->GetHeight());
    }
}

} // namespace
