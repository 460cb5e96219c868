// One update of a value read-out: the text changes, the text drawer sizes itself to it and
// draws "+12.5 dB" in the default font into a 32-bit bitmap surface.
#include "Tavro/Core/TValue.h"
#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/CTextDrawer.h"
#include "Tavro/Graphics/IAdaptedDrawSurface.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace Tavro::Graphics;

namespace {

void ValueReadoutUpdate(benchmark::State& state)
{
    Tavro::Core::TValue<const char*> text("+12.0 dB");
    CTextDrawer drawer(text);
    CDIBBitmap bitmap(Tavro::Core::C2DSize(120, 40), 32);
    std::unique_ptr<IAdaptedDrawSurface> surface(bitmap.NewDrawSurface());
    drawer.SetTextColor(CRGBColor(230, 230, 230));
    const char* values[] = {"+12.5 dB", "+12.0 dB"};
    int which = 0;
    for (auto _ : state)
    {
        text.SetValue(values[which]);
        which ^= 1;
        drawer.Draw(*surface, nullptr);
    }
}

} // namespace

BENCHMARK(ValueReadoutUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
