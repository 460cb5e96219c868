#pragma once

namespace Tavro::Serialization {

// Counts read from a stream (list counts, item counts) come from files that a user may edit
// or that may be damaged. A negative count or one above this bound is rejected by every
// reader (false, target untouched) rather than allocating without limit or looping for
// billions of iterations.
constexpr int kMaxStoredCount = 1000000;

inline bool IsValidStoredCount(int count)
{
    return count >= 0 && count <= kMaxStoredCount;
}

} // namespace Tavro::Serialization
