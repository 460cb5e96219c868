#pragma once

namespace Tavro::Graphics {

// A font that hands out the platform font it describes. Declared here for the draw surface,
// which keeps a copy of the selected font; the font library gives it its description and
// operations.
class IFont
{
public:
    virtual ~IFont() = default;
};

} // namespace Tavro::Graphics
