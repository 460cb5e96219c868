/*
 * Adds pointer binding to the base viewer: Connect passes each non-null parameter to SetParam.
 */
#include "Tavro/DataModel/Controls/CParamViewer.h"

namespace Tavro::DataModel::Controls {

CParamViewer::CParamViewer(IConstParamObject& param) : CBaseParamViewer(param)
{
}

CParamViewer::~CParamViewer() = default;

void CParamViewer::Connect(IConstParamObject* param)
{
    if (param == nullptr)
        return;
    SetParam(*param);
}

} // namespace Tavro::DataModel::Controls
