// Counts what the display passes paint in one headless window, for the tests that check that
// an idle window paints nothing. Main thread.
#pragma once

#include "Platform/Headless/WindowServer.h"

#include <cstddef>
#include <vector>

namespace GUITest {

// Observes the display passes from construction to destruction (one observer at a time, as
// the window server keeps one) and adds up the rectangles painted in the window.
class CPaintCounter
{
public:
    explicit CPaintCounter(id window) : m_window(window)
    {
        Platform::Headless::SetDisplayObserver(&CPaintCounter::Observe, this);
    }
    ~CPaintCounter() { Platform::Headless::SetDisplayObserver(nullptr, nullptr); }
    CPaintCounter(const CPaintCounter&) = delete;
    CPaintCounter& operator=(const CPaintCounter&) = delete;

    // The rectangles painted in the window so far.
    size_t Painted() const { return m_painted; }

private:
    static void Observe(id window, const std::vector<CGRect>& painted, void* info)
    {
        auto* counter = static_cast<CPaintCounter*>(info);
        if (window != nullptr && window == counter->m_window)
            counter->m_painted += painted.size();
    }

    id m_window;
    size_t m_painted = 0;
};

} // namespace GUITest
