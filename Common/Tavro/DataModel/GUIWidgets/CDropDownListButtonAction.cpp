/*
 * Runs a stepped parameter's drop-down menu. Execute checks the host window and the positions
 * count, then builds a fresh popup with one item per position and titles each item through the
 * private item parameter and its text viewer. It checks the nearest current position, shows the
 * menu inside a parameter gesture, and applies the chosen index.
 */
#include "Tavro/DataModel/GUIWidgets/CDropDownListButtonAction.h"

#include "Tavro/Core/C2DPoint.h"
#include "Tavro/Core/CIntSaturation.h"
#include "Tavro/DataModel/GUIWidgets/CParamGesture.h"
#include "Tavro/DataModel/Objects/CAction.h"
#include "Tavro/GUI/ILightWidget.h"
#include "Tavro/GUI/IWidget.h"
#include "Tavro/GUI/OSX/CPopupMenu.h"
#include "Tavro/GUI/WidgetFunctions.h"

#include <algorithm>

namespace Tavro::DataModel::GUIWidgets {

namespace {

// The normalised position of item index of count (count > 0).
float ItemPosition(int index, int count)
{
    // With a single position the divisor would be zero, so that position maps to 0; for example,
    // index 2 of 5 gives 2 / 4 = 0.5.
    return count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.0f;
}

} // namespace

CDropDownListButtonAction::CDropDownListButtonAction(GUI::ILightWidget* widget, Controls::IParamObject& param)
    : m_info(nullptr, nullptr, nullptr, false),
      m_widget(widget),
      m_control(param),
      m_itemText(m_itemValue)
{
}

CDropDownListButtonAction::~CDropDownListButtonAction() = default;

void CDropDownListButtonAction::Execute()
{
    GUI::IWidget* host = m_widget != nullptr ? m_widget->GetHostWidget() : nullptr;
    if (host == nullptr || host->GetNativeWindow() == nullptr)
        return;
    const int count = m_control.GetPositionsCount();
    if (count <= 0 || count > kMaxMenuItems)
        return;

    m_itemValue.GetParamInfo().CopyFrom(m_control.GetParamInfo());
    GUI::CPopupMenu menu;
    for (int i = 0; i < count; ++i)
    {
        m_itemValue.SetValue(m_control.FromNormalized(ItemPosition(i, count)));
        auto* item = new Objects::CAction(nullptr, false);
        item->GetActionInfo().SetName(m_itemText.GetValue());
        menu.AddItem(item, true);
    }
    // Rounds to the nearest position: normalised 0.6 with 5 positions gives 2.4, plus 0.5
    // truncates to 2. The clamp keeps a value outside 0..1 on a valid item.
    const float scaled = m_control.GetNormalizedValue() * static_cast<float>(count - 1);
    const int current = Core::CIntSaturation::Truncate(static_cast<double>(scaled) + 0.5);
    menu.CheckItem(std::clamp(current, 0, count - 1), true);

    CParamGesture gesture(m_control);
    gesture.Begin();
    // The menu opens at the widget's top-right corner: its host position moved right by its width,
    // then converted to screen coordinates.
    Core::C2DPoint corner = m_widget->GetHostPosition();
    corner.x += m_widget->GetSize().cx;
    GUI::WidgetToScreen(*host, corner);
    const int chosen = menu.Show(host, corner);
    // A negative or out-of-range result, such as a dismissed menu, leaves the parameter unchanged.
    if (chosen >= 0 && chosen < count)
        m_control.SetNormalizedValue(ItemPosition(chosen, count));
}

} // namespace Tavro::DataModel::GUIWidgets
