#pragma once

#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Layout/ILayoutOptions.h"

namespace Tavro::Layout {

// The options record a group keeps for each child. Defaults: centred both ways, no offset in
// force (x = y = 0), no ratios (-1), weight 0. Ints change on inequality; floats change only
// when they compare unequal, so a NaN is never a change and never stored. Nothing takes an
// offset out of force again. GUI thread only.
class CLayoutOptions : public virtual ILayoutOptions
{
public:
    CLayoutOptions() = default;
    // Copies every field but not the changed event: the copy starts without listeners.
    CLayoutOptions(const CLayoutOptions& other);
    CLayoutOptions& operator=(const CLayoutOptions&) = delete;
    ~CLayoutOptions() override;

    void SetVerticalAlignment(int alignment) override;
    void SetHorizontalAlignment(int alignment) override;
    void SetX(int x) override;
    void SetY(int y) override;
    void SetWidthRatio(float ratio) override;
    void SetHeightRatio(float ratio) override;
    void SetWeight(float weight) override;
    int GetVerticalAlignment() const override;
    int GetHorizontalAlignment() const override;
    int GetX() const override;
    int GetY() const override;
    float GetWidthRatio() const override;
    float GetHeightRatio() const override;
    float GetWeight() const override;
    Core::IEventProvider& GetChangedEvent() const override;

    // Whether the x or y offset is in force (set once by SetX / SetY).
    bool HasX() const { return m_hasX; }
    bool HasY() const { return m_hasY; }

private:
    void SetInt(int& field, int value);
    void SetFloat(float& field, float value);

    int m_horizontalAlignment = 1;
    int m_verticalAlignment = 1;
    int m_x = 0;
    int m_y = 0;
    bool m_hasX = false;
    bool m_hasY = false;
    float m_widthRatio = -1.0f;
    float m_heightRatio = -1.0f;
    float m_weight = 0.0f;
    mutable Core::CEventProvider m_changedEvent;
};

} // namespace Tavro::Layout
