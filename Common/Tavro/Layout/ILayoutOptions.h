#pragma once

namespace Tavro::Core {
class IEventProvider;
}

namespace Tavro::Layout {

// How a group places one child: its alignment in its slot (Core::Align::EHAlign, EVAlign),
// an optional fixed offset from the group's position, optional size ratios of the group's
// inner size (negative: none) and a weight for sharing the free space. Every setter fires the
// changed event only on a real change. GUI thread only.
class ILayoutOptions
{
public:
    virtual void SetVerticalAlignment(int alignment) = 0;
    virtual void SetHorizontalAlignment(int alignment) = 0;
    // Also puts the offset in force, which counts as a change even for an equal value.
    virtual void SetX(int x) = 0;
    virtual void SetY(int y) = 0;
    // A NaN never counts as a change and is never stored.
    virtual void SetWidthRatio(float ratio) = 0;
    virtual void SetHeightRatio(float ratio) = 0;
    virtual void SetWeight(float weight) = 0;
    virtual int GetVerticalAlignment() const = 0;
    virtual int GetHorizontalAlignment() const = 0;
    virtual int GetX() const = 0;
    virtual int GetY() const = 0;
    virtual float GetWidthRatio() const = 0;
    virtual float GetHeightRatio() const = 0;
    virtual float GetWeight() const = 0;
    // Fired after any field changed. Listeners may be added through a const object.
    virtual Core::IEventProvider& GetChangedEvent() const = 0;

    virtual ~ILayoutOptions() = default;
};

} // namespace Tavro::Layout
