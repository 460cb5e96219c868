/*
 * Adds pointer binding to the base text viewer: Connect passes each non-null parameter to
 * SetParam.
 */
#include "Tavro/DataModel/Controls/CParamTextViewer.h"

namespace Tavro::DataModel::Controls {

CParamTextViewer::CParamTextViewer(IConstParamObject& param) : CBaseParamTextViewer(param)
{
}

CParamTextViewer::~CParamTextViewer() = default;

void CParamTextViewer::Connect(IConstParamObject* param)
{
    if (param == nullptr)
        return;
    SetParam(*param);
}

} // namespace Tavro::DataModel::Controls
