#pragma once

#include "Tavro/GUI/OSX/CFileDialog.h"

namespace Tavro::GUI::Dialogs {

// The save panel: asks for a file to write; the added types are the allowed ones (any type
// without one). GUI thread only.
class CFileSaveDialog : public CFileDialog
{
public:
    // Creates the native panel.
    CFileSaveDialog();

protected:
    bool RunPanel() override;
};

} // namespace Tavro::GUI::Dialogs
