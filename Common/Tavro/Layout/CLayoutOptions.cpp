/*
 * Implements the per-child options record. Every setter notifies the changed event only on a real
 * change, so listeners such as a container's update command run once per change. SetX and SetY
 * also put the offset in force, and putting it in force counts as a change even when the value is
 * unchanged. The copy constructor copies the values into a fresh record whose event has no
 * listeners, which is how a container keeps its own copy detached from the caller's.
 */
#include "Tavro/Layout/CLayoutOptions.h"

namespace Tavro::Layout {

CLayoutOptions::CLayoutOptions(const CLayoutOptions& other)
    : ILayoutOptions(),
      m_horizontalAlignment(other.m_horizontalAlignment),
      m_verticalAlignment(other.m_verticalAlignment),
      m_x(other.m_x),
      m_y(other.m_y),
      m_hasX(other.m_hasX),
      m_hasY(other.m_hasY),
      m_widthRatio(other.m_widthRatio),
      m_heightRatio(other.m_heightRatio),
      m_weight(other.m_weight)
{
}

CLayoutOptions::~CLayoutOptions() = default;

void CLayoutOptions::SetVerticalAlignment(int alignment)
{
    SetInt(m_verticalAlignment, alignment);
}

void CLayoutOptions::SetHorizontalAlignment(int alignment)
{
    SetInt(m_horizontalAlignment, alignment);
}

void CLayoutOptions::SetX(int x)
{
    // The first SetX(0) still notifies, because the offset was not yet in force even though m_x
    // already held 0.
    if (x == m_x && m_hasX)
    {
        return;
    }
    m_x = x;
    m_hasX = true;
    m_changedEvent.Notify();
}

void CLayoutOptions::SetY(int y)
{
    if (y == m_y && m_hasY)
    {
        return;
    }
    m_y = y;
    m_hasY = true;
    m_changedEvent.Notify();
}

void CLayoutOptions::SetWidthRatio(float ratio)
{
    SetFloat(m_widthRatio, ratio);
}

void CLayoutOptions::SetHeightRatio(float ratio)
{
    SetFloat(m_heightRatio, ratio);
}

void CLayoutOptions::SetWeight(float weight)
{
    SetFloat(m_weight, weight);
}

int CLayoutOptions::GetVerticalAlignment() const
{
    return m_verticalAlignment;
}

int CLayoutOptions::GetHorizontalAlignment() const
{
    return m_horizontalAlignment;
}

int CLayoutOptions::GetX() const
{
    return m_x;
}

int CLayoutOptions::GetY() const
{
    return m_y;
}

float CLayoutOptions::GetWidthRatio() const
{
    return m_widthRatio;
}

float CLayoutOptions::GetHeightRatio() const
{
    return m_heightRatio;
}

float CLayoutOptions::GetWeight() const
{
    return m_weight;
}

Core::IEventProvider& CLayoutOptions::GetChangedEvent() const
{
    return m_changedEvent;
}

void CLayoutOptions::SetInt(int& field, int value)
{
    if (value == field)
    {
        return;
    }
    field = value;
    m_changedEvent.Notify();
}

void CLayoutOptions::SetFloat(float& field, float value)
{
    // Written as two ordered comparisons so that a NaN, which compares unequal to everything,
    // is never taken for a change.
    if (!(value < field || value > field))
    {
        return;
    }
    field = value;
    m_changedEvent.Notify();
}

} // namespace Tavro::Layout
