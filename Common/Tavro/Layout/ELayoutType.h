#pragma once

namespace Tavro::Layout {

// The orientation of a group layout cell. The numeric values are stored in skins and exposed
// as model parameters ("horizontal;vertical;stack"), so they must not change.
enum ELayoutType
{
    eLayoutRow = 0,    // children left to right
    eLayoutColumn = 1, // children top to bottom
    eLayoutStack = 2   // children on top of each other, each placed by itself
};

} // namespace Tavro::Layout
