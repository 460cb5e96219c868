#pragma once

#include "Platform/CoreText/CTFont.h"
#include "Tavro/Graphics/IFontDescription.h"

namespace Tavro::Graphics {

// A font description that also hands out the platform font it describes. GUI thread only.
class IFont : public virtual IFontDescription
{
public:
    // A new font of the same class and description, owned by the caller; its platform font is
    // made anew when first asked for.
    virtual IFont* Clone() const = 0;
    // The platform font for the current description (made when the description changed since
    // the last call), possibly null. The font keeps it: the caller neither releases it nor
    // keeps it beyond the next change of the description or the font's end.
    virtual CTFontRef GetPlatformFont() = 0;
    virtual CTFontRef GetPlatformFont() const = 0;
};

} // namespace Tavro::Graphics
