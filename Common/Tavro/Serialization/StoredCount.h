#pragma once

namespace Tavro::Serialization {

// Counts read from a stream (list counts, item counts) come from files that a user may edit
// or that may be damaged. Every reader that takes its length from such a count clears its
// target first (where it replaces the target's contents), reads nothing for a negative count
// (an empty list, and success), and fails for a count above this bound rather than
// allocating without limit or looping for billions of iterations.
constexpr int kMaxStoredCount = 1000000;

// True when a stored count is above the bound, so that the read must fail.
inline bool IsStoredCountTooLarge(int count)
{
    return count > kMaxStoredCount;
}

} // namespace Tavro::Serialization
