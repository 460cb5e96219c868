#pragma once

#include "Tavro/Core/C2DSize.h"
#include "Tavro/Core/CEventProvider.h"
#include "Tavro/Core/TArgEventProvider.h"
#include "Tavro/Graphics/I2DGraphics.h"

namespace Tavro::Graphics {

// The base of every drawer: a size that is never negative, its size-changed event and the
// redraw event. Derived drawers paint, hit-test and say whether they are transparent.
// Listeners are not owned: they unsubscribe before the drawer goes. GUI thread only.
class C2DGraphicsBase : public virtual I2DGraphics
{
public:
    C2DGraphicsBase() = default;
    C2DGraphicsBase(const C2DGraphicsBase&) = delete;
    C2DGraphicsBase& operator=(const C2DGraphicsBase&) = delete;
    ~C2DGraphicsBase() override = default;

    Core::TIArgEventProvider<const Core::C2DRectangle&>& GetRedrawEvent() override;
    // A size differing from the stored one is stored with negative extents raised to 0, then
    // the size-changed event fires once. The comparison comes before the clamp, so (-5, 10)
    // against a stored (0, 10) still fires.
    void SetSize(const Core::C2DSize& size) override;
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeChangedEvent() const override;

protected:
    // Tells every listener that is not already running to repaint (0, 0, width, height).
    void FireRedraw();

private:
    Core::C2DSize m_size{0, 0};
    mutable Core::CEventProvider m_sizeChanged;
    Core::TArgEventProvider<const Core::C2DRectangle&> m_redraw;
};

} // namespace Tavro::Graphics
