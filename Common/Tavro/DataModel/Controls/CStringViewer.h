#pragma once

#include "Tavro/Core/TIConnect.h"
#include "Tavro/DataModel/Controls/CBaseStringViewer.h"

namespace Tavro::DataModel::Controls {

// The string viewer of display-only text widgets: CBaseStringViewer with the connect face
// through which the skin builder binds it to the string an element names. Its own capture
// state stays not captured.
//
// Not copyable. Main thread: no lock.
class CStringViewer : public CBaseStringViewer, public virtual Core::TIConnect<IConstStringObject>
{
public:
    explicit CStringViewer(IConstStringObject& string);
    ~CStringViewer() override;

    // ---- binding

    // SetString(*string). A viewer is never unbound, so a null string keeps the current
    // binding (nothing changes, nothing fires).
    void Connect(IConstStringObject* string) override;
};

} // namespace Tavro::DataModel::Controls
