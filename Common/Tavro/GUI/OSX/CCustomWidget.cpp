/*
 * Makes this widget's native view with CreateCustomView in the parent.
 */
#include "Tavro/GUI/OSX/CCustomWidget.h"

namespace Tavro::GUI {

bool CCustomWidget::CreateNativeView(IWidget& parent)
{
    return CreateCustomView(parent);
}

} // namespace Tavro::GUI
