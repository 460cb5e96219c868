/*
 * Keeps the settings shared by group cells and turns them into a size. Each setter compares,
 * stores and calls Update only on a change; m_updateCommand runs Update as well when an options
 * copy fires. ComputeSize relies on the derived ComputeContentSize to fill m_contentSize. It then
 * uses the fixed size instead on each axis where automatic sizing is off.
 */
#include "Tavro/Layout/CBaseGroupLayoutCell.h"

namespace Tavro::Layout {

CBaseGroupLayoutCell::CBaseGroupLayoutCell(int fixedWidth, int fixedHeight, int marginX, int marginY)
    : m_updateCommand(this, &CBaseGroupLayoutCell::Update),
      m_marginX(marginX),
      m_marginY(marginY),
      m_fixedSize(fixedWidth, fixedHeight)
{
}

CBaseGroupLayoutCell::~CBaseGroupLayoutCell() = default;

void CBaseGroupLayoutCell::ComputeSize()
{
    if (!m_dirty.IsDirty())
    {
        return;
    }
    // Derived cells must fill m_contentSize here, because it is read right after.
    ComputeContentSize(true);
    Core::C2DSize size = m_contentSize;
    if (!m_autoWidth)
    {
        size.cx = m_fixedSize.cx;
    }
    if (!m_autoHeight)
    {
        size.cy = m_fixedSize.cy;
    }
    SetSize(size);
    // Clearing after SetSize drops any dirty mark SetSize itself made, so the next call does not
    // compute again.
    m_dirty.ClearDirty();
}

void CBaseGroupLayoutCell::SetContentAlignment(const CContentAlignment& alignment)
{
    if (alignment.h == m_horizontalContentAlignment && alignment.v == m_verticalContentAlignment)
    {
        return;
    }
    m_horizontalContentAlignment = alignment.h;
    m_verticalContentAlignment = alignment.v;
    Update();
}

void CBaseGroupLayoutCell::SetHorizontalContentAlignment(int alignment)
{
    SetInt(m_horizontalContentAlignment, alignment);
}

int CBaseGroupLayoutCell::GetHorizontalContentAlignment() const
{
    return m_horizontalContentAlignment;
}

void CBaseGroupLayoutCell::SetVerticalContentAlignment(int alignment)
{
    SetInt(m_verticalContentAlignment, alignment);
}

int CBaseGroupLayoutCell::GetVerticalContentAlignment() const
{
    return m_verticalContentAlignment;
}

void CBaseGroupLayoutCell::SetAutoWidth(bool autoWidth)
{
    SetBool(m_autoWidth, autoWidth);
}

void CBaseGroupLayoutCell::SetAutoSize(bool autoSize)
{
    // One Update covers both flags, where SetAutoWidth followed by SetAutoHeight could update
    // twice.
    if (autoSize == m_autoWidth && autoSize == m_autoHeight)
    {
        return;
    }
    m_autoWidth = autoSize;
    m_autoHeight = autoSize;
    Update();
}

void CBaseGroupLayoutCell::SetAutoHeight(bool autoHeight)
{
    SetBool(m_autoHeight, autoHeight);
}

void CBaseGroupLayoutCell::SetFixedSize(const Core::C2DSize& size)
{
    if (!(size != m_fixedSize))
    {
        return;
    }
    m_fixedSize = size;
    Update();
}

void CBaseGroupLayoutCell::StoreFixedSize(const Core::C2DSize& size)
{
    if (!(size != m_fixedSize))
    {
        return;
    }
    m_fixedSize = size;
    // The new size is used by the next ComputeSize, since only the dirty mark is set.
    m_dirty.SetDirty();
}

void CBaseGroupLayoutCell::SetMarginX(int margin)
{
    SetInt(m_marginX, margin);
}

int CBaseGroupLayoutCell::GetMarginX() const
{
    return m_marginX;
}

void CBaseGroupLayoutCell::SetMarginY(int margin)
{
    SetInt(m_marginY, margin);
}

int CBaseGroupLayoutCell::GetMarginY() const
{
    return m_marginY;
}

void CBaseGroupLayoutCell::SetInt(int& field, int value)
{
    if (value == field)
    {
        return;
    }
    field = value;
    Update();
}

void CBaseGroupLayoutCell::SetBool(bool& field, bool value)
{
    if (value == field)
    {
        return;
    }
    field = value;
    Update();
}

int64_t CBaseGroupLayoutCell::AlignContent(int64_t start, int alignment, int64_t extent, int64_t content)
{
    // Equal extents keep start for any alignment, and any alignment other than 1 or 2 keeps it
    // too.
    if (content == extent)
    {
        return start;
    }
    if (alignment == 1)
    {
        // With start 10, extent 100 and content 61, alignment 1 gives 10 + 39 / 2 = 29 and
        // alignment 2 gives 49. Content larger than extent makes the shift negative, so the block
        // begins before start.
        return start + (extent - content) / 2;
    }
    if (alignment == 2)
    {
        return start + extent - content;
    }
    return start;
}

} // namespace Tavro::Layout
