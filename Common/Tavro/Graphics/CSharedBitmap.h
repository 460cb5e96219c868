#pragma once

#include "Tavro/Graphics/CBitmap.h"
#include "Tavro/Graphics/ISharedBitmap.h"

namespace Tavro::Graphics {

// A bitmap whose pixels its shares show and change alike.
class CSharedBitmap : public CBitmap, public virtual ISharedBitmap
{
public:
    // Adopts context (no retain), share count 1.
    explicit CSharedBitmap(CGContextRef context);

    ISharedBitmap* Share() const override;
    ISharedBitmap* Share() override;
    int GetShareCount() const override;

protected:
    explicit CSharedBitmap(CPlatformObjectHolder* holder);
};

} // namespace Tavro::Graphics
