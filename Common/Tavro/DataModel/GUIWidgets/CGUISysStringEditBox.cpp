/*
 * Binds a native text box to a string control; the holder base comes first, so the control exists
 * when the box base takes its address.
 */
#include "Tavro/DataModel/GUIWidgets/CGUISysStringEditBox.h"

namespace Tavro::DataModel::GUIWidgets {

CGUISysStringEditBox::CGUISysStringEditBox(Controls::IStringObject& string)
    : CoreUtilities::TRefHolder<Controls::CStringControl, 0>(string),
      CTextEditBoxBase(&Get())
{
    SetLiveUpdate(true);
}

CGUISysStringEditBox::~CGUISysStringEditBox() = default;

} // namespace Tavro::DataModel::GUIWidgets
