#pragma once

#include "Tavro/Core/Align.h"

namespace Tavro::Graphics {

// How a line of text sits in a rectangle. Plain value.
struct CTextFormat
{
    enum EFlags
    {
        eSingleLine = 1 << 0,
        eWordBreak = 1 << 1
    };

    CTextFormat() = default;
    CTextFormat(int flagBits, Core::Align::EVAlign vertical, Core::Align::EHAlign horizontal)
        : flags(flagBits),
          verticalAlignment(vertical),
          horizontalAlignment(horizontal)
    {
    }

    bool IsSingleLine() const { return (flags & eSingleLine) != 0; }

    // Bit 0 single line, bit 1 word break; the other bits carry nothing.
    int flags = eSingleLine;
    Core::Align::EVAlign verticalAlignment = Core::Align::eVAlignTop;
    Core::Align::EHAlign horizontalAlignment = Core::Align::eHAlignLeft;
};

} // namespace Tavro::Graphics
