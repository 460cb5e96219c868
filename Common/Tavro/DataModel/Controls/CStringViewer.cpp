/*
 * Binds a display-only text viewer to a string: Connect hands any non-null string to the base
 * viewer's SetString and ignores null.
 */
#include "Tavro/DataModel/Controls/CStringViewer.h"

namespace Tavro::DataModel::Controls {

CStringViewer::CStringViewer(IConstStringObject& string) : CBaseStringViewer(string)
{
}

CStringViewer::~CStringViewer() = default;

void CStringViewer::Connect(IConstStringObject* string)
{
    if (string == nullptr)
        return;
    SetString(*string);
}

} // namespace Tavro::DataModel::Controls
