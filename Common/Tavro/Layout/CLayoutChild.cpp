/*
 * Implements one container entry plus the size arithmetic that groups and tables share. Release
 * detaches the container's update command and deletes an owned cell. ReadSize gives the size the
 * container counts, ApplyRatios sizes ratio children inside given extents, and PlaceByAlignment
 * positions a child on one axis. A ratio counts only when it is 0 or more, so the default of -1
 * and NaN both mean "no ratio".
 */
#include "Tavro/Layout/CLayoutChild.h"

#include "Tavro/Core/CIntSaturation.h"
#include "Tavro/Core/ICommand.h"
#include "Tavro/Layout/ILayoutCell.h"

namespace Tavro::Layout {

CLayoutChild::CLayoutChild(ILayoutCell* cell, const CLayoutOptions& options, int ownership)
    : m_cell(cell),
      m_options(options),
      m_ownership(ownership)
{
}

CLayoutChild::~CLayoutChild() = default;

bool CLayoutChild::IsVisible() const
{
    return m_cell->IsVisible();
}

void CLayoutChild::Release(Core::ICommand& updateCommand, bool deleteIfOwned)
{
    m_options.GetChangedEvent().DetachListener(&updateCommand);
    // Only ownership value 1 deletes, and only when the caller asks; any other value leaves the
    // cell to its creator.
    if (m_ownership == 1 && deleteIfOwned)
    {
        delete m_cell;
        m_cell = nullptr;
    }
}

Core::C2DSize CLayoutChild::ReadSize(bool recompute) const
{
    if (!recompute)
    {
        return m_cell->GetSize();
    }
    // The child's own size is computed first, so that a nested group reports its up-to-date
    // natural size.
    m_cell->ComputeSize();
    Core::C2DSize size = m_cell->GetSize();
    // A ratio dimension counts 0 here because Arrange sets it from the container's size later;
    // counting it would let the ratio enlarge its own container.
    if (m_options.GetWidthRatio() >= 0.0f)
    {
        size.cx = 0;
    }
    if (m_options.GetHeightRatio() >= 0.0f)
    {
        size.cy = 0;
    }
    return size;
}

bool CLayoutChild::ApplyRatios(int64_t width, int64_t height)
{
    const Core::C2DSize current = m_cell->GetSize();
    Core::C2DSize size = current;
    if (m_options.GetWidthRatio() >= 0.0f)
    {
        // Example: a width of 101 and a ratio of 0.5 give 50.5, which truncates to 50.
        size.cx = ShareOf(width, m_options.GetWidthRatio());
    }
    if (m_options.GetHeightRatio() >= 0.0f)
    {
        size.cy = ShareOf(height, m_options.GetHeightRatio());
    }
    // Uses operator!= alone, as CLayoutCell::SetSize does.
    if (!(size != current))
    {
        return false;
    }
    m_cell->SetSize(size);
    return true;
}

int32_t CLayoutChild::ShareOf(int64_t extent, float ratio)
{
    // The product is a float product: it decides where the last pixel goes.
    const float product = static_cast<float>(extent) * ratio;
    return Core::CIntSaturation::Truncate(product);
}

int64_t CLayoutChild::PlaceByAlignment(int alignment, int64_t position, int64_t margin, int64_t extent, int64_t size)
{
    switch (alignment)
    {
    case 0:
        return position + margin;
    case 1:
        // Example: an extent of 100 and a size of 31 give position + 34. For a child larger than
        // its extent the offset is negative: an extent of 10 and a size of 31 give -10, because
        // integer division truncates toward zero.
        return position + (extent - size) / 2;
    case 2:
        return position + extent - size - margin;
    default:
        // The result is an absolute 0, not the position, so the child lands at the origin of the
        // coordinate space.
        return 0;
    }
}

} // namespace Tavro::Layout
