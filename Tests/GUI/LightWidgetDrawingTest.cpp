// Drawing of light-widget trees through their recursive graphics: children translated and
// clipped by their parents, opacity through the offscreen bitmap, buffering, and the
// recursive hit test.
#include "LightWidgetFakes.h"

#include "Support/GoldenImage.h"
#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/CDrawSurface.h"
#include "Tavro/Graphics/CSimple2DRegion.h"
#include "Tavro/Graphics/IAdaptedDrawSurface.h"
#include "Tavro/Graphics/IImage.h"

#include "Platform/CoreGraphics/CoreGraphics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

using namespace Tavro;
using namespace Tavro::Test;
using Graphics::CRGBColor;

namespace {

// A draw surface over a bitmap that draws for real and logs the bitmap copies it is asked for.
class CCopyLoggingSurface : public Graphics::CDrawSurface
{
public:
    explicit CCopyLoggingSurface(Graphics::IBitmap& bitmap) : CDrawSurface(CGContextRetain(bitmap.GetPlatformContext()))
    {
    }

    void DrawBitmap(const Graphics::IBitmap& bitmap, const C2DPoint& source, const C2DPoint& destination,
                    const C2DSize& size) override
    {
        Log("Bitmap", source, size, -1);
        CDrawSurface::DrawBitmap(bitmap, source, destination, size);
    }
    void DrawAlphaBitmap(const Graphics::IBitmap& bitmap, const C2DPoint& source, const C2DPoint& destination,
                         const C2DSize& size, unsigned char opacity) override
    {
        Log("AlphaBitmap", source, size, opacity);
        CDrawSurface::DrawAlphaBitmap(bitmap, source, destination, size, opacity);
    }

    std::string log;

private:
    void Log(const char* what, const C2DPoint& at, const C2DSize& size, int opacity)
    {
        log += std::string(log.empty() ? "" : " ") + what + "(" + Text(C2DRectangle(at, size)) +
               (opacity >= 0 ? " " + std::to_string(opacity) : "") + ")";
    }
};

// The pixel at (x, y) as premultiplied B, G, R, A in one word, B lowest.
uint32_t PixelAt(const Graphics::IBitmap& bitmap, int x, int y)
{
    std::unique_ptr<Graphics::IImage> image(bitmap.CreateImage());
    size_t rowBytes = 0;
    const uint8_t* bytes = CGImageGetPremultipliedBGRA(image->GetPlatformImage(), &rowBytes);
    const uint8_t* p = bytes + size_t(y) * rowBytes + 4 * size_t(x);
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint32_t Opaque(CRGBColor c)
{
    return uint32_t(c.B) | uint32_t(c.G) << 8 | uint32_t(c.R) << 16 | 0xFF000000u;
}

void Paint(GUI::ILightWidget& root, Graphics::IBitmap& bitmap, const Graphics::ISimple2DRegion* clip = nullptr)
{
    std::unique_ptr<Graphics::IAdaptedDrawSurface> surface(bitmap.NewDrawSurface());
    ASSERT_NE(nullptr, surface);
    root.GetRecursiveGraphics()->Draw(*surface, clip);
}

const CRGBColor kGrey(200, 200, 200), kBlue(0, 0, 255), kRed(255, 0, 0), kGreen(0, 255, 0), kYellow(255, 255, 0),
    kMagenta(255, 0, 255), kCyan(0, 255, 255);

// Four children of a grey root, 40 x 30: blue A with a red child overhanging it, green B at
// opacity 0.5, yellow C at opacity -0.2, buffered magenta D with a cyan child overhanging its
// top-left corner.
TEST(LightWidgetDrawing, TreeIsPaintedInOrderClippedByParentsAndBlended)
{
    CFlatLightWidget root(C2DSize(40, 30), kGrey);
    CFlatLightWidget a(C2DSize(16, 12), kBlue, C2DPoint(2, 2));
    CFlatLightWidget aChild(C2DSize(12, 10), kRed, C2DPoint(10, 6));
    CFlatLightWidget b(C2DSize(16, 12), kGreen, C2DPoint(22, 2));
    CFlatLightWidget c(C2DSize(16, 12), kYellow, C2DPoint(2, 16));
    CFlatLightWidget d(C2DSize(16, 12), kMagenta, C2DPoint(22, 16));
    CFlatLightWidget dChild(C2DSize(8, 8), kCyan, C2DPoint(-4, -4));
    a.AddChild(&aChild, 0);
    d.AddChild(&dChild, 0);
    for (auto* w : {&a, &b, &c, &d})
        root.AddChild(w, 0);
    b.SetOpacity(0.5f);
    c.SetOpacity(-0.2f);
    d.SetBuffered(true);

    Graphics::CDIBBitmap bitmap(C2DSize(40, 30), 32);
    Paint(root, bitmap);
    std::unique_ptr<Graphics::IImage> image(bitmap.CreateImage());
    EXPECT_TRUE(MatchesGolden(image->GetPlatformImage(), "LightWidgetTree", kExactGolden));

    EXPECT_EQ(Opaque(kRed), PixelAt(bitmap, 13, 9));   // the red child inside A
    EXPECT_EQ(Opaque(kGrey), PixelAt(bitmap, 19, 9));  // its overhang is cut at A's edge
    EXPECT_EQ(Opaque(kGrey), PixelAt(bitmap, 5, 20));  // opacity -0.2 paints nothing
    EXPECT_EQ(Opaque(kCyan), PixelAt(bitmap, 23, 17)); // the cyan child inside D
    EXPECT_EQ(Opaque(kGrey), PixelAt(bitmap, 21, 15)); // its overhang is cut at D's corner
    EXPECT_EQ(Opaque(kMagenta), PixelAt(bitmap, 30, 22));
    const uint32_t half = PixelAt(bitmap, 30, 8); // green over grey at 128 / 255
    EXPECT_EQ(0xFFu, half >> 24);
    EXPECT_LT(int(half >> 16 & 0xFF), 200);
    EXPECT_GT(int(half >> 8 & 0xFF), 200);

    a.RemoveAllChildren();
    d.RemoveAllChildren();
    root.RemoveAllChildren();
}

// The alpha handed to the surface is int(opacity x 255 + 0.5) held to 0..255; an opaque
// unbuffered widget paints directly and a buffered opaque one is copied opaquely.
TEST(LightWidgetDrawing, OpacityChoosesTheCopyAndItsAlpha)
{
    struct Case
    {
        const char* name;
        float opacity;
        bool buffered;
        bool transparentDrawer;
        const char* copies;
        bool paintsGreen; // the widget's pixel shows its colour fully
    };
    const Case cases[] = {
        {"opaque", 1.0f, false, false, "", true},
        {"half", 0.5f, false, false, "AlphaBitmap((0,0 10x10) 128)", false},
        {"almost opaque", 0.998f, false, false, "AlphaBitmap((0,0 10x10) 254)", false},
        {"a rounding to 255 paints directly", 0.999f, false, false, "", true},
        {"negative", -0.2f, false, false, "AlphaBitmap((0,0 10x10) 0)", false},
        {"above 1", 1.5f, false, false, "", true},
        {"buffered opaque", 1.0f, true, false, "Bitmap((0,0 10x10))", true},
        {"buffered half", 0.5f, true, false, "AlphaBitmap((0,0 10x10) 128)", false},
        {"buffered with a transparent drawer", 1.0f, true, true, "AlphaBitmap((0,0 10x10) 255)", true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CFlatLightWidget widget(C2DSize(10, 10), kGreen);
        widget.drawer.transparent = test.transparentDrawer;
        widget.SetOpacity(test.opacity);
        widget.SetBuffered(test.buffered);
        Graphics::CDIBBitmap bitmap(C2DSize(10, 10), 32);
        {
            CCopyLoggingSurface surface(bitmap);
            surface.SetBrushColor(kGrey);
            surface.FillRectangle(C2DRectangle(0, 0, 10, 10));
            widget.GetRecursiveGraphics()->Draw(surface, nullptr);
            EXPECT_EQ(test.copies, surface.log);
        }
        EXPECT_EQ(test.paintsGreen, PixelAt(bitmap, 5, 5) == Opaque(kGreen));
        if (test.opacity < 0.0f)
        {
            EXPECT_EQ(Opaque(kGrey), PixelAt(bitmap, 5, 5));
        }
    }
}

TEST(LightWidgetDrawing, HiddenWidgetsAndChildrenOutsideTheClipAreNotDrawn)
{
    CFlatLightWidget root(C2DSize(40, 30), kGrey);
    CFlatLightWidget left(C2DSize(10, 10), kBlue, C2DPoint(0, 0));
    CFlatLightWidget right(C2DSize(10, 10), kRed, C2DPoint(30, 0));
    CFlatLightWidget hidden(C2DSize(10, 10), kGreen, C2DPoint(0, 0));
    CFlatLightWidget empty(C2DSize(0, 0), kGreen, C2DPoint(5, 5));
    for (auto* w : {&left, &right, &hidden, &empty})
        root.AddChild(w, 0);
    hidden.Show(false);
    Graphics::CDIBBitmap bitmap(C2DSize(40, 30), 32);
    Graphics::CSimple2DRegion clip(C2DRectangle(0, 0, 15, 15));
    Paint(root, bitmap, &clip);
    EXPECT_EQ(1, root.drawer.draws);
    EXPECT_EQ(1, left.drawer.draws);
    EXPECT_EQ(0, right.drawer.draws);
    EXPECT_EQ(0, hidden.drawer.draws);
    EXPECT_EQ(0, empty.drawer.draws);
    EXPECT_EQ(0u, PixelAt(bitmap, 20, 20)); // outside the clip nothing was painted

    root.Show(false);
    Paint(root, bitmap);
    EXPECT_EQ(1, root.drawer.draws);
    root.RemoveAllChildren();
}

TEST(LightWidgetDrawing, BufferedTreesRepaintOnlyAfterAnInvalidationOrAResize)
{
    CRecordingHost host;
    CFlatLightWidget root(C2DSize(20, 20), kGrey);
    CFlatLightWidget child(C2DSize(5, 5), kRed, C2DPoint(2, 2));
    root.AddChild(&child, 0);
    root.AttachToHost(&host, nullptr);
    Graphics::CDIBBitmap bitmap(C2DSize(30, 30), 32);
    auto draws = [&] { return std::to_string(root.drawer.draws) + " " + std::to_string(child.drawer.draws); };

    Paint(root, bitmap);
    Paint(root, bitmap);
    EXPECT_EQ("2 2", draws()); // unbuffered: every paint draws

    root.SetOpacity(0.5f); // unbuffered through the bitmap: still every paint
    Paint(root, bitmap);
    Paint(root, bitmap);
    EXPECT_EQ("4 4", draws());

    root.SetOpacity(1.0f);
    root.SetBuffered(true);
    EXPECT_TRUE(root.IsBuffered());
    Paint(root, bitmap);
    Paint(root, bitmap);
    EXPECT_EQ("5 5", draws()); // the second paint copies the bitmap
    EXPECT_EQ(Opaque(kRed), PixelAt(bitmap, 3, 3));

    child.InvalidateRect(C2DRectangle(0, 0, 1, 1)); // anywhere in the subtree
    Paint(root, bitmap);
    Paint(root, bitmap);
    EXPECT_EQ("6 6", draws());

    root.AttachToHost(nullptr, nullptr);  // no invalidation reaches it now ...
    root.drawer.SetSize(C2DSize(25, 25)); // ... but a new size makes a new bitmap
    Paint(root, bitmap);
    EXPECT_EQ("7 7", draws());
    EXPECT_EQ(Opaque(kGrey), PixelAt(bitmap, 24, 24));

    root.SetBuffered(false);
    EXPECT_FALSE(root.IsBuffered());
    Paint(root, bitmap);
    EXPECT_EQ("8 8", draws());
    root.RemoveAllChildren();
}

TEST(LightWidgetDrawing, ZeroSizedDrawersPaintNothing)
{
    for (bool buffered : {false, true})
    {
        SCOPED_TRACE(buffered ? "buffered" : "unbuffered");
        CFlatLightWidget root(C2DSize(0, 0), kGreen);
        root.SetBuffered(buffered);
        root.SetOpacity(0.5f);
        Graphics::CDIBBitmap bitmap(C2DSize(4, 4), 32);
        Paint(root, bitmap);
        Paint(root, bitmap);
        EXPECT_EQ(0u, PixelAt(bitmap, 0, 0));
    }
}

// The recursive hit test asks the widget's drawer, then every child with the point in the
// child's coordinates, whatever their bounds or visibility.
TEST(LightWidgetDrawing, RecursiveHitTestFindsChildrenWhereTheParentMisses)
{
    CFlatLightWidget parent(C2DSize(40, 40));
    CFlatLightWidget child(C2DSize(10, 10), {}, C2DPoint(10, 10));
    parent.drawer.hitAnywhere = false; // an empty hit rectangle
    child.drawer.hitAnywhere = false;
    child.drawer.hitRectangle = C2DRectangle(5, 5, 1, 1);
    parent.AddChild(&child, 0);
    Graphics::I2DGraphics& tree = *parent.GetRecursiveGraphics();

    EXPECT_TRUE(tree.HitTest(C2DPoint(15, 15)));
    EXPECT_FALSE(tree.HitTest(C2DPoint(14, 15)));
    EXPECT_FALSE(parent.HitTest(C2DPoint(15, 15))); // the widget's own test skips children
    child.Show(false);
    EXPECT_TRUE(tree.HitTest(C2DPoint(15, 15)));
    child.drawer.hitRectangle = C2DRectangle(-20, 0, 1, 1); // outside the child
    EXPECT_TRUE(tree.HitTest(C2DPoint(-10, 10)));
    parent.RemoveAllChildren();
}

TEST(LightWidgetDrawing, RecursiveGraphicsShareTheWidgetsDrawerSize)
{
    CFlatLightWidget widget(C2DSize(7, 8));
    widget.drawer.transparent = true;
    Graphics::I2DGraphics& tree = *widget.GetRecursiveGraphics();
    EXPECT_EQ("(0,0 7x8)", Text(C2DRectangle(C2DPoint(0, 0), tree.GetSize())));
    EXPECT_TRUE(tree.IsTransparent());
    tree.SetSize(C2DSize(3, 4));
    EXPECT_EQ("(0,0 3x4)", Text(C2DRectangle(C2DPoint(0, 0), widget.drawer.GetSize())));
    EXPECT_EQ("(0,0 3x4)", Text(C2DRectangle(C2DPoint(0, 0), widget.GetSize())));
    EXPECT_EQ(&widget.drawer.GetSizeChangedEvent(), &tree.GetSizeChangedEvent());
    EXPECT_NE(&widget.drawer.GetSizeChangedEvent(), &widget.GetSizeChangedEvent());
}

} // namespace
