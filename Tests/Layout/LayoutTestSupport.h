#pragma once

// A leaf cell that records what the layout does to it, and a compact description of children
// for the table-driven layout tests.

#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "Tavro/Layout/CBaseGroupLayoutCell.h"
#include "Tavro/Layout/CLayoutCell.h"
#include "Tavro/Layout/CLayoutOptions.h"
#include "Tavro/Layout/IGroupLayoutCell.h"

namespace Tavro::Tests {

// A leaf with a natural size: ComputeSize returns to it while dirty (as every cell does after a
// size was imposed on it from outside), Arrange only records the position.
class CRecordingLeaf : public Layout::CLayoutCell
{
public:
    explicit CRecordingLeaf(Core::C2DSize natural = Core::C2DSize(0, 0), bool* destroyed = nullptr)
        : m_natural(natural),
          m_destroyed(destroyed)
    {
    }
    ~CRecordingLeaf() override
    {
        if (m_destroyed != nullptr)
        {
            *m_destroyed = true;
        }
    }

    void SetNaturalSize(Core::C2DSize natural) { m_natural = natural; }

    void Clear() override { ++m_clears; }
    void ComputeSize() override
    {
        ++m_computes;
        if (m_dirty.IsDirty())
        {
            SetSize(m_natural);
            m_dirty.ClearDirty();
        }
    }
    void Arrange(const Core::C2DPoint& position) override
    {
        ++m_arranges;
        m_position = position;
    }

    Core::C2DPoint GetPosition() const { return m_position; }
    bool IsDirty() const { return m_dirty.IsDirty(); }
    int GetComputes() const { return m_computes; }
    int GetArranges() const { return m_arranges; }
    int GetClears() const { return m_clears; }
    void ResetCounts() { m_computes = m_arranges = m_clears = 0; }

private:
    Core::C2DSize m_natural;
    bool* m_destroyed;
    int m_computes = 0;
    int m_arranges = 0;
    int m_clears = 0;
};

// Where a child ended up: position and size.
struct CPlaced
{
    int x, y, w, h;

    bool operator==(const CPlaced& other) const { return x == other.x && y == other.y && w == other.w && h == other.h; }
};

inline std::ostream& operator<<(std::ostream& out, const CPlaced& placed)
{
    return out << "(" << placed.x << ", " << placed.y << ", " << placed.w << " x " << placed.h << ")";
}

inline CPlaced PlacedOf(const CRecordingLeaf& leaf)
{
    return {leaf.GetPosition().x, leaf.GetPosition().y, leaf.GetSize().cx, leaf.GetSize().cy};
}

// A child of a test case: natural size, visibility and the options it is added with.
class CTestChild
{
public:
    CTestChild(int width, int height) : m_natural(width, height) {}

    CTestChild& Hidden()
    {
        m_visible = false;
        return *this;
    }
    CTestChild& Align(int h, int v)
    {
        m_options.SetHorizontalAlignment(h);
        m_options.SetVerticalAlignment(v);
        return *this;
    }
    CTestChild& X(int x)
    {
        m_options.SetX(x);
        return *this;
    }
    CTestChild& Y(int y)
    {
        m_options.SetY(y);
        return *this;
    }
    CTestChild& WidthRatio(float ratio)
    {
        m_options.SetWidthRatio(ratio);
        return *this;
    }
    CTestChild& HeightRatio(float ratio)
    {
        m_options.SetHeightRatio(ratio);
        return *this;
    }
    CTestChild& Weight(float weight)
    {
        m_options.SetWeight(weight);
        return *this;
    }

    // Adds a new leaf of this description to the container; the test keeps it in leaves.
    void AddTo(Layout::IGroupLayoutCell& container, std::vector<std::unique_ptr<CRecordingLeaf>>& leaves) const
    {
        leaves.push_back(std::make_unique<CRecordingLeaf>(m_natural));
        if (!m_visible)
        {
            leaves.back()->SetVisible(false);
        }
        EXPECT_NE(container.AddCell(leaves.back().get(), m_options, 0), nullptr);
    }

private:
    Core::C2DSize m_natural;
    bool m_visible = true;
    Layout::CLayoutOptions m_options;
};

// Fixed size (a negative width: automatic) and content alignment of a group or table.
inline void Configure(Layout::CBaseGroupLayoutCell& container, Core::C2DSize fixedSize, int contentH, int contentV)
{
    if (fixedSize.cx >= 0)
    {
        container.SetAutoSize(false);
        container.SetFixedSize(fixedSize);
    }
    container.SetContentAlignment({contentH, contentV});
}

// Checks the container's size and every leaf's rectangle.
inline void ExpectPlaced(const Layout::ILayoutCell& container, Core::C2DSize size,
                         const std::vector<std::unique_ptr<CRecordingLeaf>>& leaves,
                         const std::vector<CPlaced>& expected)
{
    EXPECT_EQ(container.GetSize().cx, size.cx);
    EXPECT_EQ(container.GetSize().cy, size.cy);
    ASSERT_EQ(leaves.size(), expected.size());
    for (size_t i = 0; i < leaves.size(); ++i)
    {
        EXPECT_EQ(PlacedOf(*leaves[i]), expected[i]) << "child " << i;
    }
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr int kIntMax = std::numeric_limits<int32_t>::max();

} // namespace Tavro::Tests
