#pragma once

#include "Tavro/Core/TCommand.h"
#include "Tavro/Layout/CLayoutCell.h"
#include "Tavro/Layout/IGroupLayoutCell.h"

namespace Tavro::Layout {

// What group and table cells share: margins, content alignment (initially left and top),
// automatic or fixed size (automatic both ways initially) and the update command that the
// options copies of the children fire. Derived cells compute the content size (the extent of
// the children plus margins) in ComputeContentSize. GUI thread only.
class CBaseGroupLayoutCell : public CLayoutCell, public virtual IGroupLayoutCell
{
public:
    // The fixed size is stored but applies only once automatic sizing is turned off.
    CBaseGroupLayoutCell(int fixedWidth, int fixedHeight, int marginX, int marginY);
    ~CBaseGroupLayoutCell() override;

    // When dirty: ComputeContentSize(true), the content size with the fixed width or height
    // where automatic sizing is off, SetSize with it, then clean (also when SetSize marked
    // the cell dirty). Nothing when clean.
    void ComputeSize() override;

    // ---- settings: each stores and updates the layout only on a change

    void SetContentAlignment(const CContentAlignment& alignment) override;
    void SetHorizontalContentAlignment(int alignment) override;
    int GetHorizontalContentAlignment() const override;
    void SetVerticalContentAlignment(int alignment) override;
    int GetVerticalContentAlignment() const override;
    void SetAutoWidth(bool autoWidth) override;
    // Both flags at once.
    virtual void SetAutoSize(bool autoSize);
    void SetAutoHeight(bool autoHeight) override;
    void SetFixedSize(const Core::C2DSize& size) override;
    void SetMarginX(int margin) override;
    int GetMarginX() const override;
    void SetMarginY(int margin) override;
    int GetMarginY() const override;

    // Brings the content size up to date; with recompute the children first compute their
    // own sizes (see CLayoutChild::ReadSize).
    virtual void ComputeContentSize(bool recompute) = 0;

    Core::C2DSize GetContentSize() const { return m_contentSize; }

protected:
    void SetInt(int& field, int value);
    void SetBool(bool& field, bool value);

    // The automatic-size flags as last set.
    bool IsAutoWidth() const { return m_autoWidth; }
    bool IsAutoHeight() const { return m_autoHeight; }
    // SetFixedSize without the update it would start, for a cell that takes its fixed size
    // while it computes its size: on a change the cell is only marked dirty.
    void StoreFixedSize(const Core::C2DSize& size);

    // Where the content block starts along one axis: start, moved by the content alignment
    // (1: half the free space, truncated toward zero; 2: all of it) when the content extent
    // differs from the cell's.
    static int64_t AlignContent(int64_t start, int alignment, int64_t extent, int64_t content);

    // Attached to the changed event of every options copy the cell keeps.
    Core::TCommand<CBaseGroupLayoutCell> m_updateCommand;
    Core::C2DSize m_contentSize;

private:
    int m_marginX;
    int m_marginY;
    Core::C2DSize m_fixedSize;
    int m_horizontalContentAlignment = 0;
    int m_verticalContentAlignment = 0;
    bool m_autoWidth = true;
    bool m_autoHeight = true;
};

} // namespace Tavro::Layout
