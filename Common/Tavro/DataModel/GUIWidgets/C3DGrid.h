#pragma once

#include "Tavro/Core/TCommand.h"
#include "Tavro/DataModel/Controls/CParamViewerConfig.h"
#include "Tavro/GUI/OpenGL/C3DObjectBase.h"
#include "Tavro/Graphics/CRGBColor.h"

namespace Tavro::DataModel::GUIWidgets {

// Reference lines in a 3-D view: three orthogonal planes through the default point of three
// parameters (z = zd, y = yd, x = xd), each ruled at the positions of its two axes, lines
// walking from the default outward to the normalised low and high ends (a quarter step of
// tolerance keeps the end lines). A continuous axis is ruled at 11 positions; an axis of one
// position draws nothing (no GL call). Each walk stops after kMaxLinesPerAxis lines, whatever
// the step or the ends (a range end that is not finite included). Light grey at the object's
// opacity. Redraws (only while visible) when a configuration changes. The descriptions are not
// owned. GUI thread.
class C3DGrid : public GUI::OpenGL::C3DObjectBase
{
public:
    static constexpr int kMaxLinesPerAxis = 512;

    C3DGrid(const Objects::IConstParamInfo& x, const Objects::IConstParamInfo& y, const Objects::IConstParamInfo& z);
    ~C3DGrid() override;

    Controls::CParamViewerConfig& GetXConfig() { return m_xConfig; }
    Controls::CParamViewerConfig& GetYConfig() { return m_yConfig; }
    Controls::CParamViewerConfig& GetZConfig() { return m_zConfig; }

protected:
    void DrawContent() override;

private:
    Core::TCommand<C3DGrid> m_redrawCommand;
    Controls::CParamViewerConfig m_xConfig;
    Controls::CParamViewerConfig m_yConfig;
    Controls::CParamViewerConfig m_zConfig;
    const Graphics::CRGBColor m_color{225, 225, 225};
};

} // namespace Tavro::DataModel::GUIWidgets
