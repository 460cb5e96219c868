/*
 * Builds the group box frame, connecting its drawer and turning mouse sensitivity off so clicks
 * pass through.
 */
#include "Tavro/DataModel/GUIWidgets/CGUIImageGroupBox.h"

namespace Tavro::DataModel::GUIWidgets {

CGUIImageGroupBox::CGUIImageGroupBox()
{
    ConnectToGraphics();
    SetMouseSensitive(false);
}

CGUIImageGroupBox::~CGUIImageGroupBox()
{
    DisconnectFromGraphics();
}

} // namespace Tavro::DataModel::GUIWidgets
