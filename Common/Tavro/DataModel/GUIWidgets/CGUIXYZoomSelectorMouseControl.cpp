/*
 * Turns a left drag on the zoom pad into a rubber band, and its release into new X and Y zoom and
 * offset values. Meanwhile the base mouse-coordinates control keeps mapping the pointer to the X
 * and Y parameters. m_Selecting and m_Press carry the drag from press to release. The band lives
 * in the owner's selector graphics, whose size is the pad size that Zoom uses. Each handler does
 * its own work first and then calls the base handler, so the base sees every event.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIXYZoomSelectorMouseControl.h"

#include "Tavro/Core/CIntSaturation.h"
#include "Tavro/DataModel/GUIWidgets/CGUIXYZoomSelector.h"
#include "Tavro/GUI/IMouseEvent.h"

#include <algorithm>

namespace Tavro::DataModel::GUIWidgets {

namespace {

// Passed to IsModifierKeyDown as the Option test.
constexpr int kOption = 0;

// The integer part of v + 0.5, saturated.
int32_t Round(double v)
{
    return Core::CIntSaturation::Truncate(v + 0.5);
}

// The band with inclusive corners a and b, extents made positive.
Core::C2DRectangle Band(const Core::C2DPoint& a, const Core::C2DPoint& b)
{
    Core::C2DRectangle band(a, b);
    band.Normalize();
    return band;
}

} // namespace

CGUIXYZoomSelectorMouseControl::CGUIXYZoomSelectorMouseControl(GUI::IMouseTarget* next, CGUIXYZoomSelector& owner)
    : CMouseCoordinatesMouseControl(next, owner.GetSelectorGraphics(), owner.GetXControl(), owner.GetYControl()),
      m_Owner(&owner),
      m_SelectionGestures{CParamGesture(owner.GetXZoomControl()), CParamGesture(owner.GetYZoomControl()),
                          CParamGesture(owner.GetXOffsetControl()), CParamGesture(owner.GetYOffsetControl())},
      m_ResetGestures{CParamGesture(owner.GetXZoomControl()), CParamGesture(owner.GetYZoomControl()),
                      CParamGesture(owner.GetXOffsetControl()), CParamGesture(owner.GetYOffsetControl())}
{
}

CGUIXYZoomSelectorMouseControl::~CGUIXYZoomSelectorMouseControl() = default;

void CGUIXYZoomSelectorMouseControl::BeginFour(CParamGesture (&gestures)[4])
{
    for (CParamGesture& gesture : gestures)
        gesture.Begin();
}

void CGUIXYZoomSelectorMouseControl::EndFour(CParamGesture (&gestures)[4])
{
    for (CParamGesture& gesture : gestures)
        gesture.End();
}

void CGUIXYZoomSelectorMouseControl::ResetFour()
{
    m_Owner->GetXZoomControl().ResetToDefault();
    m_Owner->GetYZoomControl().ResetToDefault();
    m_Owner->GetXOffsetControl().ResetToDefault();
    m_Owner->GetYOffsetControl().ResetToDefault();
}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    // On an Option-click the four values are reset inside gestures that begin and end within this
    // press, so no band starts and no gesture stays open.
    if (event.IsModifierKeyDown(kOption))
    {
        CParamGesture resets[] = {CParamGesture(m_Owner->GetXZoomControl()), CParamGesture(m_Owner->GetYZoomControl()),
                                  CParamGesture(m_Owner->GetXOffsetControl()),
                                  CParamGesture(m_Owner->GetYOffsetControl())};
        BeginFour(resets);
        ResetFour();
        EndFour(resets);
    }
    else if (!m_Selecting)
    {
        m_Selecting = true;
        m_Press = event.GetPosition();
        // Starts a zero-size band at the press point; the four gestures stay open until the
        // release.
        m_Owner->GetSelectorGraphics().SetRectangle(Band(m_Press, m_Press));
        BeginFour(m_SelectionGestures);
    }
    CMouseCoordinatesMouseControl::OnLeftButtonDown(event);
}

void CGUIXYZoomSelectorMouseControl::OnMouseDrag(const GUI::IMouseEvent& event)
{
    if (m_Selecting)
        m_Owner->GetSelectorGraphics().SetRectangle(Band(m_Press, event.GetPosition()));
    // Runs on every drag, band or not, so X and Y follow the pointer.
    SetFromPosition(event.GetPosition());
    CMouseCoordinatesMouseControl::OnMouseDrag(event);
}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    if (m_Selecting)
    {
        m_Selecting = false;
        const Core::C2DPoint release = event.GetPosition();
        const Core::C2DSize size = m_Owner->GetSelectorGraphics().GetSize();
        // Zoom divides by w - 1 and h - 1, so a pad 1 pixel wide or high computes nothing.
        if (size.cx > 1 && size.cy > 1)
            Zoom(release);
        // Ended after Zoom so that its writes fall inside the gestures.
        EndFour(m_SelectionGestures);
        // A zero-size band at the release point draws nothing.
        m_Owner->GetSelectorGraphics().SetRectangle(Core::C2DRectangle(release, Core::C2DSize(0, 0)));
    }
    CMouseCoordinatesMouseControl::OnLeftButtonUp(event);
}

void CGUIXYZoomSelectorMouseControl::Zoom(Core::C2DPoint p)
{
    const Core::C2DSize size = m_Owner->GetSelectorGraphics().GetSize();
    const float w = static_cast<float>(size.cx);
    const float h = static_cast<float>(size.cy);
    const Controls::CParamControl& xView = m_Owner->GetXControl();
    const Controls::CParamControl& yView = m_Owner->GetYControl();
    const float zx = xView.GetZoom();
    const float ox = xView.GetOffset();
    const float zy = yView.GetZoom();
    const float oy = yView.GetOffset();

    // 1. The release within the pixels the whole parameter range occupies.
    const float a = (1.0f - zx) * ox;
    // Example: w = 101, zx = 0.5 and ox = 1 give a = 0.5, which keeps p.x within 50 to 100; the
    // max keeps the upper bound at or above the lower one.
    p.x = std::clamp(p.x, Round((w - 1.0f) * a), std::max(Round((w - 1.0f) * a), Round((a + zx) * (w - 1.0f))));
    const float b = (1.0f - zy) * (1.0f - oy);
    // The same clamp for Y, but computed from 1 - oy.
    p.y = std::clamp(p.y, Round(b * (h - 1.0f)), std::max(Round(b * (h - 1.0f)), Round((b + zy) * (h - 1.0f))));

    // 2. The band.
    const Core::C2DRectangle band = Band(m_Press, p);
    // Redrawn with the clamped release so that the band shown is the band used.
    m_Owner->GetSelectorGraphics().SetRectangle(band);
    const float x0 = static_cast<float>(band.x);
    const float x1 = static_cast<float>(band.x) + static_cast<float>(band.cx);
    const float y0 = static_cast<float>(band.y);
    const float y1 = static_cast<float>(band.y) + static_cast<float>(band.cy);

    // 3 and 4. The zooms, written unclamped and read back.
    const float kx = x1 - x0 > 1.0f ? w / (x1 - x0) : 1.0f;
    const float ky = y1 - y0 > 1.0f ? h / (y1 - y0) : 1.0f;
    Controls::IParamObject& xZoom = m_Owner->GetXZoomControl().GetParam();
    Controls::IParamObject& yZoom = m_Owner->GetYZoomControl().GetParam();
    xZoom.SetValue(zx * kx);
    yZoom.SetValue(zy * ky);
    // Read back so that the offsets use the zoom the parameter holds after the write.
    const float newZx = xZoom.GetValue();
    const float newZy = yZoom.GetValue();

    // 5 and 6. The offsets that centre the band.
    if (newZx != 1.0f)
    {
        const double centre = static_cast<double>((x0 + x1) / 2.0f) / (static_cast<double>(w) - 1.0);
        const float xc = static_cast<float>(((zx - 1.0f) * ox + centre) / zx);
        const double offset = (static_cast<double>(xc * newZx) - 0.5) / (static_cast<double>(newZx) - 1.0);
        m_Owner->GetXOffsetControl().GetParam().SetValue(static_cast<float>(offset));
    }
    if (newZy != 1.0f)
    {
        // Y is measured from the other end: vc is 1 minus the band centre's share of h - 1.
        const double vc = 1.0 - static_cast<double>((y0 + y1) / 2.0f) / (static_cast<double>(h) - 1.0);
        const float yc = static_cast<float>(((zy - 1.0f) * oy + vc) / zy);
        const double offset = (static_cast<double>(yc * newZy) - 0.5) / (static_cast<double>(newZy) - 1.0);
        m_Owner->GetYOffsetControl().GetParam().SetValue(static_cast<float>(offset));
    }
}

void CGUIXYZoomSelectorMouseControl::OnRightButtonDown(const GUI::IMouseEvent& event)
{
    // The reset waits for the release, and these gestures bracket it from press to release.
    BeginFour(m_ResetGestures);
    CMouseCoordinatesMouseControl::OnRightButtonDown(event);
}

void CGUIXYZoomSelectorMouseControl::OnRightButtonUp(const GUI::IMouseEvent& event)
{
    ResetFour();
    EndFour(m_ResetGestures);
    CMouseCoordinatesMouseControl::OnRightButtonUp(event);
}

} // namespace Tavro::DataModel::GUIWidgets
