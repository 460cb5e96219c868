/*
 * Binds a native text box to a parameter text control; the holder base comes first, so the control
 * exists when the box base takes its address.
 */
#include "Tavro/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"

namespace Tavro::DataModel::GUIWidgets {

CGUISysParamTextEditBox::CGUISysParamTextEditBox(Controls::IParamObject& param)
    : CoreUtilities::TRefHolder<Controls::CParamTextControl, 0>(param),
      CTextEditBoxBase(&Get())
{
    SetLiveUpdate(false);
}

CGUISysParamTextEditBox::~CGUISysParamTextEditBox() = default;

} // namespace Tavro::DataModel::GUIWidgets
