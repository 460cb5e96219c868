#pragma once

#include "Tavro/Core/TIConnect.h"
#include "Tavro/DataModel/Controls/CBaseParamTextViewer.h"

namespace Tavro::DataModel::Controls {

// The parameter text viewer of display-only widgets (texts, rulers, tooltips):
// CBaseParamTextViewer with the connect face through which the skin builder binds it to the
// parameter an element names.
//
// Not copyable. Main thread: no lock.
class CParamTextViewer : public CBaseParamTextViewer, public virtual Core::TIConnect<IConstParamObject>
{
public:
    explicit CParamTextViewer(IConstParamObject& param);
    ~CParamTextViewer() override;

    // ---- binding

    // SetParam(*param). A viewer is never unbound, so a null parameter keeps the current
    // binding (nothing changes, nothing fires).
    void Connect(IConstParamObject* param) override;
};

} // namespace Tavro::DataModel::Controls
