// The drawer base (size clamp and its event, the redraw event), the rectangle outline drawer
// and the colour fill drawer, through a surface that logs what it is told.
#include "Support/RecordingListener.h"
#include "Tavro/Graphics/C2DRectangleGraphics.h"
#include "Tavro/Graphics/CColorDrawer.h"
#include "Tavro/Graphics/CDrawSurface.h"
#include "Tavro/Graphics/CSimple2DRegion.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace Tavro::Graphics;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DRectangle;
using Tavro::Core::C2DSize;
using Tavro::Tests::CRecordingListener;
using Tavro::Tests::TRecordingArgListener;

namespace {

// Logs the calls a drawer makes; has no context and draws nothing.
class CLoggingSurface : public CDrawSurface
{
public:
    // The base gets a null context, so every call the tests rely on must be one of the overrides
    // below; each override appends one token ending in a space to log.
    CLoggingSurface() : CDrawSurface(nullptr) {}
    void SetBackgroundTransparent(bool transparent) override { log << "Transparent(" << transparent << ") "; }
    void SetPenColor(const CRGBColor& c) override
    {
        // Each channel goes through int so the log shows decimal numbers, e.g. CRGBColor(0, 128,
        // 255) logs "Pen(0,128,255) ".
        log << "Pen(" << int(c.R) << "," << int(c.G) << "," << int(c.B) << ") ";
    }
    void SetPenStyle(int style) override { log << "Style(" << style << ") "; }
    void DrawRectangle(const C2DRectangle& r) override { log << "Outline" << Text(r) << " "; }
    void SetBrushColor(const CRGBColor& c) override
    {
        log << "Brush(" << int(c.R) << "," << int(c.G) << "," << int(c.B) << ") ";
    }
    void FillRectangle(const C2DRectangle& r) override { log << "Fill" << Text(r) << " "; }

    // Formats a rectangle as "(x,y,cx,cy)"; being static, the redraw test also uses it to compare
    // the rectangle its listener received.
    static std::string Text(const C2DRectangle& r)
    {
        std::ostringstream s;
        s << "(" << r.x << "," << r.y << "," << r.cx << "," << r.cy << ")";
        return s.str();
    }
    std::ostringstream log;
};

using CRedrawListener = TRecordingArgListener<const C2DRectangle&, C2DRectangle>;

TEST(DrawerBase, SetSizeComparesBeforeItClampsAndFiresOnce)
{
    // Each row first stores `stored`, then requests `requested`; `fired` counts only events from
    // the second call, because the listener is attached after the first.
    struct Case
    {
        C2DSize stored, requested, result;
        int fired;
    } cases[] = {
        {{2, 2}, {2, 2}, {2, 2}, 0},
        {{2, 2}, {-3, -4}, {0, 0}, 1},
        {{0, 10}, {-5, 10}, {0, 10}, 1},
        {{0, 0}, {7, 3}, {7, 3}, 1},
    };
    // Row three shows the order in the test's name: (-5,10) differs from the stored (0,10), so the
    // event fires, and only then is cx clamped to 0, leaving the size at (0,10); row two clamps
    // (-3,-4) to (0,0).
    for (const Case& c : cases)
    {
        CColorDrawer drawer(CRGBColor(1, 2, 3), false);
        drawer.SetSize(c.stored);
        CRecordingListener changed;
        drawer.GetSizeChangedEvent().AddListener(&changed);
        drawer.SetSize(c.requested);
        EXPECT_EQ(c.fired, changed.GetCount()) << c.requested.cx << ", " << c.requested.cy;
        EXPECT_EQ(c.result.cx, drawer.GetSize().cx);
        EXPECT_EQ(c.result.cy, drawer.GetSize().cy);
        // Detached inside the loop body because `changed` is declared after the drawer and so is
        // destroyed before it.
        drawer.GetSizeChangedEvent().DetachListener(&changed);
    }
}

TEST(DrawerBase, SetColorRedrawsTheWholeRectangleOnlyOnAChangeAndNeverReentersAListener)
{
    C2DRectangleGraphics outline;
    CColorDrawer fill(CRGBColor(255, 255, 255), true);
    // The same checks run on both drawer kinds through their common base; setColor calls SetColor
    // on the concrete object, while the base pointer serves only for the size and the redraw
    // event.
    for (C2DGraphicsBase* drawer : {static_cast<C2DGraphicsBase*>(&outline), static_cast<C2DGraphicsBase*>(&fill)})
    {
        drawer->SetSize(C2DSize(30, 20));
        CRedrawListener redraw;
        drawer->GetRedrawEvent().AddListener(&redraw);
        auto setColor = [&](const CRGBColor& c) {
            if (drawer == &outline)
                outline.SetColor(c);
            else
                fill.SetColor(c);
        };
        // The fill was built white and the outline drawer must also start white, since setting
        // white on either fires nothing.
        setColor(CRGBColor(255, 255, 255));
        EXPECT_EQ(0, redraw.GetCount()) << "the same colour";
        // A listener that changes the colour again is not called from inside its own call.
        redraw.SetAction([&](const C2DRectangle&) { setColor(CRGBColor(9, 9, 9)); });
        // Yellow is a real change and fires once; the listener's nested change to (9,9,9) must not
        // be recorded as a second call, so the count stays 1.
        setColor(CRGBColor(255, 255, 0));
        ASSERT_EQ(1, redraw.GetCount());
        // The redraw rectangle is the whole drawer from its own origin: a size of 30x20 gives
        // (0,0,30,20).
        const C2DRectangle r = redraw.GetArguments()[0];
        EXPECT_EQ("(0,0,30,20)", CLoggingSurface::Text(r));
        drawer->GetRedrawEvent().DetachListener(&redraw);
    }
}

TEST(RectangleDrawer, DrawsItsOutlineUnlessBothExtentsAreZero)
{
    // Only a size of zero in both extents logs nothing; a 10x0 drawer still sets transparency, pen
    // and style and draws its outline.
    struct Case
    {
        C2DSize size;
        const char* log;
    } cases[] = {
        {{0, 0}, ""},
        {{10, 0}, "Transparent(1) Pen(0,128,255) Style(0) Outline(0,0,10,0) "},
        {{12, 7}, "Transparent(1) Pen(0,128,255) Style(0) Outline(0,0,12,7) "},
    };
    for (const Case& c : cases)
    {
        C2DRectangleGraphics drawer;
        drawer.SetColor(CRGBColor(0, 128, 255));
        drawer.SetSize(c.size);
        CLoggingSurface surface;
        // The clip (1,1,2,2) lies inside the drawer, yet the logged outline is the drawer's full
        // rectangle, so the clip does not narrow what is outlined.
        CSimple2DRegion clip(C2DRectangle(1, 1, 2, 2));
        drawer.Draw(surface, &clip);
        EXPECT_EQ(c.log, surface.log.str());
    }
    C2DRectangleGraphics drawer;
    // A default outline drawer is not hit even at its origin and reports itself transparent.
    EXPECT_FALSE(drawer.HitTest(C2DPoint(0, 0)));
    EXPECT_TRUE(drawer.IsTransparent());
}

TEST(ColorDrawer, FillsTheClipBoundsOrItsOwnRectangleAndAnswersItsFixedHitResult)
{
    CColorDrawer drawer(CRGBColor(10, 20, 30), false);
    drawer.SetSize(C2DSize(40, 30));
    CLoggingSurface whole;
    // With no clip the brush is set and the drawer's own 40x30 rectangle is filled.
    drawer.Draw(whole, nullptr);
    EXPECT_EQ("Brush(10,20,30) Fill(0,0,40,30) ", whole.log.str());

    // The union of (30,5,50,10) and (0,40,5,5) spans x 0 to 80 and y 5 to 45, so its bounds
    // (0,5,80,40) are filled even though they reach past the 40x30 drawer.
    CSimple2DRegion clip(C2DRectangle(30, 5, 50, 10));
    clip.Union(C2DRectangle(0, 40, 5, 5));
    CLoggingSurface clipped;
    drawer.Draw(clipped, &clip);
    EXPECT_EQ("Brush(10,20,30) Fill(0,5,80,40) ", clipped.log.str()) << "the clip's bounds, beyond the drawer";

    EXPECT_FALSE(drawer.IsTransparent());
    // The hit result does not depend on the point: a drawer built with false misses at (0,0),
    // (20,15) and (-1,100), one built with true hits at all three.
    for (const C2DPoint& p : {C2DPoint(0, 0), C2DPoint(20, 15), C2DPoint(-1, 100)})
    {
        EXPECT_FALSE(drawer.HitTest(p));
        EXPECT_TRUE(CColorDrawer(CRGBColor(), true).HitTest(p));
    }
}

} // namespace
