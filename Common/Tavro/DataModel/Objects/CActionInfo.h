#pragma once

#include "Tavro/Core/TOwnership.h"
#include "Tavro/DataModel/CObjectInfo.h"
#include "Tavro/DataModel/Objects/IActionInfo.h"
#include "Tavro/Graphics/I2DGraphics.h"

namespace Tavro::DataModel::Objects {

// The action description: the name and comment of CObjectInfo (they read as "", never
// null) and a picture. Main thread.
class CActionInfo : public CObjectInfo, public virtual IActionInfo
{
public:
    // Texts may be null; the picture may be null and is destroyed with the description
    // when owned.
    CActionInfo(const char* name, const char* comment, const Graphics::I2DGraphics* graphics, bool owned);
    CActionInfo(const CActionInfo&) = delete;
    CActionInfo& operator=(const CActionInfo&) = delete;
    ~CActionInfo() override;

    const Graphics::I2DGraphics* GetGraphics() const override { return m_graphics.Get(); }
    void SetGraphics(const Graphics::I2DGraphics* graphics, bool owned) override;

private:
    Core::TOwnership<const Graphics::I2DGraphics> m_graphics;
};

} // namespace Tavro::DataModel::Objects
