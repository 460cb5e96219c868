/*
 * Builds the native view through CreateCustomView of the given parent.
 */
#include "Tavro/GUI/OSX/CIsolationWidget.h"

namespace Tavro::GUI {

bool CIsolationWidget::CreateNativeView(IWidget& parent)
{
    return CreateCustomView(parent);
}

} // namespace Tavro::GUI
