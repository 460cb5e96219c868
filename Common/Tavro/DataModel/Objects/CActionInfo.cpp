#include "Tavro/DataModel/Objects/CActionInfo.h"

namespace Tavro::DataModel::Objects {

CActionInfo::CActionInfo(const char* name, const char* comment, const Graphics::I2DGraphics* graphics, bool owned)
    : CObjectInfo(name, comment),
      m_graphics(graphics, owned ? 1 : 0)
{
}

CActionInfo::~CActionInfo() = default;

void CActionInfo::SetGraphics(const Graphics::I2DGraphics* graphics, bool owned)
{
    // Handing back the owned picture must not destroy it before it is stored again.
    m_graphics.Set(graphics, owned ? 1 : 0);
}

} // namespace Tavro::DataModel::Objects
