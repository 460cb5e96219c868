#pragma once

namespace Tavro::Graphics {

// What the software line and point routines draw with: the surface's pixel iterator, the pen
// colour already packed into the iterator's pixel format, and an opacity of 0 to 255. Built on
// the stack by each drawing operation; it borrows the iterator.
template <class Iterator>
struct TDIBPen
{
    const Iterator* iterator;
    typename Iterator::Pixel color;
    int opacity;
};

} // namespace Tavro::Graphics
