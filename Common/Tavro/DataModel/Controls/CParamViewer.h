#pragma once

#include "Tavro/Core/TIConnect.h"
#include "Tavro/DataModel/Controls/CBaseParamViewer.h"

namespace Tavro::DataModel::Controls {

// The parameter viewer of display-only widgets (meters and the like): CBaseParamViewer with
// the connect face through which the skin builder binds it to the parameter an element
// names. Its own capture state stays not captured.
//
// Not copyable. Main thread: no lock.
class CParamViewer : public CBaseParamViewer, public virtual Core::TIConnect<IConstParamObject>
{
public:
    explicit CParamViewer(IConstParamObject& param);
    ~CParamViewer() override;

    // ---- binding

    // SetParam(*param): the position of the new parameter is shown at once and the old
    // parameter's later changes no longer reach the viewer. A viewer is never unbound, so a
    // null parameter keeps the current binding (nothing changes, nothing fires).
    void Connect(IConstParamObject* param) override;
};

} // namespace Tavro::DataModel::Controls
