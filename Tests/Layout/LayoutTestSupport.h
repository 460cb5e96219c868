#pragma once

// A leaf cell that records what the layout does to it, and a compact description of children
// for the table-driven layout tests.

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <utility>

#include "Tavro/Layout/CLayoutCell.h"
#include "Tavro/Layout/CLayoutOptions.h"

namespace Tavro::Tests {

// A leaf with a natural size: ComputeSize returns to it while dirty (as every cell does after a
// size was imposed on it from outside), Arrange only records the position.
class CRecordingLeaf : public Layout::CLayoutCell
{
public:
    explicit CRecordingLeaf(Core::C2DSize natural = Core::C2DSize(0, 0), bool* destroyed = nullptr)
        : m_natural(natural), m_destroyed(destroyed)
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

    bool operator==(const CPlaced& other) const
    {
        return x == other.x && y == other.y && w == other.w && h == other.h;
    }
};

inline std::ostream& operator<<(std::ostream& out, const CPlaced& placed)
{
    return out << "(" << placed.x << ", " << placed.y << ", " << placed.w << " x " << placed.h
               << ")";
}

inline CPlaced PlacedOf(const CRecordingLeaf& leaf)
{
    return {leaf.GetPosition().x, leaf.GetPosition().y, leaf.GetSize().cx, leaf.GetSize().cy};
}

// A child of a test case: natural size, visibility and the options it is added with.
class CChildSpec
{
public:
    CChildSpec(int width, int height) : m_natural(width, height) {}

    CChildSpec& Hidden() { m_visible = false; return *this; }
    CChildSpec& Align(int h, int v) { m_h = h; m_v = v; return *this; }
    CChildSpec& X(int x) { m_x = x; m_hasX = true; return *this; }
    CChildSpec& Y(int y) { m_y = y; m_hasY = true; return *this; }
    CChildSpec& WidthRatio(float ratio) { m_widthRatio = ratio; return *this; }
    CChildSpec& HeightRatio(float ratio) { m_heightRatio = ratio; return *this; }
    CChildSpec& Weight(float weight) { m_weight = weight; return *this; }

    Core::C2DSize GetNatural() const { return m_natural; }
    bool IsVisible() const { return m_visible; }

    // Options as a caller fills them in before AddCell.
    void FillOptions(Layout::CLayoutOptions& options) const
    {
        options.SetHorizontalAlignment(m_h);
        options.SetVerticalAlignment(m_v);
        if (m_hasX)
        {
            options.SetX(m_x);
        }
        if (m_hasY)
        {
            options.SetY(m_y);
        }
        options.SetWidthRatio(m_widthRatio);
        options.SetHeightRatio(m_heightRatio);
        options.SetWeight(m_weight);
    }

private:
    Core::C2DSize m_natural;
    bool m_visible = true;
    int m_h = 1;
    int m_v = 1;
    int m_x = 0;
    int m_y = 0;
    bool m_hasX = false;
    bool m_hasY = false;
    float m_widthRatio = -1.0f;
    float m_heightRatio = -1.0f;
    float m_weight = 0.0f;
};

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr int kIntMax = std::numeric_limits<int32_t>::max();

} // namespace Tavro::Tests
