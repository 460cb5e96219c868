#pragma once

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/C2DSize.h"
#include "Tavro/Core/CDirty.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Layout/ILayoutCell.h"

namespace Tavro::Layout {

// The state every layout cell shares and the update rule. A cell starts inactive, visible,
// dirty, at (0, 0) with size (0, 0) and no parent. Derived cells give Clear, ComputeSize and
// Arrange. A cell does not leave its parent when it is destroyed: whoever deletes a cell that
// a group still holds removes it first. GUI thread only.
class CLayoutCell : public virtual ILayoutCell
{
public:
    CLayoutCell();
    CLayoutCell(const CLayoutCell&) = delete;
    CLayoutCell& operator=(const CLayoutCell&) = delete;
    ~CLayoutCell() override;

    // ---- size

    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeChangedEvent() const override;
    // On a different size: store it, mark the cell dirty, fire the size-changed event. No
    // relayout.
    void SetSize(const Core::C2DSize& size) override;

    // ---- placement

    void SetPosition(const Core::C2DPoint& position) override;
    void RefreshPosition() override;

    // ---- tree

    bool HasParent() const override;
    void SetParentCell(IGroupLayoutCell* parent) override;
    void RemoveFromParent() override;

    // ---- visibility and activity

    void SetVisible(bool visible) override;
    bool IsVisible() const override;
    bool IsEffectivelyVisible() const override;
    // Stores the flag; turning a dirty cell active updates it.
    void SetActive(bool active) override;
    bool IsActive() const override;

    // ---- the update rule

    // 1. mark dirty; 2. inactive: stop; 3. ComputeSize(); 4. when the visibility changed
    // since the last update or the size changed, and there is a parent: the parent's Update();
    // 5. otherwise Arrange at the stored position; 6. clear the visibility-changed flag.
    void Update() override;

protected:
    Core::CDirty m_dirty{true};
    Core::C2DPoint m_position;

private:
    Core::C2DSize m_size;
    IGroupLayoutCell* m_parent = nullptr;
    mutable Core::CEventProvider m_sizeChangedEvent;
    bool m_active = false;
    bool m_visible = true;
    bool m_visibilityChanged = false;
};

} // namespace Tavro::Layout
