/*
 * Pairs BeginCapture and EndCapture on one control, using its own flag plus the control's capture
 * state, so a second handler never nests or closes a capture.
 */
#include "Tavro/DataModel/GUIWidgets/CParamGesture.h"

#include "Tavro/DataModel/Controls/IParamControl.h"

namespace Tavro::DataModel::GUIWidgets {

void CParamGesture::Begin()
{
    if (m_open || m_control.IsCaptured())
        return;
    m_open = true;
    m_control.BeginCapture();
}

void CParamGesture::End()
{
    if (!m_open)
        return;
    m_open = false;
    m_control.EndCapture();
}

} // namespace Tavro::DataModel::GUIWidgets
