#pragma once

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/CIntSaturation.h"
#include "Tavro/Core/TCommand.h"
#include "Tavro/Core/TIConstValue.h"
#include "Tavro/DataModel/Controls/IParamViewer.h"
#include "Tavro/DataModel/GUIWidgets/CMultiBitmapLinearDrawer.h"
#include "Tavro/Graphics/CMultiImageDrawer.h"
#include "Tavro/Graphics/CSimple2DRegion.h"
#include "Tavro/Graphics/IDrawSurface.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace Tavro::DataModel::GUIWidgets {

// The drawer shared by the linear meter and the linear slider: a bar (CMultiBitmapLinearDrawer)
// filled up to a parameter viewer's normalised value, and a thumb picture (CMultiImageDrawer)
// riding on the boundary, both laid out around one centre line. The widget state value picks
// the pictures of bar and thumb through ConvertState (StateCount pictures per catalogue).
//
// Geometry, with bar size (bw, bh), margins MB (value-0 end) and MA, track length L, value V,
// the largest thumb picture (tw, th), and the centres: the stored bar and thumb centres with
// each -1 replaced by (bw - 1) / 2, (bh - 1) / 2, (tw - 1) / 2 or (th - 1) / 2.
//   bar offset BO, horizontal (max(0, tcx - MB), max(0, tcy - bcy)),
//                  vertical   (max(0, tcx - bcx), max(0, tcy - MA));
//   thumb offset, horizontal (BO.x + MB - tcx + P, max(bcy, tcy) - tcy), P = trunc(float(L - 1) x V + 0.5),
//                 vertical   (max(bcx, tcx) - tcx, BO.y + MA - tcy + Q), Q = trunc(float(L - 1) x (1 - V) + 0.5);
// so the thumb centre stands on track pixel P from the left, or Q from the top. The natural
// size holds bar and thumb at every value. A value, reverse or state change redraws the whole
// drawer, whether or not a picture changed.
//
// The viewer and the state value are not owned and must outlive the drawer; the owner calls
// UpdateState and UpdateValue once after construction. Main thread; no lock.
template <class State, int StateCount, class WidgetState>
class TGUISkinParamLinearMeterGraphics : public Graphics::C2DGraphicsBase
{
public:
    TGUISkinParamLinearMeterGraphics(Controls::IParamViewer& viewer, const Core::TIConstValue<WidgetState>& state)
        : m_viewer(viewer),
          m_state(state),
          m_valueCommand(this, &TGUISkinParamLinearMeterGraphics::UpdateValue),
          m_stateCommand(this, &TGUISkinParamLinearMeterGraphics::UpdateState)
    {
        m_bar.GetNormalImages().SetCount(StateCount);
        m_bar.GetSelectedImages().SetCount(StateCount);
        m_thumb.GetCatalog().SetCount(StateCount);
        m_viewer.GetValueChangedEvent().AddListener(&m_valueCommand);
        m_viewer.GetReverseChangedEvent().AddListener(&m_valueCommand);
        m_state.GetValueChangedEvent().AddListener(&m_stateCommand);
    }
    ~TGUISkinParamLinearMeterGraphics() override
    {
        m_viewer.GetValueChangedEvent().DetachListener(&m_valueCommand);
        m_viewer.GetReverseChangedEvent().DetachListener(&m_valueCommand);
        m_state.GetValueChangedEvent().DetachListener(&m_stateCommand);
    }

    TGUISkinParamLinearMeterGraphics(const TGUISkinParamLinearMeterGraphics&) = delete;
    TGUISkinParamLinearMeterGraphics& operator=(const TGUISkinParamLinearMeterGraphics&) = delete;

    // ---- set-up (the skin builder)

    CMultiBitmapLinearDrawer& GetBarDrawer() { return m_bar; }
    const CMultiBitmapLinearDrawer& GetBarDrawer() const { return m_bar; }
    Graphics::CMultiImageDrawer& GetThumbDrawer() { return m_thumb; }
    const Graphics::CMultiImageDrawer& GetThumbDrawer() const { return m_thumb; }
    // The points of the bar and of the thumb picture that lie on the common centre line; -1 in
    // a coordinate is automatic (the picture's middle). No event.
    void SetBarCenter(const Core::C2DPoint& center) { m_barCenter = center; }
    void SetThumbCenter(const Core::C2DPoint& center) { m_thumbCenter = center; }

    // ---- geometry

    Core::C2DPoint GetBarOffset() const
    {
        const Core::C2DPoint bar = BarCenter();
        const Core::C2DPoint thumb = ThumbCenter();
        if (m_bar.IsHorizontal())
            return Core::C2DPoint(Positive(int64_t(thumb.x) - m_bar.GetMarginBefore()),
                                  Positive(int64_t(thumb.y) - bar.y));
        return Core::C2DPoint(Positive(int64_t(thumb.x) - bar.x), Positive(int64_t(thumb.y) - m_bar.GetMarginAfter()));
    }

    Core::C2DPoint GetThumbOffset() const
    {
        const Core::C2DPoint barOffset = GetBarOffset();
        const Core::C2DPoint bar = BarCenter();
        const Core::C2DPoint thumb = ThumbCenter();
        const int64_t travel = int64_t(m_bar.GetTrackLength()) - 1;
        const float value = m_bar.GetValue();
        if (m_bar.IsHorizontal())
        {
            const int64_t p = CMultiBitmapLinearDrawer::ScaleLength(Clamp(travel), value);
            return Core::C2DPoint(Clamp(int64_t(barOffset.x) + m_bar.GetMarginBefore() - thumb.x + p),
                                  Clamp(int64_t(std::max(bar.y, thumb.y)) - thumb.y));
        }
        const int64_t q = CMultiBitmapLinearDrawer::ScaleLength(Clamp(travel), 1.0f - value);
        return Core::C2DPoint(Clamp(int64_t(std::max(bar.x, thumb.x)) - thumb.x),
                              Clamp(int64_t(barOffset.y) + m_bar.GetMarginAfter() - thumb.y + q));
    }

    // The size that holds the bar and the thumb at every value.
    Core::C2DSize ComputeNaturalSize() const
    {
        const Core::C2DSize barSize = m_bar.GetSize();
        const Core::C2DSize thumbSize = m_thumb.GetMaxImageSize();
        const Core::C2DPoint bar = BarCenter();
        const Core::C2DPoint thumb = ThumbCenter();
        if (m_bar.IsHorizontal())
        {
            int64_t width = barSize.cx;
            if (thumbSize.cx != 0)
                width += Overflow(thumbSize.cx, thumb.x);
            const int64_t height = int64_t(std::max(bar.y, thumb.y)) +
                                   std::max(int64_t(barSize.cy) - bar.y, int64_t(thumbSize.cy) - thumb.y);
            return Core::C2DSize(Clamp(width), Clamp(height));
        }
        const int64_t width =
            int64_t(std::max(bar.x, thumb.x)) + std::max(int64_t(barSize.cx) - bar.x, int64_t(thumbSize.cx) - thumb.x);
        int64_t height = barSize.cy;
        if (thumbSize.cy != 0)
            height += Overflow(thumbSize.cy, thumb.y);
        return Core::C2DSize(Clamp(width), Clamp(height));
    }

    // ---- following the viewer and the state

    void UpdateValue()
    {
        m_bar.SetValue(m_viewer.GetNormalizedValue());
        m_bar.SetReverse(m_viewer.IsReversed());
        FireRedraw();
    }

    void UpdateState()
    {
        const int index = static_cast<int>(ConvertState(m_state.GetValue()));
        m_bar.SetCurrentImage(index);
        m_thumb.SetCurrentImage(index);
        FireRedraw();
    }

    // The picture index of a widget state.
    virtual State ConvertState(WidgetState state) = 0;

    // ---- drawing

    // Stores the size (clamped at 0), then fits the bar's length along the track into it less
    // the parts of the thumb that stick out beyond the bar; the bar's size-changed event fires
    // when that length changes. No redraw.
    void SetSize(const Core::C2DSize& size) override
    {
        const Core::C2DSize clamped(size.cx > 0 ? size.cx : 0, size.cy > 0 ? size.cy : 0);
        C2DGraphicsBase::SetSize(clamped);
        const Core::C2DSize thumbSize = m_thumb.GetSize();
        const Core::C2DPoint thumb = ThumbCenter();
        Core::C2DSize barSize = m_bar.GetSize();
        if (m_bar.IsHorizontal())
            barSize.cx = Positive(int64_t(clamped.cx) - (thumbSize.cx != 0 ? Overflow(thumbSize.cx, thumb.x) : 0));
        else
            barSize.cy = Positive(int64_t(clamped.cy) - (thumbSize.cy != 0 ? Overflow(thumbSize.cy, thumb.y) : 0));
        m_bar.SetSize(barSize);
    }

    // The bar through the clip moved into its coordinates, then the whole thumb over it.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* clip) override
    {
        const Core::C2DSize size = GetSize();
        std::unique_ptr<Graphics::ISimple2DRegion> region(
            clip ? clip->Clone() : new Graphics::CSimple2DRegion(Core::C2DRectangle(0, 0, size.cx, size.cy)));
        // The surfaces report their origin in different conventions, so each move is undone by
        // the negated offset, never by what GetOrigin says.
        const Core::C2DPoint barOffset = GetBarOffset();
        surface.MoveOrigin(barOffset);
        region->Offset(Core::C2DPoint(-barOffset.x, -barOffset.y));
        m_bar.Draw(surface, region.get());
        surface.MoveOrigin(Core::C2DPoint(-barOffset.x, -barOffset.y));

        const Core::C2DPoint thumbOffset = GetThumbOffset();
        surface.MoveOrigin(thumbOffset);
        m_thumb.Draw(surface, nullptr);
        surface.MoveOrigin(Core::C2DPoint(-thumbOffset.x, -thumbOffset.y));
    }

    bool HitTest(const Core::C2DPoint& point) override
    {
        const Core::C2DPoint barOffset = GetBarOffset();
        if (m_bar.HitTest(Core::C2DPoint(point.x - barOffset.x, point.y - barOffset.y)))
            return true;
        const Core::C2DPoint thumbOffset = GetThumbOffset();
        return m_thumb.HitTest(Core::C2DPoint(point.x - thumbOffset.x, point.y - thumbOffset.y));
    }

    // The bar's transparency, or a thumb sticking out beyond the bar.
    bool IsTransparent() override
    {
        if (m_bar.IsTransparent())
            return true;
        const Core::C2DSize natural = ComputeNaturalSize();
        const Core::C2DSize barSize = m_bar.GetSize();
        return natural.cx > barSize.cx || natural.cy > barSize.cy;
    }

private:
    static int Clamp(int64_t value) { return Core::CIntSaturation::Clamp(value); }
    static int Positive(int64_t value) { return Clamp(std::max<int64_t>(value, 0)); }

    // The parts of a thumb of `extent` pixels along the track, centred at `center`, that stick
    // out before the track's first pixel (left or top) and beyond its last one, with the thumb
    // centre on either end pixel.
    int64_t Overflow(int extent, int center) const
    {
        const int atStart = m_bar.IsHorizontal() ? m_bar.GetMarginBefore() : m_bar.GetMarginAfter();
        const int atEnd = m_bar.IsHorizontal() ? m_bar.GetMarginAfter() : m_bar.GetMarginBefore();
        return std::max<int64_t>(0, int64_t(center) - atStart) +
               std::max<int64_t>(0, int64_t(extent) - 1 - center - atEnd);
    }

    Core::C2DPoint BarCenter() const { return Automatic(m_barCenter, m_bar.GetSize()); }
    Core::C2DPoint ThumbCenter() const { return Automatic(m_thumbCenter, m_thumb.GetMaxImageSize()); }
    static Core::C2DPoint Automatic(const Core::C2DPoint& center, const Core::C2DSize& size)
    {
        return Core::C2DPoint(center.x == -1 ? (size.cx - 1) / 2 : center.x,
                              center.y == -1 ? (size.cy - 1) / 2 : center.y);
    }

    Core::C2DPoint m_barCenter{-1, -1};
    Core::C2DPoint m_thumbCenter{-1, -1};
    CMultiBitmapLinearDrawer m_bar;
    Graphics::CMultiImageDrawer m_thumb;
    Controls::IParamViewer& m_viewer;
    const Core::TIConstValue<WidgetState>& m_state;
    Core::TCommand<TGUISkinParamLinearMeterGraphics> m_valueCommand;
    Core::TCommand<TGUISkinParamLinearMeterGraphics> m_stateCommand;
};

} // namespace Tavro::DataModel::GUIWidgets
