// The headless set-up the toolkit's window tests share, as base fixtures. HeadlessTest: the
// application loaded, one 1440 x 900 screen, the virtual clock, no queued input and an
// autorelease pool for the test; HeadlessWindowTest adds a shown key window. A fixture built
// on them calls the base SetUp first and the base TearDown last, so that what it makes lives
// inside the pool and is gone before the pool drains. Main thread.
#pragma once

#include "WindowHelpers.h"

#include "Tavro/GUI/OSX/CScopedAutoreleasePool.h"

#include "Platform/AppKit/NSApplication.h"
#include "Platform/Headless/EventInjection.h"
#include "Platform/Headless/HeadlessDriver.h"
#include "Platform/Headless/WindowServer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace GUITest {

// The pool is made once the screen, the clock and the input queue are set, and drained after
// the run loop went idle, before the queue is emptied and the default screen comes back.
class HeadlessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        NSApplicationLoad();
        Platform::Headless::SetScreenFrames({CGRect{{0, 0}, {1440, 900}}});
        Platform::Headless::UseVirtualClock(true);
        Platform::Headless::DiscardPendingEvents();
        m_pool = std::make_unique<Tavro::GUI::CScopedAutoreleasePool>();
    }
    void TearDown() override
    {
        Platform::Headless::RunUntilIdle();
        m_pool.reset();
        Platform::Headless::DiscardPendingEvents();
        Platform::Headless::UseVirtualClock(false);
        Platform::Headless::SetScreenFrames({});
    }

    std::unique_ptr<Tavro::GUI::CScopedAutoreleasePool> m_pool;
};

// A titled window (MakeWindow) whose content area is the given rectangle of the screen
// (base coordinates), shown and key, made inside the pool; closed and released at tear-down
// before the run loop runs idle.
class HeadlessWindowTest : public HeadlessTest
{
protected:
    explicit HeadlessWindowTest(CGRect content) : m_contentRect(content) {}

    void SetUp() override
    {
        HeadlessTest::SetUp();
        m_window = MakeWindow(m_contentRect);
        m_content = Send<id>(m_window, S("contentView"));
    }
    void TearDown() override
    {
        CloseWindow(m_window);
        HeadlessTest::TearDown();
    }

    // The window's pixel at a content point (top row first), as "R,G,B", as the last display
    // pass left it (no display pass is run here; the alpha is left out).
    std::string Pixel(int x, int y) const
    {
        const Platform::Headless::BackingBitmap bitmap = Platform::Headless::WindowBackingBitmap(m_window);
        const uint8_t* p = bitmap.pixels + size_t(y) * bitmap.bytesPerRow + 4 * size_t(x);
        return std::to_string(p[2]) + "," + std::to_string(p[1]) + "," + std::to_string(p[0]);
    }

    id m_window = nullptr;
    id m_content = nullptr;

private:
    CGRect m_contentRect;
};

} // namespace GUITest
