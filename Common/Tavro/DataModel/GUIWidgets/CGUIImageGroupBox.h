#pragma once

#include "Tavro/DataModel/GUIWidgets/CImageGroupBoxGraphics.h"
#include "Tavro/GUI/CLightWidget.h"

namespace Tavro::DataModel::GUIWidgets {

// The picture frame a skin draws around a group of controls (see CImageGroupBoxGraphics). Not
// mouse sensitive unless its builder makes it so: a click passes to the widgets behind it. Its
// size is its drawer's. GUI thread only.
class CGUIImageGroupBox : public GUI::CLightWidget
{
public:
    CGUIImageGroupBox();
    ~CGUIImageGroupBox() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    CImageGroupBoxGraphics& GetImageGraphics() { return m_graphics; }

private:
    CImageGroupBoxGraphics m_graphics;
};

} // namespace Tavro::DataModel::GUIWidgets
