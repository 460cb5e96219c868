/*
 * Builds the read-only text widget. A viewer formats the parameter, and a text drawer, which
 * serves as the widget's graphics, paints that text. The drawer gets its colours before it is
 * connected.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIParamTextWidget.h"

#include "Tavro/GUI/OSX/GUIUtils.h"
#include "Tavro/Graphics/CRGBColor.h"

namespace Tavro::DataModel::GUIWidgets {

CGUIParamTextWidget::CGUIParamTextWidget(Controls::IConstParamObject& param) : m_viewer(param), m_drawer(m_viewer)
{
    m_drawer.SetBackgroundColor(Graphics::CRGBColor::Unpack(GUI::GetSystemColor(2)));
    m_drawer.SetTextColor(Graphics::CRGBColor::Unpack(GUI::GetSystemColor(0)));
    ConnectToGraphics();
    SetMouseSensitive(false);
}

CGUIParamTextWidget::~CGUIParamTextWidget()
{
    DisconnectFromGraphics();
}

} // namespace Tavro::DataModel::GUIWidgets
