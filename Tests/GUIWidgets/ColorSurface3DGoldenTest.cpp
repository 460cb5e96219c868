// A small 3-D colour surface and its grid in the 3-D viewer, drawn by OSMesa in a window.

#include "GUIWidgets/ColorWidgetsTestSupport.h"

#include "Support/GUI/HeadlessFixtures.h"
#include "Support/GoldenImage.h"
#include "Tavro/DataModel/GUIWidgets/C3DColorSurface.h"
#include "Tavro/DataModel/GUIWidgets/C3DGrid.h"
#include "Tavro/GUI/OSX/CCustomWidget.h"
#include "Tavro/GUI/OpenGL/C3DCompositeObject.h"
#include "Tavro/GUI/OpenGL/CGUI3DObjectViewer.h"

#include "Platform/Headless/WindowServer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace ColorWidgetsTest;
using Tavro::Core::C2DPoint;
using Tavro::Core::C2DSize;
using Tavro::DataModel::GUIWidgets::C3DColorSurface;
using Tavro::DataModel::GUIWidgets::C3DGrid;
using Tavro::DataModel::Objects::CCaptureSurface;
using Tavro::DataModel::Objects::CParamInfo;
using Tavro::Graphics::CRGBColor;

class ColorSurface3DWindow : public GUITest::HeadlessWindowTest
{
protected:
    // The window frame is 200 x 160 at (100, 100), the same size as the host widget and the
    // viewer.
    ColorSurface3DWindow() : HeadlessWindowTest({{100, 100}, {200, 160}}) {}
    void SetUp() override
    {
        HeadlessWindowTest::SetUp();
        m_host.SetSize(C2DSize(200, 160));
        // The host's view is created inside the window content before any test draws into it.
        ASSERT_TRUE(m_host.CreateCustomView(m_content));
    }
    // The viewer is released before the host's native view is destroyed, and both go before the
    // window.
    void TearDown() override
    {
        m_viewer.reset();
        m_host.DestroyNative();
        HeadlessWindowTest::TearDown();
    }

    // The model outlives the viewer, whose objects read it.
    CCaptureSurface surface;
    CParamInfo axis;
    Tavro::GUI::CCustomWidget m_host;
    std::unique_ptr<Tavro::GUI::OpenGL::CGUI3DObjectViewer> m_viewer;
};

TEST_F(ColorSurface3DWindow, ASurfaceAndItsGridMatchTheGolden)
{
    // x and y run over 0..8 (nine positions each), z over 0..1.
    DescribeSurface(surface, [](float x, float y) { return x * y / 64.0f; });
    // x and y become integer ranges over 0..8, while z keeps the float 0..1 range set by
    // DescribeSurface. The function x × y / 64 then runs from 0 at (0, 0) to 1 at (8, 8).
    Describe(surface.GetSurfaceInfo().GetWritableXInfo(), kIntType, 0, 8, 0);
    Describe(surface.GetSurfaceInfo().GetWritableYInfo(), kIntType, 0, 8, 0);
    Describe(axis, kFloatType, 0, 1, 0);

    auto* scene = new Tavro::GUI::OpenGL::C3DCompositeObject;
    auto* mesh = new C3DColorSurface(surface);
    mesh->SetLowColor(CRGBColor(20, 40, 200));
    mesh->SetHighColor(CRGBColor(250, 60, 20));
    // The grid and the mesh get the same offset, so they stay aligned with each other.
    const float centre[3] = {-0.5f, -0.5f, -0.5f};
    mesh->SetPosition(centre);
    auto* grid = new C3DGrid(axis, axis, axis);
    grid->SetPosition(centre);
    // The grid is added before the mesh.
    scene->AddChild(grid);
    scene->AddChild(mesh);
    m_viewer = std::make_unique<Tavro::GUI::OpenGL::CGUI3DObjectViewer>(scene);
    m_viewer->SetPosition(C2DPoint(0, 0));
    m_viewer->SetSize(C2DSize(200, 160));
    // ResetTransform comes after the three initial values are set.
    m_viewer->SetInitialTranslationZ(-4.0f);
    m_viewer->SetInitialRotationX(-120.0f);
    m_viewer->SetInitialRotationZ(-35.0f);
    m_viewer->ResetTransform();
    ASSERT_TRUE(m_viewer->CreateInWidget(m_host));
    // The window is made to draw before the snapshot is taken.
    Send<void>(m_window, GUITest::S("displayIfNeeded"));

    CGImageRef snapshot = Platform::Headless::SnapshotWindow(m_window);
    EXPECT_TRUE(Tavro::Test::MatchesGolden(snapshot, "ColorSurface3D", Tavro::Test::kOpenGLGolden));
    // The snapshot comes from a Core Graphics copy and is released once it has been compared.
    CGImageRelease(snapshot);
}

} // namespace
