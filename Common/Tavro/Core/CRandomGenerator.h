#pragma once

namespace Tavro::Core {

// Uniform floats from the C library's process-wide generator (rand/srand), for the legacy
// random preset. It has no state of its own: every instance, and every other user of rand()
// in the process, draws from the same sequence, and seeding reseeds it for all of them.
// Not thread-safe (rand() is not); main thread.
class CRandomGenerator
{
public:
    // Seeds the process-wide generator (Seed).
    CRandomGenerator();

    // Reseeds the process-wide generator from the processor clock, stirred once through the
    // generator itself, then discards 0 to 9 draws.
    void Seed();

    // min + rand() * ((max - min) * 2^-31), in single precision: a value from min to max.
    // Rounding lets the largest draws reach max itself; min == max gives min.
    float GetFloat(float min, float max);
};

} // namespace Tavro::Core
