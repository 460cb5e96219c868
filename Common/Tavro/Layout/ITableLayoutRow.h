#pragma once

namespace Tavro::Layout {

// A row of a table layout cell, owned by its table. GUI thread only.
class ITableLayoutRow
{
public:
    // Asks the table to remove this row; the row is deleted with its owned cells.
    virtual void Remove() = 0;

    virtual ~ITableLayoutRow() = default;
};

} // namespace Tavro::Layout
