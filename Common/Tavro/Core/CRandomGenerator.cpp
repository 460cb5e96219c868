#include "Tavro/Core/CRandomGenerator.h"

#include <cstdlib>
#include <ctime>

namespace Tavro::Core {

static_assert(RAND_MAX == 2147483647, "GetFloat maps rand() onto [min, max] assuming RAND_MAX is 2^31 - 1");

namespace {
// 2^-31, exact in single precision: rand() spans 0 to 2^31 - 1 with the C library here.
constexpr float kInverseRandRange = 1.0f / 2147483648.0f;
} // namespace

CRandomGenerator::CRandomGenerator()
{
    Seed();
}

void CRandomGenerator::Seed()
{
    // The processor clock at start-up differs little between runs; feeding the first draw
    // back as the seed and skipping a few draws spreads nearby clock values apart.
    std::srand(static_cast<unsigned int>(std::clock()));
    std::srand(static_cast<unsigned int>(std::rand()));
    const int discard = std::rand() % 10;
    for (int i = 0; i < discard; ++i)
        std::rand();
}

float CRandomGenerator::GetFloat(float min, float max)
{
    const float scale = (max - min) * kInverseRandRange;
    return min + static_cast<float>(std::rand()) * scale;
}

} // namespace Tavro::Core
