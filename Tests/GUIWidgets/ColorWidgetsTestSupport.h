#pragma once

// What the tests of the colour widgets and the 3-D objects share: descriptions in one call,
// surfaces and curves from lambdas, a 32-bit bitmap a drawer draws into, and a counter of the
// redraw requests of a drawer.

#include <functional>
#include <limits>
#include <memory>
#include <tuple>
#include <utility>
#include <string>

#include <gtest/gtest.h>

#include "Tavro/Core/C2DRectangle.h"
#include "Tavro/Core/TIArgCommand.h"
#include "Tavro/DataModel/Objects/CCaptureCurve.h"
#include "Tavro/DataModel/Objects/CCaptureSurface.h"
#include "Tavro/DataModel/Objects/CParamInfo.h"
#include "Tavro/Graphics/CDIBBitmap.h"
#include "Tavro/Graphics/I2DGraphics.h"
#include "Tavro/Graphics/IAdaptedDrawSurface.h"
#include "Tavro/Math/CConstantBinaryFunction.h"
#include "Tavro/Math/CConstantFunction.h"

namespace ColorWidgetsTest {

constexpr int kIntType = 1;
constexpr int kFloatType = 2;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

inline void Describe(Tavro::DataModel::Objects::CParamInfo& info, int type, float minValue, float maxValue,
                     float defaultValue)
{
    info.SetType(type);
    info.SetMinValue(minValue);
    info.SetMaxValue(maxValue);
    info.SetDefaultValue(defaultValue);
}

// A surface function given by a lambda (kept by every clone).
class CLambdaSurface : public Tavro::Math::CConstantBinaryFunction
{
public:
    explicit CLambdaSurface(std::function<float(float, float)> function) : m_function(std::move(function)) {}
    float Evaluate(float x, float y) const override { return m_function(x, y); }
    Tavro::Math::IBinaryFunction* Clone() const override { return new CLambdaSurface(m_function); }

private:
    std::function<float(float, float)> m_function;
};

class CLambdaCurve : public Tavro::Math::CConstantFunction
{
public:
    explicit CLambdaCurve(std::function<float(float)> function) : m_function(std::move(function)) {}
    float Evaluate(float x) const override { return m_function(x); }
    Tavro::Math::IFunction* Clone() const override { return new CLambdaCurve(m_function); }

private:
    std::function<float(float)> m_function;
};

// x and y over 0..1 (float), z over 0..1, showing function.
inline void DescribeSurface(Tavro::DataModel::Objects::CCaptureSurface& surface,
                            std::function<float(float, float)> function)
{
    Describe(surface.GetSurfaceInfo().GetWritableXInfo(), kFloatType, 0, 1, 0);
    Describe(surface.GetSurfaceInfo().GetWritableYInfo(), kFloatType, 0, 1, 0);
    Describe(surface.GetSurfaceInfo().GetWritableZInfo(), kFloatType, 0, 1, 0);
    surface.SetValue(CLambdaSurface(std::move(function)));
}

// x and y over 0..1 (float, y's default yDefault), showing function.
inline void DescribeCurve(Tavro::DataModel::Objects::CCaptureCurve& curve, std::function<float(float)> function,
                          float yDefault = 0.0f)
{
    Describe(curve.GetCurveInfo().GetWritableXInfo(), kFloatType, 0, 1, 0);
    Describe(curve.GetCurveInfo().GetWritableYInfo(), kFloatType, 0, 1, yDefault);
    curve.SetValue(CLambdaCurve(std::move(function)));
}

// A drawer drawn once into a new 32-bit bitmap of its size (zeroed first).
class CDrawnPicture
{
public:
    CDrawnPicture(Tavro::Graphics::I2DGraphics& drawer, int width, int height)
        : m_bitmap(Tavro::Core::C2DSize(width, height), 32),
          m_width(width)
    {
        std::unique_ptr<Tavro::Graphics::IAdaptedDrawSurface> surface(m_bitmap.NewDrawSurface());
        if (surface)
            drawer.Draw(*surface, nullptr);
    }
    // 0xRRGGBB of a pixel (row 0 at the top).
    unsigned Pixel(int x, int y) const
    {
        const auto* bits = static_cast<const uint32_t*>(m_bitmap.GetBits());
        return bits ? bits[size_t(y) * size_t(m_width) + size_t(x)] & 0xFFFFFFu : 0xDEAD;
    }
    unsigned Alpha(int x, int y) const
    {
        const auto* bits = static_cast<const uint32_t*>(m_bitmap.GetBits());
        return bits ? bits[size_t(y) * size_t(m_width) + size_t(x)] >> 24 : 0;
    }
    const Tavro::Graphics::CDIBBitmap& Bitmap() const { return m_bitmap; }

private:
    Tavro::Graphics::CDIBBitmap m_bitmap;
    int m_width;
};

inline unsigned Grey(unsigned level)
{
    return level << 16 | level << 8 | level;
}

// Counts a drawer's redraw requests while it lives.
class CRedrawCounter : public Tavro::Core::TIArgCommand<const Tavro::Core::C2DRectangle&>
{
public:
    explicit CRedrawCounter(Tavro::Graphics::I2DGraphics& drawer) : m_drawer(drawer)
    {
        m_drawer.GetRedrawEvent().AddListener(this);
    }
    ~CRedrawCounter() override { m_drawer.GetRedrawEvent().DetachListener(this); }
    void Execute(const Tavro::Core::C2DRectangle& area) override
    {
        ++count;
        last = area;
    }
    int count = 0;
    Tavro::Core::C2DRectangle last;

private:
    Tavro::Graphics::I2DGraphics& m_drawer;
};

} // namespace ColorWidgetsTest

namespace ColorWidgetsTest {

// Names the rows of a parameterised table after their name field.
template <class T>
struct CCaseNameOf
{
    std::string operator()(const ::testing::TestParamInfo<T>& info) const { return info.param.name; }
};

} // namespace ColorWidgetsTest

namespace ColorWidgetsTest {

// Sizes and rectangles as comparable, printable tuples.
inline std::pair<int, int> Pair(const Tavro::Core::C2DSize& size)
{
    return {size.cx, size.cy};
}
inline std::tuple<int, int, int, int> Tuple(const Tavro::Core::C2DRectangle& r)
{
    return {r.x, r.y, r.cx, r.cy};
}

} // namespace ColorWidgetsTest
