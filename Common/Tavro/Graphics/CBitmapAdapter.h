#pragma once

#include "Tavro/Graphics/CBitmap.h"

namespace Tavro::Graphics {

// A bitmap view over a context that another object (a draw surface) owns. The owner calls
// DetachContext before the adapter is destroyed or re-pointed, so that the adapter neither
// frees the pixels nor releases the context.
class CBitmapAdapter : public CBitmap
{
public:
    // Adopts context without retaining it.
    explicit CBitmapAdapter(CGContextRef context) : CBitmap(context) {}

    // Returns the context and forgets it.
    CGContextRef DetachContext();
};

} // namespace Tavro::Graphics
