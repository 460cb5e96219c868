#pragma once

namespace Tavro::Core::Align {

// Horizontal placement of content within a box. The numeric values are stored in skins and
// layout options, so they must not change.
enum EHAlign
{
    eHAlignLeft = 0,
    eHAlignCenter = 1,
    eHAlignRight = 2
};

// Vertical placement of content within a box (y grows downwards). Stored values; fixed.
enum EVAlign
{
    eVAlignTop = 0,
    eVAlignCenter = 1,
    eVAlignBottom = 2
};

} // namespace Tavro::Core::Align
