// A tree of light widgets hosted in the key window, for the tests of skin widgets: the host
// (a CLightWidgetAdapter that does not own the root) lies at a known point of the window's
// content, points of the tree map to the window's base coordinates, scripted input goes to the
// window at once, and the window can be snapshot against a golden picture. Main thread.
#pragma once

#include "HeadlessFixtures.h"
#include "NativeInputScript.h"

#include "Support/GoldenImage.h"
#include "Tavro/GUI/OSX/CLightWidgetAdapter.h"

#include "Platform/Headless/WindowServer.h"

#include <memory>
#include <string>

namespace GUITest {

// The window's content is size, at (100, 100) of the screen; the host's origin is at origin
// of the content (top-left coordinates). The pointer starts far from the window.
class LightWidgetWindowTest : public HeadlessWindowTest
{
protected:
    LightWidgetWindowTest(CGSize size, Tavro::Core::C2DPoint origin)
        : HeadlessWindowTest({{100, 100}, size}),
          m_height(size.height),
          m_origin(origin)
    {
    }

    void SetUp() override
    {
        HeadlessWindowTest::SetUp();
        Platform::Headless::MoveMouse(CGPoint{900, 800}, Platform::Headless::Delivery::Now);
    }
    void TearDown() override
    {
        m_host.reset();
        HeadlessWindowTest::TearDown();
    }

    // Hosts the tree, not owned: the root must outlive the host, which goes at tear-down (keep
    // the root in a member of the fixture).
    ::testing::AssertionResult HostTree(Tavro::GUI::ILightWidget& root)
    {
        m_host = std::make_unique<Tavro::GUI::CLightWidgetAdapter>(&root, 0);
        m_host->SetPosition(m_origin);
        if (!m_host->CreateCustomView(m_content))
            return ::testing::AssertionFailure() << "the host made no view";
        return ::testing::AssertionSuccess();
    }

    // A point of the tree (the root's coordinates) in the window's base coordinates (origin at
    // the bottom left).
    CGPoint Base(double x, double y) const { return CGPoint{m_origin.x + x, m_height - 1 - (m_origin.y + y)}; }

    // Delivers a step whose point is in the tree's coordinates; a lone release goes to the host.
    void Inject(const InputStep& step)
    {
        const id hostView = m_host != nullptr ? static_cast<id>(m_host->GetNativeHandle()) : nil;
        InjectStep(m_window, step, Base(step.x, step.y), hostView);
    }

    // A click of the left button at a point of the tree.
    void Click(double x, double y)
    {
        Inject(Press(x, y));
        Inject(Release(x, y));
    }

    // Displays what needs it and compares the window with Tests/Data/Golden/<name>.png.
    ::testing::AssertionResult WindowMatchesGolden(const std::string& name, Tavro::Test::GoldenTolerance tolerance)
    {
        Platform::Headless::DisplayWindowsNeedingDisplay();
        CGImageRef image = Platform::Headless::SnapshotWindow(m_window);
        ::testing::AssertionResult result = Tavro::Test::MatchesGolden(image, name, tolerance);
        CGImageRelease(image);
        return result;
    }

    std::unique_ptr<Tavro::GUI::CLightWidgetAdapter> m_host;

private:
    double m_height;
    Tavro::Core::C2DPoint m_origin;
};

} // namespace GUITest
