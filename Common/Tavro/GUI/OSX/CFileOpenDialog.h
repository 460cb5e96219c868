#pragma once

#include "Tavro/GUI/OSX/CFileDialog.h"

namespace Tavro::GUI::Dialogs {

// The open panel: asks for an existing file to read; only files of the added types (any file
// without one) can be chosen. GUI thread only.
class CFileOpenDialog : public CFileDialog
{
public:
    // Creates the native panel.
    CFileOpenDialog();

protected:
    bool RunPanel() override;
};

} // namespace Tavro::GUI::Dialogs
