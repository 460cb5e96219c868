/*
 * Moves a slider's value to the pressed point of its track before handing the press to the knob's
 * drag. A click off the thumb therefore jumps to that point, and the drag continues from the new
 * value. ValueAt maps a widget point to a normalised value through the bar drawer's margins and
 * the bar offset.
 */
#include "Tavro/DataModel/GUIWidgets/CParamSliderMouseTarget.h"

#include "Tavro/DataModel/Controls/IParamControl.h"
#include "Tavro/DataModel/GUIWidgets/CSkinParamLinearSliderGraphics.h"
#include "Tavro/GUI/IMouseEvent.h"

#include <cstdint>

namespace Tavro::DataModel::GUIWidgets {

namespace {

constexpr int kOption = 0;

} // namespace

CParamSliderMouseTarget::CParamSliderMouseTarget(GUI::IMouseTarget* next, GUI::ILightWidget* widget,
                                                 CPushableWidgetState* look, Controls::IParamControl* control,
                                                 CSkinParamLinearSliderGraphics* graphics)
    : CParamKnobMouseControl(next, widget, look, control),
      m_graphics(graphics)
{
}

CParamSliderMouseTarget::~CParamSliderMouseTarget() = default;

float CParamSliderMouseTarget::ValueAt(const Core::C2DPoint& point) const
{
    const CMultiBitmapLinearDrawer& bar = m_graphics->GetBarDrawer();
    const Core::C2DPoint barOffset = m_graphics->GetBarOffset();
    const int track = bar.GetTrackLength();
    // A zero or negative track length would divide by zero or flip the scale, so the value is 0.
    if (track <= 0)
        return 0.0f;
    // 64-bit: margins and offsets straight from a skin may be anywhere in the int range.
    if (bar.IsHorizontal())
        return static_cast<float>(int64_t(point.x) - bar.GetMarginBefore() - barOffset.x) / static_cast<float>(track);
    // Vertical tracks grow upward. With MA 4, offset y 0 and track 100, a point at y 29 gives 1 -
    // 25/100 = 0.75.
    return 1.0f - static_cast<float>(int64_t(point.y) - bar.GetMarginAfter() - barOffset.y) / static_cast<float>(track);
}

void CParamSliderMouseTarget::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    const Core::C2DPoint point = event.GetPosition();
    const Core::C2DPoint thumbOffset = m_graphics->GetThumbOffset();
    const bool onThumb =
        m_graphics->GetThumbDrawer().HitTest(Core::C2DPoint(point.x - thumbOffset.x, point.y - thumbOffset.y));
    // A second press while a drag runs is the knob's (it ignores it): the value stays.
    if (!onThumb && !event.IsModifierKeyDown(kOption) && !IsDragging())
    {
        // The gesture opens before the jump, so the jump and the drag after it form one gesture;
        // the knob's press finds the gesture open and its release ends it.
        BeginDragGesture();
        GetControl().SetNormalizedValue(ValueAt(point));
    }
    // This call always runs after the jump, so the knob's drag anchors at the value just set.
    CParamKnobMouseControl::OnLeftButtonDown(event);
}

} // namespace Tavro::DataModel::GUIWidgets
