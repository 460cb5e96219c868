#pragma once

#include <cstdint>

#include "Tavro/Core/C2DSize.h"
#include "Tavro/Layout/CLayoutOptions.h"

namespace Tavro::Core {
class ICommand;
}

namespace Tavro::Layout {

class ILayoutCell;

// One child of a group or of a table row: the cell (never null), the container's own copy of
// the options the child was added with, and the ownership (1: the container deletes the cell).
// Also the size arithmetic that groups and tables share. GUI thread only.
class CLayoutChild
{
public:
    CLayoutChild(ILayoutCell* cell, const CLayoutOptions& options, int ownership);
    CLayoutChild(const CLayoutChild&) = delete;
    CLayoutChild& operator=(const CLayoutChild&) = delete;
    ~CLayoutChild();

    ILayoutCell* GetCell() const { return m_cell; }
    CLayoutOptions& GetOptions() { return m_options; }
    const CLayoutOptions& GetOptions() const { return m_options; }
    bool IsVisible() const;

    // Detaches the container's update command from the options copy and deletes the cell when
    // it is owned and deleteIfOwned is true.
    void Release(Core::ICommand& updateCommand, bool deleteIfOwned);

    // The size the container counts for the child. With recompute the child first brings its
    // size up to date, and a dimension sized by a ratio counts 0, so that a ratio never
    // enlarges the container's natural size; without, the current size, ratio or not.
    Core::C2DSize ReadSize(bool recompute) const;

    // Gives a child with a width or height ratio (0 or more) its share of the given extents,
    // float product truncated toward zero (saturated to the int range). Sets the size and
    // returns true when it changed.
    bool ApplyRatios(int64_t width, int64_t height);

    // The float product extent * ratio truncated toward zero, saturated to the int range.
    static int32_t ShareOf(int64_t extent, float ratio);

    // Where a child of the given size goes along one axis of an extent starting at position,
    // by its alignment: 0 after the margin, 1 centred in the whole extent (the margin does not
    // enter; truncating toward zero), 2 before the far margin; any other value puts it at
    // coordinate 0. A table cell is placed in its box with a margin of 0.
    static int64_t PlaceByAlignment(int alignment, int64_t position, int64_t margin, int64_t extent, int64_t size);

private:
    ILayoutCell* m_cell;
    CLayoutOptions m_options;
    int m_ownership;
};

} // namespace Tavro::Layout
