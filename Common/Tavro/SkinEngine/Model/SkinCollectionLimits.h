#pragma once

#include <cstdint>

namespace Tavro::SkinEngine {

// The largest number of items a skin collection makes. Counts reach a collection from places
// a user can edit (a ".count" parameter written by a control, a link or a formula, a stored
// model state, a skin file), and every item replays a part of the skin, so an unchecked count
// of millions would hang the host or exhaust its memory. Larger counts are lowered to this
// one and negative counts raised to 0, silently: none of those paths has a message log.
constexpr int32_t kMaxSkinCollectionCount = 4096;

// count brought into [0, kMaxSkinCollectionCount].
constexpr int32_t ClampSkinCollectionCount(int32_t count)
{
    return count < 0 ? 0 : (count > kMaxSkinCollectionCount ? kMaxSkinCollectionCount : count);
}

// What one collection item costs the load's item budget besides the elements its replay
// dispatches, whichever part of the skin it replays (MODEL or SKIN): its model, parser and
// factory or element handler weigh about as much as a hundred elements, so one load's items
// stay in the thousands however small their bodies are.
constexpr int kSkinCollectionItemOverhead = 100;

} // namespace Tavro::SkinEngine
