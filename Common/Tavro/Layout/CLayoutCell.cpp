/*
 * Holds the state every layout cell shares and the rule for updating it. SetSize stores the size,
 * marks the cell dirty and fires the size event, but does no relayout. Update marks the cell dirty
 * and, if the cell is active, recomputes its size. It then hands the work to the parent when the
 * size or visibility changed, and otherwise re-arranges the cell at its stored position.
 * SetVisible and SetActive feed into that same rule.
 */
#include "Tavro/Layout/CLayoutCell.h"

#include "Tavro/Layout/IGroupLayoutCell.h"

namespace Tavro::Layout {

CLayoutCell::CLayoutCell() = default;

CLayoutCell::~CLayoutCell() = default;

Core::C2DSize CLayoutCell::GetSize() const
{
    return m_size;
}

Core::IEventProvider& CLayoutCell::GetSizeChangedEvent() const
{
    return m_sizeChangedEvent;
}

void CLayoutCell::SetSize(const Core::C2DSize& size)
{
    // Written with operator!= alone, so the size type needs no operator==.
    if (!(size != m_size))
    {
        return;
    }
    m_size = size;
    m_dirty.SetDirty();
    m_sizeChangedEvent.Notify();
}

void CLayoutCell::SetPosition(const Core::C2DPoint& position)
{
    // The size is brought up to date first, because Arrange places content by the current size.
    ComputeSize();
    Arrange(position);
}

void CLayoutCell::RefreshPosition()
{
    // A copy: Arrange stores into m_position while it reads its argument.
    const Core::C2DPoint position = m_position;
    SetPosition(position);
}

bool CLayoutCell::HasParent() const
{
    return m_parent != nullptr;
}

void CLayoutCell::SetParentCell(IGroupLayoutCell* parent)
{
    m_parent = parent;
}

void CLayoutCell::RemoveFromParent()
{
    if (m_parent == nullptr)
    {
        return;
    }
    m_parent->RemoveCell(this, false);
    m_parent = nullptr;
}

void CLayoutCell::SetVisible(bool visible)
{
    if (visible == m_visible)
    {
        return;
    }
    m_visible = visible;
    m_visibilityChanged = true;
    Update();
}

bool CLayoutCell::IsVisible() const
{
    return m_visible;
}

bool CLayoutCell::IsEffectivelyVisible() const
{
    // Walks up the parent chain: one hidden ancestor makes the cell effectively hidden even when
    // its own flag is set.
    return m_visible && (m_parent == nullptr || m_parent->IsEffectivelyVisible());
}

void CLayoutCell::SetActive(bool active)
{
    m_active = active;
    // Deactivating never updates. Activating a cell that is still dirty catches up on the updates
    // it skipped while inactive.
    if (m_active && m_dirty.IsDirty())
    {
        Update();
    }
}

bool CLayoutCell::IsActive() const
{
    return m_active;
}

void CLayoutCell::Update()
{
    m_dirty.SetDirty();
    if (!m_active)
    {
        return;
    }
    const Core::C2DSize before = GetSize();
    ComputeSize();
    if ((m_visibilityChanged || GetSize() != before) && m_parent != nullptr)
    {
        // The parent re-arranges all its children, this one included.
        m_parent->Update();
    }
    else
    {
        // Copied for the same reason as in RefreshPosition: Arrange writes m_position while it
        // reads its argument.
        const Core::C2DPoint position = m_position;
        Arrange(position);
    }
    // The flag is cleared on both paths, so one visibility change forces only a single pass
    // through the parent.
    m_visibilityChanged = false;
}

} // namespace Tavro::Layout
