// The layout cells of native and light widgets and the light widget's place in its host: the
// widget cell's border arithmetic (the content at the frame origin, the border outside the
// frame added with automatic size), the size fixed at the first layout, a native widget inside
// a light-widget container, SetWidgetVisible keeping the place where SetVisible frees it, the
// content group's children (AddressSanitizer sees the owned one deleted); the light-widget
// cell; GetLightWidgetHostRect clipped by the ancestors and the screen conversions.
#include "Support/GUI/HeadlessFixtures.h"
#include "LightWidgetFakes.h"
#include "TestWidget.h"

#include "Tavro/GUI/CLightWidgetLayoutCell.h"
#include "Tavro/GUI/CWidgetLayoutCell.h"
#include "Tavro/GUI/LightWidgetFunctions.h"
#include "Tavro/Layout/CLayoutCell.h"
#include "Tavro/Layout/CLayoutOptions.h"
#include "Tavro/Layout/ELayoutType.h"

#include "Platform/Headless/EventInjection.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace GUITest;
using namespace Tavro;
using GUI::CLightWidgetLayoutCell;
using GUI::CWidgetLayoutCell;
using Layout::CLayoutOptions;
using Test::CFlatLightWidget;
using Test::CRecordingInputManager;
using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

namespace {

// A native widget whose drawing area lies inside a border of the given width on every side,
// as a framed box's does: its frame is (border, border, size - 2 * border).
class CFramedWidget : public CTestWidget
{
public:
    explicit CFramedWidget(int border) : m_border(border) {}

    C2DRectangle GetFrame() const override
    {
        const C2DSize size = GetSize();
        return C2DRectangle(m_border, m_border, size.cx - 2 * m_border, size.cy - 2 * m_border);
    }
    C2DSize GetFrameSize() const override
    {
        const C2DRectangle frame = GetFrame();
        return C2DSize(frame.cx, frame.cy);
    }

private:
    int m_border;
};

// A leaf of a given natural size that records where it was arranged and says when it goes.
class CLeafCell : public Layout::CLayoutCell
{
public:
    explicit CLeafCell(C2DSize natural) : m_natural(natural) {}
    ~CLeafCell() override
    {
        if (destroyed != nullptr)
            *destroyed = true;
    }

    void Clear() override {}
    void ComputeSize() override
    {
        if (!m_dirty.IsDirty())
            return;
        SetSize(m_natural);
        m_dirty.ClearDirty();
    }
    void Arrange(const C2DPoint& position) override
    {
        m_position = position;
        arranged = position;
        ++arrangements;
    }

    C2DPoint arranged{-1, -1};
    int arrangements = 0;
    bool* destroyed = nullptr;

private:
    C2DSize m_natural;
};

CLayoutOptions Offset(int x, int y)
{
    CLayoutOptions options;
    options.SetX(x);
    options.SetY(y);
    return options;
}

// ---- the widget cell's arithmetic (no view needed: the widget answers its stored state)

struct CArithmeticCase
{
    const char* name;
    int border;     // on every side of the widget's frame
    bool automatic; // automatic width and height of the cell
    C2DSize expectedCell;
    C2DPoint expectedLeaf; // in the widget's coordinates
};

class WidgetCellArithmetic : public ::testing::TestWithParam<CArithmeticCase>
{
};

// A widget 100 x 30; its content group is a row with margins (2, 3) holding one leaf 40 x 12,
// so the content's own size is 44 x 18.
TEST_P(WidgetCellArithmetic, AddsTheBorderOutsideTheFrameToTheContent)
{
    const CArithmeticCase& c = GetParam();
    CFramedWidget widget(c.border);
    widget.SetSize(C2DSize(100, 30));
    CWidgetLayoutCell cell(widget, 2, 3, 0, Layout::eLayoutRow);
    auto* leaf = new CLeafCell(C2DSize(40, 12));
    cell.AddCell(leaf, CLayoutOptions(), 1);
    cell.SetAutoSize(c.automatic);

    cell.SetActive(true);

    EXPECT_EQ(Text(cell.GetSize()), Text(c.expectedCell));
    EXPECT_EQ(Text(widget.GetSize()), Text(c.expectedCell)) << "the widget takes the cell's size";
    EXPECT_EQ(Text(leaf->arranged), Text(c.expectedLeaf)) << "the content starts at the frame origin";

    // A second layout changes nothing: the border is added once.
    cell.Update();
    EXPECT_EQ(Text(cell.GetSize()), Text(c.expectedCell));
    EXPECT_EQ(Text(leaf->arranged), Text(c.expectedLeaf));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WidgetCellArithmetic,
    ::testing::Values(
        // 100 - 90 - 5 + (44 + 5) = 54; 30 - 20 - 5 + (18 + 5) = 28; the leaf at the frame
        // origin plus the margin x, centred in the 18 rows of the frame.
        CArithmeticCase{"FrameInsideABorderWithAutomaticSize", 5, true, C2DSize(54, 28), C2DPoint(7, 8)},
        CArithmeticCase{"FrameIsTheWholeWidgetWithAutomaticSize", 0, true, C2DSize(44, 18), C2DPoint(2, 3)},
        // The default keeps the widget's 100 x 30; the frame is 90 x 20, so the leaf is centred
        // 4 rows below the frame's top.
        CArithmeticCase{"DefaultKeepsTheWidgetsSize", 5, false, C2DSize(100, 30), C2DPoint(7, 9)}),
    [](const ::testing::TestParamInfo<CArithmeticCase>& info) { return info.param.name; });

TEST(WidgetCell, TakesTheWidgetsSizeAtTheFirstLayoutAndKeepsIt)
{
    CTestWidget widget;
    widget.SetSize(C2DSize(100, 30));
    CWidgetLayoutCell cell(widget, 0, 0, 0, Layout::eLayoutRow);
    widget.SetSize(C2DSize(120, 40));

    cell.SetActive(true);
    EXPECT_EQ(Text(cell.GetSize()), "120x40") << "the size at the first layout, not at construction";

    widget.SetSize(C2DSize(200, 50));
    cell.Update();
    EXPECT_EQ(Text(cell.GetSize()), "120x40") << "a later resize of the widget does not feed back";
    EXPECT_EQ(Text(widget.GetSize()), "120x40") << "the arrangement gives the widget the cell's size";

    cell.SetFixedSize(C2DSize(60, 20));
    EXPECT_EQ(Text(cell.GetSize()), "60x20");
    EXPECT_EQ(Text(widget.GetSize()), "60x20");
}

TEST(WidgetCell, AFixedSizeGivenBeforeTheFirstLayoutWins)
{
    CTestWidget widget;
    widget.SetSize(C2DSize(100, 30));
    CWidgetLayoutCell cell(widget, 0, 0, 0, Layout::eLayoutRow);
    cell.SetFixedSize(C2DSize(70, 25));

    cell.SetActive(true);
    EXPECT_EQ(Text(cell.GetSize()), "70x25");
    EXPECT_EQ(Text(widget.GetSize()), "70x25");
}

TEST(WidgetCell, ContentChildrenAreRemovedThroughTheContentNotTheCell)
{
    CTestWidget widget;
    widget.SetSize(C2DSize(100, 30));
    CWidgetLayoutCell cell(widget, 0, 0, 0, Layout::eLayoutRow);
    bool ownedGone = false;
    auto* owned = new CLeafCell(C2DSize(10, 10));
    owned->destroyed = &ownedGone;
    CLeafCell borrowed(C2DSize(10, 10));
    cell.AddCell(owned, CLayoutOptions(), 1);
    cell.AddCell(&borrowed, CLayoutOptions(), 0);
    cell.SetActive(true);
    EXPECT_EQ(Text(owned->arranged), "0,10");
    EXPECT_EQ(Text(borrowed.arranged), "10,10");

    cell.RemoveCell(owned, true);
    EXPECT_FALSE(ownedGone) << "the cell itself holds only the content group";
    const int arrangements = owned->arrangements;
    cell.Update();
    EXPECT_EQ(owned->arrangements, arrangements + 1) << "still laid out";

    borrowed.RemoveFromParent();
    cell.RemoveContentCell(owned);
    EXPECT_TRUE(ownedGone);
    EXPECT_FALSE(borrowed.HasParent());
    const int before = borrowed.arrangements;
    cell.Update();
    EXPECT_EQ(borrowed.arrangements, before) << "the borrowed child left the content";
}

// ---- a native widget inside a light-widget container

// A host widget with a view in a shown window (content 300 x 200 at (100, 100) of a 1440 x 900
// screen), a light root on it at (12, 7) and a light container inside the root at (20, 30).
class HostedWidgetTest : public HeadlessWindowTest
{
protected:
    HostedWidgetTest() : HeadlessWindowTest({{100, 100}, {300, 200}}) {}

    void TearDown() override
    {
        // The tree leaves the host before the host goes.
        root.AttachToHost(nullptr, nullptr);
        root.RemoveChild(&container);
        host.reset();
        HeadlessWindowTest::TearDown();
    }

    // The host in the window's content at (0, 0), 300 x 200, with a frame inside a border,
    // and the tree on it.
    void MakeHost(int border)
    {
        host = std::make_unique<CFramedWidget>(border);
        host->SetSize(C2DSize(300, 200));
        ASSERT_TRUE(host->CreateIn(m_content));
        root.AttachToHost(host.get(), &manager);
        root.AddChild(&container, 0);
    }

    std::unique_ptr<CFramedWidget> host;
    CRecordingInputManager manager;
    CFlatLightWidget root{C2DSize(250, 150), Graphics::CRGBColor(0, 0, 0), C2DPoint(12, 7)};
    CFlatLightWidget container{C2DSize(100, 80), Graphics::CRGBColor(0, 0, 0), C2DPoint(20, 30)};
};

struct CHostedCase
{
    const char* name;
    bool withView;     // the native widget has its view (in the host's view)
    int hostBorder;    // the host's frame origin is (border, border)
    C2DPoint expected; // the native widget's position in its superview
};

class NativeWidgetInLightContainer : public HostedWidgetTest, public ::testing::WithParamInterface<CHostedCase>
{
};

// The widget's cell lies at (5, 6) in the container's cell; the container's host position is
// (32, 37).
TEST_P(NativeWidgetInLightContainer, IsPlacedAtTheCellPlusTheContainersHostPositionMinusItsParentsFrameOrigin)
{
    const CHostedCase& c = GetParam();
    MakeHost(c.hostBorder);
    CTestWidget widget;
    widget.SetSize(C2DSize(40, 20));
    if (c.withView)
    {
        ASSERT_TRUE(widget.CreateIn(host->View()));
    }

    CLightWidgetLayoutCell containerCell(container, 0, 0, 0, Layout::eLayoutStack);
    CWidgetLayoutCell widgetCell(widget, 0, 0, 0, Layout::eLayoutRow);
    widgetCell.SetHostContainer(&container);
    containerCell.AddCell(&widgetCell, Offset(5, 6), 0);
    containerCell.SetActive(true);
    containerCell.SetPosition(C2DPoint(20, 30));

    EXPECT_EQ(Text(container.GetHostPosition()), "32,37");
    EXPECT_EQ(Text(widget.GetPosition()), Text(c.expected));
    EXPECT_EQ(Text(widget.GetSize()), "40x20");
    containerCell.RemoveCell(&widgetCell, false);
}

INSTANTIATE_TEST_SUITE_P(Cases, NativeWidgetInLightContainer,
                         ::testing::Values(CHostedCase{"InTheHostsView", true, 0, C2DPoint(37, 43)},
                                           CHostedCase{"InAHostWithABorder", true, 3, C2DPoint(34, 40)},
                                           // Without a view the host position is not counted (and there is no parent).
                                           CHostedCase{"WithoutAView", false, 0, C2DPoint(5, 6)}),
                         [](const ::testing::TestParamInfo<CHostedCase>& info) { return info.param.name; });

// ---- the light-widget cell

TEST(LightWidgetCell, SizesThroughTheDrawerAndPlacesChildrenInTheWidgetsCoordinates)
{
    CFlatLightWidget widget(C2DSize(30, 20));
    CFlatLightWidget child(C2DSize(10, 10));
    widget.AddChild(&child, 0);
    CLightWidgetLayoutCell cell(widget, 2, 3, 0, Layout::eLayoutRow);
    auto* childCell = new CLightWidgetLayoutCell(child, 0, 0, 0, Layout::eLayoutRow);
    cell.AddCell(childCell, CLayoutOptions(), 1);
    widget.drawer.SetSize(C2DSize(50, 40));

    cell.SetActive(true);
    cell.SetPosition(C2DPoint(7, 8));
    EXPECT_EQ(Text(cell.GetSize()), "50x40") << "the drawer's size at the first layout";
    EXPECT_EQ(Text(widget.GetPosition()), "7,8");
    EXPECT_EQ(Text(child.GetPosition()), "2,15") << "after the margin x, centred in the 40 rows";

    widget.drawer.SetSize(C2DSize(90, 90));
    cell.Update();
    EXPECT_EQ(Text(cell.GetSize()), "50x40") << "a later resize of the drawer does not feed back";
    EXPECT_EQ(Text(widget.drawer.GetSize()), "50x40") << "the arrangement sizes the drawer";

    widget.RemoveChild(&child);
}

// ---- SetWidgetVisible keeps the place, SetVisible frees it

struct CVisibilityCase
{
    const char* name;
    bool native;
};

class CellVisibility : public ::testing::TestWithParam<CVisibilityCase>
{
};

// A row of two cells of widgets 10 x 10: a and b.
TEST_P(CellVisibility, HidingTheWidgetKeepsItsPlaceHidingTheCellFreesIt)
{
    const bool native = GetParam().native;
    CTestWidget nativeA;
    CTestWidget nativeB;
    CFlatLightWidget lightA(C2DSize(10, 10));
    CFlatLightWidget lightB(C2DSize(10, 10));
    nativeA.SetSize(C2DSize(10, 10));
    nativeB.SetSize(C2DSize(10, 10));
    GUI::IObject& a = native ? static_cast<GUI::IObject&>(nativeA) : lightA;
    GUI::IObject& b = native ? static_cast<GUI::IObject&>(nativeB) : lightB;

    Layout::CGroupLayoutCell row(0, 0, 0, 0, 0, Layout::eLayoutRow);
    std::unique_ptr<Layout::CGroupLayoutCell> cellA;
    std::unique_ptr<Layout::CGroupLayoutCell> cellB;
    std::function<void(bool)> setWidgetVisible;
    std::function<bool()> isWidgetVisible;
    if (native)
    {
        auto* ca = new CWidgetLayoutCell(nativeA, 0, 0, 0, Layout::eLayoutRow);
        setWidgetVisible = [ca](bool v) { ca->SetWidgetVisible(v); };
        isWidgetVisible = [ca] { return ca->IsWidgetVisible(); };
        cellA.reset(ca);
        cellB.reset(new CWidgetLayoutCell(nativeB, 0, 0, 0, Layout::eLayoutRow));
    }
    else
    {
        auto* ca = new CLightWidgetLayoutCell(lightA, 0, 0, 0, Layout::eLayoutRow);
        setWidgetVisible = [ca](bool v) { ca->SetWidgetVisible(v); };
        isWidgetVisible = [ca] { return ca->IsWidgetVisible(); };
        cellA.reset(ca);
        cellB.reset(new CLightWidgetLayoutCell(lightB, 0, 0, 0, Layout::eLayoutRow));
    }
    CLayoutOptions top;
    top.SetVerticalAlignment(0);
    row.AddCell(cellA.get(), top, 0);
    row.AddCell(cellB.get(), top, 0);
    row.SetActive(true);
    ASSERT_EQ(Text(b.GetPosition()), "10,0");

    setWidgetVisible(false);
    EXPECT_FALSE(isWidgetVisible());
    EXPECT_FALSE(a.IsVisible());
    EXPECT_EQ(Text(b.GetPosition()), "10,0") << "a keeps its place";
    row.Update();
    EXPECT_FALSE(a.IsVisible()) << "the arrangement keeps the widget hidden";

    setWidgetVisible(true);
    EXPECT_TRUE(a.IsVisible());

    cellA->SetVisible(false);
    EXPECT_FALSE(a.IsVisible()) << "hidden at the arrangement";
    EXPECT_TRUE(isWidgetVisible());
    EXPECT_EQ(Text(b.GetPosition()), "0,0") << "the place is freed";

    row.SetVisible(false);
    cellA->SetVisible(true);
    setWidgetVisible(true);
    EXPECT_FALSE(a.IsVisible()) << "a hidden parent keeps the widget hidden";

    row.RemoveCell(cellA.get(), false);
    row.RemoveCell(cellB.get(), false);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CellVisibility,
                         ::testing::Values(CVisibilityCase{"NativeWidget", true},
                                           CVisibilityCase{"LightWidget", false}),
                         [](const ::testing::TestParamInfo<CVisibilityCase>& info) { return info.param.name; });

// ---- the light widget's rectangle in its host

struct CHostRectCase
{
    const char* name;
    C2DPoint childPosition;
    C2DSize childSize;
    C2DRectangle expected;
};

class LightWidgetHostRect : public ::testing::TestWithParam<CHostRectCase>
{
};

// A root 30 x 30 at (0, 0) holding a parent 50 x 40 at (10, 10) holding the child: the root
// clips the parent to 20 x 20.
TEST_P(LightWidgetHostRect, IsTheChildsPartThatNoAncestorClips)
{
    const CHostRectCase& c = GetParam();
    CFlatLightWidget root(C2DSize(30, 30));
    CFlatLightWidget parent(C2DSize(50, 40), Graphics::CRGBColor(0, 0, 0), C2DPoint(10, 10));
    CFlatLightWidget child(c.childSize, Graphics::CRGBColor(0, 0, 0), c.childPosition);
    root.AddChild(&parent, 0);
    parent.AddChild(&child, 0);

    EXPECT_EQ(Tavro::Test::Text(GUI::GetLightWidgetHostRect(child)), Tavro::Test::Text(c.expected));

    parent.RemoveChild(&child);
    root.RemoveChild(&parent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LightWidgetHostRect,
    ::testing::Values(
        CHostRectCase{"Inside", C2DPoint(2, 3), C2DSize(5, 5), C2DRectangle(12, 13, 5, 5)},
        CHostRectCase{"PartlyOutsideTheRoot", C2DPoint(5, 5), C2DSize(20, 20), C2DRectangle(15, 15, 15, 15)},
        CHostRectCase{"PartlyOutsideTheParent", C2DPoint(-5, -5), C2DSize(10, 10), C2DRectangle(10, 10, 5, 5)},
        CHostRectCase{"WhollyOutsideTheParent", C2DPoint(60, 0), C2DSize(20, 20), C2DRectangle(70, 10, 0, 20)},
        CHostRectCase{"InsideTheParentOutsideTheRoot", C2DPoint(30, 30), C2DSize(5, 5), C2DRectangle(40, 40, 0, 0)}),
    [](const ::testing::TestParamInfo<CHostRectCase>& info) { return info.param.name; });

TEST(LightWidgetHostRect, OfARootIsItsOwnRectangle)
{
    CFlatLightWidget root(C2DSize(30, 20), Graphics::CRGBColor(0, 0, 0), C2DPoint(4, 5));
    EXPECT_EQ(Tavro::Test::Text(GUI::GetLightWidgetHostRect(root)), "(4,5 30x20)");
}

// ---- screen positions

TEST_F(HostedWidgetTest, LightWidgetPointsReachTheScreenThroughTheHost)
{
    MakeHost(0);
    // The content's top-left corner is at (100, 900 - 100 - 200) on the screen.
    EXPECT_EQ(Text(host->GetScreenPosition()), "100,600");

    C2DPoint point(1, 2);
    GUI::LightWidgetToScreen(container, point);
    EXPECT_EQ(Text(point), "133,639");
    EXPECT_EQ(Text(GUI::GetLightWidgetScreenPosition(container)), "132,637");

    CFlatLightWidget detached(C2DSize(10, 10), Graphics::CRGBColor(0, 0, 0), C2DPoint(3, 4));
    C2DPoint unchanged(1, 2);
    GUI::LightWidgetToScreen(detached, unchanged);
    EXPECT_EQ(Text(unchanged), "1,2") << "without a host the point stays";
    EXPECT_EQ(Text(GUI::GetLightWidgetScreenPosition(detached)), "0,0");
}

} // namespace
